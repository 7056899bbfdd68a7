// The player's options from the "Beállítások" menu: symbols that stay apart without colour, fast moves that
// play the very same game, reachable cells as the route search finds them, and a settings file that keeps
// them and can never stop the game from starting.
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "option_commands.h"
#include "options.h"
#include "path_search.h"
#include "program_fixture.h"
#include "record_dialog.h"

namespace quinzola {
namespace {

// These tests drive a whole program, with real windows drawn offscreen, through the options menu
// and compare what the player sees with what the program keeps. Most of them open a scripted game,
// trigger menu items by command id, and then read the options, the settings file or the pixels of
// the client's picture. Each trigger flips its option, so a second trigger takes it back. The
// symbol test needs no window and works on the view's bitmaps alone. Random cells and handlers for
// modal dialogs are queued before the click or run that uses them, because that call consumes them
// before it returns.
class OptionsTest : public testing::ProgramFixture {
protected:
    QAction* OptionAction(int id)
    {
        // Searches the second top-level menu by the id stored as each item's data, so the lookup
        // doesn't depend on the order or the wording of the items.
        for (QAction* action : program.window->MenuBar()->actions().at(1)->menu()->actions()) {
            if (action->data().toInt() == id) {
                return action;
            }
        }
        // ADD_FAILURE records the failure and goes on; the ASSERT macros can't be used here
        // because they return without a value.
        ADD_FAILURE() << "no item " << id;
        return nullptr;
    }
    // The cues in the order they were opened.
    std::vector<std::string> Cues() const
    {
        std::vector<std::string> cues;
        for (const std::string& command : media.commands) {
            // rfind with position 0 can match only at the start, so this is a test for the prefix.
            if (command.rfind("open ", 0) == 0) {
                // Takes the word after "open ". In "open move.wav x" the next space is at 13, so
                // 13 - 5 = 8 characters give "move.wav". With no further space the count is far
                // too large and substr stops at the end of the string.
                cues.push_back(command.substr(5, command.find(' ', 5) - 5));
            }
        }
        return cues;
    }
};

TEST_F(OptionsTest, TheMenuSwitchesThemAndTheySurviveARestart)
{
    StartGameInWindow();
    const QList<QAction*> menus = program.window->MenuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Beállítások"));
    QStringList items;
    for (QAction* item : menus[1]->menu()->actions()) {
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked()) << "off by default";
        items << item->text();
    }
    EXPECT_EQ(items, (QStringList{"Jelek a golyókon", "Gyors mozgás", "Elérhető mezők", "Nagyítás az ablakkal",
                                  "Mezők nevei a tábla szélén", "Teljes képernyő"}));

    OptionAction(SymbolsOptionCommand)->trigger();
    OptionAction(ReachableCellsOptionCommand)->trigger();
    // The first three values stand for symbols, fast moves and reachable cells, in that order; the
    // values left out keep their defaults.
    EXPECT_EQ(program.options, (Options{true, false, true}));
    EXPECT_TRUE(OptionAction(SymbolsOptionCommand)->isChecked());
    EXPECT_EQ(LoadOptions(program.optionsFile), (Options{true, false, true})) << "kept at once";
    // The second trigger turns this one off again, so the restart below must bring back a mixture:
    // four options on and this one off.
    OptionAction(ReachableCellsOptionCommand)->trigger();
    OptionAction(FastMovesOptionCommand)->trigger();
    OptionAction(ScaleWithWindowOptionCommand)->trigger();
    OptionAction(CellNamesOptionCommand)->trigger();
    EXPECT_EQ(program.options, (Options{true, true, false, true, true}));

