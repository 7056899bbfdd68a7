// A whole program for tests: real windows and dialogs offscreen, a scripted random source, a media layer
// that only records (or the game's own), and a fresh working directory for the two files.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "ball_placement.h"
#include "board_text.h"
#include "media_commands.h"
#include "modal_driver.h"
#include "pixels.h"
#include "players.h"
#include "profile_dialogs.h"
#include "profile_store.h"
#include "program.h"
#include "recording_hooks.h"
#include "recording_media.h"
#include "startup.h"
#include "temp_dir.h"

namespace quinzola::testing {

// Media: the media layer the program plays its cues on (default-constructible).
template <class Media>
class ProgramFixtureOn : public ::testing::Test {
protected:
    ProgramFixtureOn()
    {
        program.quitProcess = [this] { ++quits; };
        program.profiles.fixed = directory.File("profiles.ini");
        program.highScores = directory.File("quinzola.hsc");
        program.optionsFile = QString::fromStdString(directory.File("quinzola.conf"));
    }
    ~ProgramFixtureOn() override
    {
        EXPECT_EQ(CancelPendingDialogActions(), 0) << "a dialog the test waited for never came up";
        program.view.SetWindow(nullptr);
        program.window.reset();
    }

    void AddPlayers(std::initializer_list<const char*> names) { testing::AddPlayers(program.profiles, names); }
    void OpenPlayer(std::int32_t number)
    {
        program.state.CurrentProfile = number;
        program.profiles.opened = program.profiles.Find();  // as the player dialog does
        LoadProfileStats(program.state, program.profiles.opened);
    }
    std::int32_t StoredPlayed(std::int32_t number)
    {
        GameState probe;
        probe.CurrentProfile = number;
        LoadProfileStats(probe, program.profiles.Find());
        return probe.ProfileStats.Played;
    }
    // Five opening balls at (0..4, 0) in colours 0, 1, 0, 1, 0, then the preview.
    void ScriptNewGame()
    {
        for (int k = 0; k < 5; ++k) {
            random.Ball(k, 0, k % 2);
        }
        random.Numbers({2, 3, 4});
    }
    void StartGameInWindow()
    {
        ScriptNewGame();
        program.view.LoadCellBitmaps();
        StartNewGame(program.state, program.hooks, program.random);
        ASSERT_TRUE(OpenMainWindow(program));
    }
    // The game ends on the next move: the ball at (6, 7) to (7, 7), then the drop fills the board.
    void NearlyFullBoard()
    {
        testing::SetBoard(program.state, testing::NearlyFullBoard);
        random.Cell(6, 7).Cell(8, 7).Cell(8, 8);
    }
    // Once the main window is up, however long the way there takes, runs check and ends the message loop.
    void WhenWindowIsUp(std::function<void()> check)
    {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [this, timer, check] {
            if (program.window != nullptr && program.window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                check();
                QCoreApplication::exit(0);
            }
        });
        timer->start(5);
    }
    GdiWindow& Client() { return program.window->Client(); }
    QPoint CellCentre(int column, int row)
    {
        const BoardOriginPoint origin = program.state.BoardOrigin;
        return {origin.BoardX + 32 * column + 16, origin.BoardY + 32 * row + 16};
    }
    void ClickCell(int column, int row) { QTest::mouseClick(&Client(), Qt::LeftButton, {}, CellCentre(column, row)); }
    // As the player clicks: through the top-level window, so a modal box would bar it.
    void ClickCellThroughWindow(int column, int row)
    {
        const QPoint at = Client().mapTo(program.window.get(), CellCentre(column, row));
        QTest::mouseClick(program.window->windowHandle(), Qt::LeftButton, {}, at);
    }
    void Command(int id) { Client().Dispatch({MessageKind::Command, static_cast<std::uint32_t>(id)}); }
    const QImage& Picture() { return Client().Picture(); }
    // Lets posted work run, including what that work posts in turn (a resize posts a paint).
    static void Settle()
    {
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
        }
    }
    bool CellShows(int column, int row, CellCode code)
    {
        const QImage& bitmap = program.view.Bitmaps()[code == EmptyCell ? BallColorCount : code];
        const QPoint topLeft = CellCentre(column, row) - QPoint(16, 16);
        return Picture().copy(QRect(topLeft, QSize(32, 32))) == bitmap;
    }

    TempDirectory directory;
    Media media;
    ScriptedRandom random;
    Program program{random, media};
    int quits = 0;
};

using ProgramFixture = ProgramFixtureOn<RecordingMedia>;

}  // namespace quinzola::testing
