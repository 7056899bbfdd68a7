// The progress window and the history behind it: games reach the history as they are recorded, the window
// opens beside the game and follows it, its figures and its picture, and a deleted player's games go.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "color_ref.h"
#include "game_history.h"
#include "pixels.h"
#include "progress.h"
#include "program_fixture.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

class Progress : public testing::ProgramFixture {
protected:
    std::string History() { return directory.File("quinzola-history.tsv"); }
    void ChooseFromStatisticsMenu()
    {
        program.window->MenuBar()->actions().at(2)->menu()->actions().front()->trigger();
    }
};

TEST_F(Progress, GamesReachTheHistoryAsTheyAreRecordedAndTheOpenWindowFollows)
{
    AddPlayers({"\xC9va"});  // "Éva", stored in code page 1250
    OpenPlayer(0);
    StartGameInWindow();
    // No history yet: a sentence, not an empty chart, in an ordinary window beside the game.
    ChooseFromStatisticsMenu();
    ASSERT_TRUE(program.progress);
    EXPECT_TRUE(program.progress->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(program.progress->windowTitle(), QStringLiteral("Fejlődésem"));
    EXPECT_FALSE(program.progress->Chart()->isVisibleTo(program.progress.get()));
    EXPECT_EQ(program.progress->pos().y(), program.window->frameGeometry().top()) << "opened beside the game";
    // What a screen reader reads first when the window opens: the sentence that stands in the window.
    auto* first = qobject_cast<QLabel*>(program.progress->focusWidget());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("Még nincs befejezett játékod")));

    // The board fills: the game is recorded, and the history has it.
    NearlyFullBoard();
    for (HighScoreEntry& entry : program.state.HighScoreTable) {
        entry.score = 100000;
    }
    program.state.Score = 42;
    ClickCell(6, 7);
    ClickCell(7, 7);
    std::vector<GameRecord> games = ReadHistory(History(), "Éva");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].score, 42);
    EXPECT_EQ(games[0].ending, GameEnding::BoardFull);
    EXPECT_EQ(games[0].moves, 1);
    EXPECT_EQ(games[0].endedAt.size(), std::string("2026-12-16T11:40:05+01:00").size());
    EXPECT_EQ(program.progress->Figures().scores, std::vector<std::int32_t>{42}) << "the open window follows";
    EXPECT_TRUE(program.progress->Chart()->isVisibleTo(program.progress.get()));

    // A new game started over a running one is recorded as such.
    ScriptNewGame();
    Command(NewGameCommand);  // the game just ended: no warning
    program.state.Score = 8;
    WhenModal<QMessageBox>([](QMessageBox* box) { ClickBoxButton(box, QStringLiteral("Igen")); });
    ScriptNewGame();
    Command(NewGameCommand);
    games = ReadHistory(History(), "Éva");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1].ending, GameEnding::NewGame);
    EXPECT_EQ(games[1].score, 8);
    EXPECT_EQ(program.progress->Figures().scores, (std::vector<std::int32_t>{42, 8}));
    EXPECT_EQ(program.progress->Summary(), QStringLiteral("2 játék, átlag 25.0, az utolsó 2 játék átlaga 25.0, rekord 42."));
    ChooseFromStatisticsMenu();
    first = qobject_cast<QLabel*>(program.progress->focusWidget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), program.progress->Summary());
    EXPECT_TRUE(program.progress->Chart()->accessibleDescription().contains(QStringLiteral("42, 8")));
}

