// The options' commands.
#include "option_commands.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "path_search.h"
#include "program.h"

namespace quinzola {

void OptionCommand(Program& program, int id)
{
    const auto item = std::find_if(std::begin(OptionMenuItems), std::end(OptionMenuItems),
                                   [id](const OptionItem& option) { return option.id == id; });
    if (item == std::end(OptionMenuItems)) {
        return;
    }
    bool& option = program.options.*item->option;
    // The item toggles what is drawn: names a screen reader put on go off with one click, too.
    option = item->option == &Options::cellNames ? !program.view.CellNamesShown() : !option;
    if (item->option == &Options::cellNames) {
        program.screenReaderNames = false;
    }
    SaveOptions(program.optionsFile, program.options);  // an option that cannot be kept still holds for this run
    ApplyOptions(program);
}

void ApplyOptions(Program& program)
{
    program.view.SetSymbols(program.options.symbols);
    program.view.SetFastMoves(program.options.fastMoves);
    // A blind player and a sighted helper speak of the same "E3".
    program.view.SetCellNames(program.options.cellNames || program.screenReaderNames);
    if (program.window) {
        Options shown = program.options;
        shown.cellNames = program.view.CellNamesShown();
        program.window->CheckOptions(shown);
        program.window->Client().ScaleScene(program.options.scaleWithWindow ? ClassicClientSize : QSize());
        UpdateReachableCells(program);
        program.view.RepaintAll();
    }
}

std::bitset<CellCount> ReachableCells(const GameState& state)
{
    std::bitset<CellCount> reachable;
    const CellPos from = state.Selection;
    if (!OnBoard(from.column, from.row)) {
        return reachable;
    }
    // The search writes its scratch space into the state; a copy keeps the game's own untouched.
    const auto probe = std::make_unique<GameState>(state);
    for (std::int8_t column = 0; column < BoardSize; ++column) {
        for (std::int8_t row = 0; row < BoardSize; ++row) {
            if (state.Board[CellIndex(column, row)] == EmptyCell && FindPath(*probe, from.column, from.row, column, row)) {
                reachable.set(CellIndex(column, row));
            }
        }
    }
    return reachable;
}

void UpdateReachableCells(Program& program)
{
    const std::bitset<CellCount> cells =
        program.options.reachable ? ReachableCells(program.state) : std::bitset<CellCount>();
    if (cells != program.view.ReachableCells()) {
        program.view.SetReachableCells(cells);
        program.view.InvalidateBoard();
    }
}

}  // namespace quinzola