    // The next start reads them back, and the menu shows them.
    program.window.reset();
    // The same program object goes on to the second start, so its view must let go of the
    // destroyed window before a new one opens.
    program.view.SetWindow(nullptr);
    // Replaces the options in memory with those from the file; otherwise the checks below could
    // pass on values that never left memory.
    program.options = LoadOptions(program.optionsFile);
    StartGameInWindow();
    EXPECT_EQ(program.options, (Options{true, true, false, true, true}));
    EXPECT_TRUE(OptionAction(FastMovesOptionCommand)->isChecked());
    EXPECT_TRUE(program.view.CellNamesShown());
    EXPECT_TRUE(OptionAction(ScaleWithWindowOptionCommand)->isChecked());
    EXPECT_FALSE(OptionAction(ReachableCellsOptionCommand)->isChecked());
    // ScriptNewGame puts a ball of colour 0 at column 0, row 0, and CellShows compares its pixels
    // with the bitmap the view uses at present.
    EXPECT_TRUE(CellShows(0, 0, 0)) << "the ball with its symbol";
    // This switches the bitmap that CellShows compares with, while the picture already painted
    // stays as it is. The same cell must now fail to match, which proves that the symbol was
    // really drawn.
    program.view.SetSymbols(false);
    EXPECT_FALSE(CellShows(0, 0, 0)) << "not the plain ball";
}

TEST_F(OptionsTest, ASettingsFileThatCannotBeReadMeansTheDefaults)
{
    const std::string file = program.optionsFile.toStdString();
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    for (const Case& c : {
             // The length is given because the bytes begin with a zero: without it the string
             // would end there and the file would be empty.
             Case{"Garbage", [&] { testing::WriteBytes(file, std::string("\0\xff[[=\n\x01\x02\n[\xfe", 11)); }},
             Case{"AFolder", [&] { std::filesystem::create_directories(file); }},
             Case{"NotBooleans", [&] { testing::WriteBytes(file, "[Options]\nSymbols=maybe\nFastMoves=\n"); }},
         }) {
        SCOPED_TRACE(c.name);
        // Clears whatever the case before left, be it a file or a folder, so that the next one can
        // write at the same path.
        std::filesystem::remove_all(file);
        c.make();
        EXPECT_EQ(LoadOptions(program.optionsFile), Options());
    }
    std::filesystem::remove_all(file);
    // A start with a broken file goes on as ever.
    testing::WriteBytes(file, std::string("\0\xff[[=\n", 6));
    AddPlayers({"Anna"});
    ScriptNewGame();
    // RunGame doesn't return until the message loop ends, so the answer to the player dialog and
    // the exit once the window is up are both arranged beforehand.
    testing::WhenModal<ProfilesDialog>([](ProfilesDialog* dialog) { dialog->done(1); });
    WhenWindowIsUp([] {});
    EXPECT_EQ(RunGame(program), 0);
    EXPECT_EQ(program.options, Options());
}

// Pixels that differ from the plain ball's, once the colours pass through f: the symbol as that eye sees it.
template <typename Eye>
std::vector<bool> SymbolMask(const QImage& marked, const QImage& plain, Eye eye)
{
    std::vector<bool> mask;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // The eye gives a brightness from 0 to 1, and a change of more than a fifth of that
            // range counts as part of the symbol: 0.9 against 0.6 does, 0.5 against 0.4 doesn't.
            // Pixels go in row by row, so masks of equal size can be compared index by index.
            mask.push_back(std::abs(eye(marked.pixelColor(x, y)) - eye(plain.pixelColor(x, y))) > 0.2);
        }
    }
    return mask;
}

// Machado, Oliveira and Fernandes (2009), full severity, applied to the sRGB values; the luminance of
// the result is what is left to tell a symbol from its ball.
double Simulated(const QColor& colour, const std::array<double, 9>& m)
{
    const double r = colour.redF(), g = colour.greenF(), b = colour.blueF();
    // The matrix can push a channel out of range. Pure green under Protanopia gives 1.053, 0.786
    // and -0.048, clamped to 1, 0.786 and 0, for a luminance of 0.2126 + 0.7152 * 0.786, about
    // 0.775.
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return 0.2126 * clamp(m[0] * r + m[1] * g + m[2] * b) + 0.7152 * clamp(m[3] * r + m[4] * g + m[5] * b) +
           0.0722 * clamp(m[6] * r + m[7] * g + m[8] * b);
}
// Three rows of three, giving the new red, green and blue in turn. Each row adds up to 1 but for
// rounding, so white and the greys pass through unchanged.
constexpr std::array<double, 9> Protanopia{0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                                           0.099216, -0.003882, -0.048116, 1.051998};
constexpr std::array<double, 9> Deuteranopia{0.367322, 0.860646, -0.227968, 0.280085, 0.672501,
                                             0.047413, -0.011820, 0.042940,  0.968881};