// A keyboard player is never trapped here: Escape closes the window, and so do Tab to its button and
// Space; each time the game's window takes the keys back.
TEST_F(Progress, TheWindowIsLeftByKeyboardAndTheGameHasTheKeysAgain)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Tab to the button, Space" : "Escape");
        ChooseFromStatisticsMenu();
        ASSERT_TRUE(program.progress->isVisible());
        program.progress->activateWindow();
        QWidget* focus = program.progress->focusWidget();
        ASSERT_NE(focus, nullptr);
        if (byButton) {
            QTest::keyClick(focus, Qt::Key_Tab);
            auto* button = qobject_cast<QPushButton*>(program.progress->focusWidget());
            ASSERT_NE(button, nullptr) << "Tab reaches the window's button";
            EXPECT_EQ(button->text(), QStringLiteral("Bezárás"));
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        EXPECT_FALSE(program.progress->isVisible());
        EXPECT_EQ(program.window->focusWidget(), &Client());
    }
}

TEST_F(Progress, TheFiguresOfAKnownHistory)
{
    std::vector<GameRecord> games;
    for (int score : {5, 30, 12, 30, 7, 1, 2, 3, 4, 5, 6, 7, 8}) {
        GameRecord game;
        game.score = score;
        game.removedByLength = {10, 6, 7, 0, 9};
        games.push_back(game);
    }
    const ProgressFigures figures = FiguresOf(games);
    EXPECT_DOUBLE_EQ(figures.average, 120.0 / 13);
    EXPECT_DOUBLE_EQ(figures.lastTenAverage, (30 + 7 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8) / 10.0);
    EXPECT_EQ(figures.record, 30);
    EXPECT_EQ(figures.recordGame, 1) << "the first game that reached it";
    EXPECT_DOUBLE_EQ(figures.runningAverage[2], 47.0 / 3);
    EXPECT_EQ(figures.linesByLength, (std::array<std::int64_t, LineLengthBuckets>{26, 13, 13, 0, 13}));
    EXPECT_TRUE(FiguresOf({}).scores.empty());
}

// The chart at a device pixel ratio of 2: the bars, the average line, the record's ring and the labels.
TEST_F(Progress, TheChartAtRatioTwo)
{
    ProgressWindow window;
    std::vector<GameRecord> games;
    for (int k = 0; k < 30; ++k) {
        GameRecord game;
        game.score = 20 + (k * 37) % 90;
        game.removedByLength = {5 * (k % 3), 6 * (k % 2), 0, 8, 0};
        games.push_back(game);
    }
    window.Show(games);
    window.resize(600, 480);
    window.show();
    QWidget* chart = window.Chart();
    QImage picture(chart->size() * 2, QImage::Format_RGB32);
    picture.setDevicePixelRatio(2);
    chart->render(&picture);
    const auto has = [&picture](QColor colour) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(has(QColor(ChartColours::Bar))) << "score bars";
    EXPECT_TRUE(has(QColor(ChartColours::Average))) << "the running average";
    EXPECT_TRUE(has(QColor(ChartColours::Lines))) << "lines by length";
    EXPECT_TRUE(has(QColor(0, 0, 0))) << "axes and labels";
    EXPECT_EQ(window.Figures().record, 109);
}

