// The runs told at a glance: three or more of a colour in each of the four directions, with their open ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "board_runs.h"
#include "board_text.h"

namespace quinzola {
namespace {

// "colour first+step*length open: cells", with cells and steps as column,row.
std::string Described(const std::vector<BuildingRun>& runs)
{
    std::ostringstream out;
    for (const BuildingRun& run : runs) {
        out << int{run.colour} << ' ' << int{run.first.column} << ',' << int{run.first.row} << '+' << run.step.column << ','
            << run.step.row << '*' << run.length << " open:";
        for (const CellPos end : run.openEnds) {
            out << ' ' << int{end.column} << ',' << int{end.row};
        }
        out << ';';
    }
    return out.str();
}

// The rows given, the rest of the board empty.
std::string Padded(std::string_view rows)
{
    std::string board;
    int count = 0;
    for (std::size_t start = 0; start <= rows.size(); ++count) {
        const std::size_t end = std::min(rows.find('\n', start), rows.size());
        board += std::string(rows.substr(start, end - start)) + '\n';
        start = end + 1;
    }
    for (; count < BoardSize; ++count) {
        board += ".........\n";
    }
    return board;
}

TEST(BuildingRuns, TellsEachRunOnceWithItsOpenEnds)
{
    struct Case {
        const char* what;
        const char* board;
        const char* runs;
    };
    for (const Case& c : {
             Case{"three across at the edge, one open end", "000......", "0 0,0+1,0*3 open: 3,0;"},
             Case{"two are no run", "00.......\n.........\n11.......", ""},
             Case{"closed at both ends: it cannot grow", "10002....\n.........\n000.....2", "0 0,2+1,0*3 open: 3,2;"},
             Case{"four down, open at both ends", ".........\n....3....\n....3....\n....3....\n....3....", "3 4,1+0,1*4 open: 4,0 4,5;"},
             Case{"down-right, then up-right from the same ball", "2........\n.2.......\n..2......\n.2.......\n2........",
                  "2 0,0+1,1*3 open: 3,3;2 0,4+1,-1*3 open: 3,1;"},
             Case{"one ball in two runs", "44444....\n.........", "4 0,0+1,0*5 open: 5,0;"},
         }) {
        const GameState state = testing::StateWithBoard(Padded(c.board));
        EXPECT_EQ(Described(BuildingRuns(state)), c.runs) << c.what;
    }
}

}  // namespace
}  // namespace quinzola
