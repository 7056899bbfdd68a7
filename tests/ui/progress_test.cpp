// The progress window and the history behind it: games reach the history as they are recorded, the window
// opens beside the game and follows it, its figures and its picture, and a deleted player's games go.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "game_history.h"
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
    EXPECT_TRUE(program.progress->Chart()->accessibleDescription().contains(QStringLiteral("42, 8")));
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
    EXPECT_TRUE(has(QColor(70, 130, 200))) << "score bars";
    EXPECT_TRUE(has(QColor(200, 30, 30))) << "the running average";
    EXPECT_TRUE(has(QColor(230, 140, 0))) << "the record's ring";
    EXPECT_TRUE(has(QColor(60, 160, 90))) << "lines by length";
    EXPECT_TRUE(has(QColor(0, 0, 0))) << "axes and labels";
    EXPECT_EQ(window.Figures().record, 109);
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