// Read at a glance at 30 games and at 300: the record's value and the legend stand clear of the ring and
// of the plot, both axes carry round numbers, the bars stay bars, and the lines stand out from what they cross.
TEST_F(Progress, TheChartReadsAtAGlance)
{
    for (const int count : {30, 300}) {
        SCOPED_TRACE(count);
        std::vector<GameRecord> games(count);
        for (int k = 0; k < count; ++k) {
            games[k].score = 20 + (k * 37) % 190;
        }
        games[count - 3].score = 250;  // the record, among the games shown
        const ProgressFigures figures = FiguresOf(games);
        const ChartLayout layout = LayoutChart(figures, QSize(600, 400));
        ASSERT_FALSE(layout.recordMarker.isEmpty());
        EXPECT_FALSE(layout.recordLabel.intersects(layout.recordMarker));
        EXPECT_FALSE(layout.legend.intersects(layout.recordMarker));
        EXPECT_FALSE(layout.recordLabel.intersects(layout.legend));
        EXPECT_LT(layout.recordLabel.bottom(), layout.plot.top());
        for (const std::int32_t step : {layout.scoreStep, static_cast<std::int32_t>(layout.gameStep)}) {
            std::int32_t mantissa = step;
            while (mantissa % 10 == 0) {
                mantissa /= 10;
            }
            EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << step;
        }
        EXPECT_GE(layout.scoreTop, 250);
        EXPECT_GE(layout.scoreTop / layout.scoreStep, 3) << "more ticks than 0 and the top";
        EXPECT_GE(layout.barWidth, 6.0) << "bars, not hairlines";
        EXPECT_EQ(layout.firstGame, std::max(0, count - ShownGames));
    }
    for (const QRgb crossed : {ChartColours::Bar, ChartColours::Ground}) {
        EXPECT_GE(testing::ContrastRatio(FromQColor(QColor(ChartColours::Average)), FromQColor(QColor(crossed))), 3.0);
        EXPECT_GE(testing::ContrastRatio(FromQColor(QColor(ChartColours::Record)), FromQColor(QColor(crossed))), 3.0);
    }
    EXPECT_GE(testing::ContrastRatio(FromQColor(QColor(ChartColours::BarEdge)), FromQColor(QColor(ChartColours::Ground))),
              3.0);
}

// The window opens beside the game's: to its right where the screen has room, else to its left.
TEST(ProgressPlace, BesideTheGamesWindow)
{
    const QRect game(0, 0, 800, 600);
    EXPECT_EQ(BesideWindow(game, QSize(600, 480), QRect(0, 0, 1920, 1080)), QPoint(800, 0));
    EXPECT_EQ(BesideWindow(game.translated(1000, 50), QSize(600, 480), QRect(0, 0, 1920, 1080)), QPoint(400, 50));
    EXPECT_EQ(BesideWindow(game, QSize(600, 480), QRect(0, 0, 1024, 768)), QPoint(424, 0)) << "no room: at the edge";
}

// A game of 0 points still shows: its bar keeps an edge above the axis.
TEST_F(Progress, AZeroPointGameIsSeen)
{
    ProgressWindow window;
    std::vector<GameRecord> games(3);
    games[0].score = 40;
    games[2].score = 60;
    window.Show(games);
    window.resize(600, 480);
    window.show();
    QWidget* chart = window.Chart();
    QImage picture(chart->size(), QImage::Format_RGB32);
    chart->render(&picture);
    const ChartLayout layout = LayoutChart(window.Figures(), chart->size());
    const int x = static_cast<int>(layout.XOf(1));
    bool seen = false;
    // Above the axis and its antialiased edge: the sliver's own top.
    for (int y = layout.plot.bottom() - 4; y < layout.plot.bottom() - 1; ++y) {
        seen = seen || picture.pixelColor(x, y) != QColor(ChartColours::Ground);
    }
    EXPECT_TRUE(seen);
}

TEST_F(Progress, ADeletedPlayerKeepsNoHistory)
{
    AddPlayers({"Anna", "Béla"});
    for (const char* player : {"Anna", "Béla", "Anna"}) {
        GameRecord game;
        game.endedAt = "2026-12-16T12:00:00+01:00";
        game.player = player;
        ASSERT_FALSE(AppendGame(History(), game));
    }
    ProfilesDialog dialog(program.state, [] {}, program.profiles);
    dialog.show();
    qobject_cast<QListWidget*>(DialogControl(dialog, PlayerListId))->item(0)->setSelected(true);
    WhenModal<QMessageBox>([](QMessageBox* box) { ClickBoxButton(box, QStringLiteral("Igen")); });
    qobject_cast<QPushButton*>(DialogControl(dialog, DeleteButtonId))->click();
    EXPECT_TRUE(ReadHistory(History(), "Anna").empty());
    EXPECT_EQ(ReadHistory(History(), "Béla").size(), 1u);
}

}  // namespace
}  // namespace quinzola