TEST_F(OptionsTest, TheSymbolsStayApartWithoutColour)
{
    // No window is opened in this test, so the bitmaps are loaded here, as StartGameInWindow does
    // for the others.
    program.view.LoadCellBitmaps();
    struct Eye {
        const char* name;
        std::function<double(const QColor&)> see;
    };
    const std::vector<Eye> eyes{
        {"Greyscale", [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }},
        {"Protanopia", [](const QColor& c) { return Simulated(c, Protanopia); }},
        {"Deuteranopia", [](const QColor& c) { return Simulated(c, Deuteranopia); }},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const Eye& eye : eyes) {
            SCOPED_TRACE(std::string(eye.name) + (ratio == 1.0 ? " at 1" : " at 2"));
            program.view.SetSymbols(false);
            // Both sets are taken at the same ratio, so the two pictures of a ball match pixel for
            // pixel except where the symbol is.
            const CellBitmaps plain = program.view.BitmapsFor(ratio);
            program.view.SetSymbols(true);
            const CellBitmaps marked = program.view.BitmapsFor(ratio);
            std::array<std::vector<bool>, BallColorCount> masks;
            for (int colour = 0; colour < BallColorCount; ++colour) {
                masks[colour] = SymbolMask(marked[colour].convertToFormat(QImage::Format_RGB32),
                                           plain[colour].convertToFormat(QImage::Format_RGB32), eye.see);
                const auto shown = std::count(masks[colour].begin(), masks[colour].end(), true);
                // The least area grows with the square of the ratio: more than 40 pixels at 1,
                // more than 160 at 2.
                EXPECT_GT(shown, static_cast<long>(40 * ratio * ratio)) << "colour " << colour << " shows no symbol";
            }
            // Any two symbols differ in at least a third of the pixels either one covers.
            for (int a = 0; a < BallColorCount; ++a) {
                for (int b = a + 1; b < BallColorCount; ++b) {
                    // Here either counts the pixels covered by at least one of the two symbols,
                    // and differ those covered by exactly one.
                    std::size_t either = 0, differ = 0;
                    for (std::size_t i = 0; i < masks[a].size(); ++i) {
                        either += masks[a][i] || masks[b][i];
                        differ += masks[a][i] != masks[b][i];
                    }
                    // Symbols of 90 and 80 pixels that share 60 cover 110 and differ in 50, and
                    // 150 > 110 passes. If they shared all 80, they would cover 90 and differ in
                    // 10, and 30 > 90 fails. Two empty masks fail too, as 0 > 0 is false.
                    EXPECT_GT(differ * 3, either) << "colours " << a << " and " << b << " look alike";
                }
            }
        }
    }
    program.view.SetSymbols(false);
    EXPECT_EQ(program.view.BitmapsFor(1.0)[4], program.view.Bitmaps()[4]);
}

