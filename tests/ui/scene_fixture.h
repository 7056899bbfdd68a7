// A board view painting into a window of its own, offscreen, over a varied board, preview, scores and
// statistics: what the scene tests read back.
#pragma once

#include <gtest/gtest.h>

#include "board_view.h"
#include "code_page_1250.h"

namespace quinzola::testing {

// Not black, so the black outlines show against it.
constexpr ColorRef SceneBackground = 0x203040;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < CellCount; ++i) {
            state.Board[i] = i % 5 == 0 ? EmptyCell : static_cast<CellCode>(i % 7);
        }
        state.NextBalls = {4, 0, 6};
        state.Score = 50;
        state.TopScore = 100;
        CopyText(state.ProfileStats.Name, Utf8ToCp1250("Éva"));
        state.ProfileStats.Points = 10;
        state.ProfileStats.Played = 3;
        state.ProfileStats.PersonalRecord = 7;
    }
    void SetUpWindow(int width, int height)
    {
        window.SetBackground(SceneBackground);
        window.resize(width, height);
        window.show();
        window.SetProcedure([this](const WindowMessage& message) {
            if (message.kind == MessageKind::Paint) {
                view.PaintScene();
            } else if (message.kind == MessageKind::LeftButtonUp) {
                lastClick = message.lParam;
            }
        });
        state.BoardOrigin = BoardOriginFor(width, height);
        view.SetWindow(&window);
        view.LoadCellBitmaps();
        view.StoreBoardRect();
    }
    // The whole scene, painted now.
    const QImage& Paint()
    {
        window.InvalidateAll(true);
        window.UpdateWindow();
        return window.Picture();
    }

    GameState state;
    GdiWindow window;
    BoardView view{state};
    std::uint32_t lastClick = 0;
};

}  // namespace quinzola::testing