// With the cell names on, letters stand over the columns and numbers beside the rows, in the band outside
// the board, and nothing else of the scene changes.
TEST_F(OptionsTest, TheCellNamesStandAlongTheBoardsEdges)
{
    StartGameInWindow();
    Client().UpdateWindow();
    // Picture() refers to the client's own image, which later paints change, so the test keeps a
    // copy of the pixels as they are now.
    const QImage plain = Picture().copy();
    OptionAction(CellNamesOptionCommand)->trigger();
    Client().UpdateWindow();
    const QImage named = Picture().copy();
    const BoardOriginPoint origin = program.state.BoardOrigin;
    const QRect above(origin.BoardX, origin.BoardY - 20, BoardPixels, 20);
    // This band is one cell wide and begins level with the board, so the corner where it would
    // meet the band above belongs to neither and must stay unchanged.
    const QRect beside(origin.BoardX - CellPixels, origin.BoardY, CellPixels, BoardPixels);
    const auto lit = [&named](const QRect& band) {
        int count = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                count += named.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return count;
    };
    // The threshold is for the whole band: more than 90 pure white pixels, an average of over ten
    // a letter.
    EXPECT_GT(lit(above), 9 * 10) << "nine letters over the columns";
    EXPECT_GT(lit(beside), 9 * 5) << "nine numbers beside the rows";
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (!above.contains(x, y) && !beside.contains(x, y)) {
                // ASSERT ends the test at the first wrong pixel, so one misplaced label doesn't
                // report thousands of them.
                ASSERT_EQ(named.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

// Names a screen reader put on show as a checked item, and one click takes them off (and another brings
// them back), without the screen reader forcing them again.
TEST_F(OptionsTest, TheCellNamesItemShowsAndTogglesWhatIsDrawn)
{
    StartGameInWindow();
    program.screenReaderNames = true;
    ApplyOptions(program);
    EXPECT_TRUE(program.view.CellNamesShown());
    EXPECT_TRUE(OptionAction(CellNamesOptionCommand)->isChecked());
    // The names are already on show here, so the first click must hide them; a toggle of the
    // stored option alone would have switched it on instead.
    for (const bool shown : {false, true, false}) {
        OptionAction(CellNamesOptionCommand)->trigger();
        EXPECT_EQ(program.view.CellNamesShown(), shown);
        EXPECT_EQ(OptionAction(CellNamesOptionCommand)->isChecked(), shown);
        EXPECT_EQ(program.options.cellNames, shown) << "kept as the player left it";
    }
}

TEST_F(OptionsTest, WithEveryOptionOffTheSceneIsTodays)
{
    StartGameInWindow();
    testing::SetBoard(program.state, "0123456..\n.........\n.........\n.........\n....4....\n.........\n.........\n"
                                     ".........\n.........");
    // Selects the ball in the middle, so that the reachable cells have a ball to start from and
    // show something once switched on.
    ClickCell(4, 4);
    // SetBoard writes straight into the game state, so the window is told to repaint before its
    // picture is taken.
    Client().InvalidateAll(true);
    Client().UpdateWindow();
    const QImage today = Picture().copy();
    // Five of the six items are switched; the full screen item is left out.
    for (int id : {SymbolsOptionCommand, FastMovesOptionCommand, ReachableCellsOptionCommand, ScaleWithWindowOptionCommand,
                   CellNamesOptionCommand}) {
        OptionAction(id)->trigger();
    }
    Client().UpdateWindow();
    EXPECT_NE(Picture(), today) << "the options show";
    for (int id : {SymbolsOptionCommand, FastMovesOptionCommand, ReachableCellsOptionCommand, ScaleWithWindowOptionCommand,
                   CellNamesOptionCommand}) {
        OptionAction(id)->trigger();
    }
    Client().UpdateWindow();
    EXPECT_EQ(Picture(), today);
    // The top row holds colours 0 to 6 in columns 0 to 6, so column k must again show the bitmap
    // of colour k.
    for (int k = 0; k < BallColorCount; ++k) {
        EXPECT_TRUE(CellShows(k, 0, static_cast<CellCode>(k))) << k;
    }
}

// The same scripted game, animated and fast: the same cues in the same order but for the walk's steps,
// the same pauses but for the walk's and the effect's frames, the same scores and the same files.
TEST_F(OptionsTest, FastMovesPlayTheSameGame)
{
    struct Run {
        std::vector<std::string> cues;
        std::vector<std::uint32_t> pauses;
        std::int32_t score;
        std::string profiles;
        std::string table;
    };
    // Indexed by the bool fast: 0 is the animated run, 1 the fast one.
    std::array<Run, 2> runs;
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "animated");
        // Each run writes into a folder of its own, so the second can't read or extend the files
        // of the first and their bytes can be compared at the end.
        const std::filesystem::path folder = directory.Path() / (fast ? "fast" : "animated");
        std::filesystem::create_directory(folder);
        program.profiles.fixed = (folder / "profiles.ini").string();
        // Lets go of the store opened in the previous run's folder; OpenPlayer then opens the one
        // at the new path.
        program.profiles.opened.reset();
        program.highScores = (folder / "quinzola.hsc").string();
        program.window.reset();
        program.view.SetWindow(nullptr);
        AddPlayers({"Anna"});
        OpenPlayer(0);
        program.options = Options{false, fast, false};
        StartGameInWindow();
        // Both runs share one media layer, so the cues of the run before and of this run's start
        // are dropped before the scripted moves.
        media.commands.clear();
        Run& run = runs[fast];
        // The pauses are noted instead of waited for, so the animated run costs no real time
        // either.
        program.view.SetPause([&run](std::uint32_t milliseconds) { run.pauses.push_back(milliseconds); });
        // A line of five, then a move that drops three balls, then a move that fills the board.
        testing::SetBoard(program.state,
                          ".........\n.........\n0000.....\n.........\n.........\n......0..\n.........\n.........\n.........");
        // The program object carries its table from one run to the next. Emptying it gives both
        // runs the same start, without the record the first one made.
        program.state.HighScoreTable.fill(HighScoreEntry{});
        // Picks up the ball at column 6, row 5; the next click sends it to column 4, row 2, where
        // it completes the line begun in columns 0 to 3.
        ClickCell(6, 5);
        ClickCell(4, 2);
        testing::SetBoard(program.state, "1........\n.........\n.........\n.........\n.........\n.........\n.........\n"
                                         ".........\n.........");
        // Three cells for the drop, all clear of the ball's way from (0, 0) to (5, 5), then the
        // colours of the next preview.
        random.Cell(8, 8).Cell(0, 8).Cell(8, 0).Numbers({0, 0, 0});
        ClickCell(0, 0);
        ClickCell(5, 5);
        // The first cell this scripts for the drop is (6, 7), which is free by then because the
        // ball has just left it for (7, 7).
        NearlyFullBoard();
        testing::WhenModal<RecordDialog>([](RecordDialog* dialog) { dialog->accept(); });
        testing::WhenModal<QMessageBox>([](QMessageBox* box) { testing::ClickBoxButton(box, QStringLiteral("OK")); });
        ClickCell(6, 7);
        ClickCell(7, 7);
        run.cues = Cues();
        run.score = program.state.Score;
        run.profiles = testing::ReadBytes(*program.profiles.fixed);
        run.table = testing::ReadBytes(program.highScores);
    }
    const Run& animated = runs[0];
    const Run& fast = runs[1];
    // The walks' steps sound once; the walk's pauses and the effect's earlier frames fall away.
    std::vector<std::string> oneStep;
    for (const std::string& cue : animated.cues) {
        // Shortens a run of equal steps to one: move, move, move, other, move becomes move, other,
        // move.
        if (!(cue == "move.wav" && !oneStep.empty() && oneStep.back() == "move.wav")) {
            oneStep.push_back(cue);
        }
    }
    EXPECT_EQ(fast.cues, oneStep);
    // Without this the comparison above would also hold if the animated walk had sounded a single
    // step, and the test would prove nothing.
    EXPECT_GT(animated.cues.size(), fast.cues.size());
    std::vector<std::uint32_t> animatedPauses = animated.pauses;
    std::erase(animatedPauses, 50u);
    std::vector<std::uint32_t> fastPauses = fast.pauses;
    std::erase(fastPauses, 50u);
    EXPECT_EQ(std::count(animatedPauses.begin(), animatedPauses.end(), RemovalFrameMilliseconds), RemovalFrames);
    // The fast removal is one still picture, up as long as the animated effect.
    EXPECT_EQ(std::count(fastPauses.begin(), fastPauses.end(), RemovalFrameMilliseconds), 0);
    EXPECT_EQ(std::count(fastPauses.begin(), fastPauses.end(), RemovalFrames * RemovalFrameMilliseconds), 1);
    // The move that completes the line drops no balls; the second and third moves drop three each.
    EXPECT_EQ(std::count(fast.pauses.begin(), fast.pauses.end(), 50u), 3 + 3) << "each drop still pauses";
    EXPECT_EQ(fast.score, animated.score);
    EXPECT_EQ(fast.profiles, animated.profiles);
    EXPECT_EQ(fast.table, animated.table);
}

// On walled boards the marks are exactly the empty cells the route search reaches from the selected ball.
TEST_F(OptionsTest, ReachableMarksAreWhereTheRouteSearchGoes)
{
    StartGameInWindow();
    OptionAction(ReachableCellsOptionCommand)->trigger();
    struct Case {
        const char* name;
        std::string_view board;
        CellPos ball;
    };
    // In Walled the ball shares a corner of 3 by 4 cells, so 11 are reachable. In OutsideTheWall
    // those 12 cells, the 8 of the wall and the ball itself drop out of 81, which leaves 60. In
    // ShutIn even the diagonal neighbours are taken, so no cell may be marked.
    for (const Case& c : {
             Case{"Walled", "...1.....\n...1.....\n.0.1.....\n...1.....\n1111.....\n.........\n.........\n.........\n.........",
                  {1, 2}},
             Case{"OutsideTheWall",
                  "...1.....\n...1.....\n...1.....\n...1.....\n1111.....\n.........\n......2..\n.........\n.........",
                  {6, 6}},
             Case{"ShutIn", "010......\n111......\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  {0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        testing::SetBoard(program.state, c.board);
        // Each case starts with nothing selected, so the click picks up this case's ball and isn't
        // taken as a move of an earlier one.
        program.state.Selection = CellPos{};
        ClickCell(c.ball.column, c.ball.row);
        std::bitset<CellCount> expected;
        for (std::int8_t column = 0; column < BoardSize; ++column) {
            for (std::int8_t row = 0; row < BoardSize; ++row) {
                // The search runs on a copy, so it can't alter the game whose marks are being
                // checked.
                GameState probe = program.state;
                if (probe.Board[CellIndex(column, row)] == EmptyCell &&
                    FindPath(probe, c.ball.column, c.ball.row, column, row)) {
                    expected.set(CellIndex(column, row));
                }
            }
        }
        EXPECT_EQ(program.view.ReachableCells(), expected);
        // Lets the posted paints run, since the pixels are read next.
        Settle();
        for (int column = 0; column < BoardSize; ++column) {
            for (int row = 0; row < BoardSize; ++row) {
                const QPoint centre = CellCentre(column, row);
                // Compares two truths, so it fails for a missing mark and equally for a mark on a
                // wall, on the ball or on a cell that can't be reached.
                EXPECT_EQ(testing::PixelAt(Picture(), centre.x(), centre.y()) == ReachableMarkColor,
                          expected[CellIndex(column, row)])
                    << column << ", " << row;
                if (expected[CellIndex(column, row)]) {
                    // Seen against the cell around it, as WCAG asks of graphics: 3 : 1 at least.
                    const ColorRef around = testing::PixelAt(Picture(), centre.x() + 7, centre.y());
                    EXPECT_GE(testing::ContrastRatio(ReachableMarkColor, around), 3.0) << column << ", " << row;
                }
            }
        }
    }
    // The marks go when the ball moves.
    testing::SetBoard(program.state, ".........\n.........\n.........\n.........\n.........\n.........\n......2..\n"
                                     ".........\n.........");
    program.state.Selection = CellPos{};
    random.Cell(8, 8).Cell(7, 8).Cell(8, 7).Numbers({0, 0, 0});
    ClickCell(6, 6);
    // Makes sure there were marks to lose; otherwise the last check would pass even if none had
    // ever appeared.
    EXPECT_TRUE(program.view.ReachableCells().any());
    ClickCell(7, 7);
    EXPECT_TRUE(program.view.ReachableCells().none());
}

}  // namespace
}  // namespace quinzola
