// Draws the game into the main window: the board, the preview, the score boxes and bars, the statistics,
// the removal animation, and the drawing requests the core makes during a turn.
#pragma once

#include <QImage>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

#include "board_layout.h"
#include "game_hooks.h"
#include "game_state.h"
#include "gdi_window.h"
#include "score_bar_geometry.h"

namespace quinzola {

// One bitmap per ball colour, then the empty cell.
using CellBitmaps = std::array<QImage, BallColorCount + 1>;

// No ball, bar or line of the scene is magenta, so the keyboard cursor stands out on any of them.
constexpr ColorRef KeyboardCursorColor = Magenta;
// The mark of a cell the selected ball can reach: a dark grey that stands 4.4 : 1 against the cells' light
// grey 192, above the 3 : 1 a graphic needs to be seen (the cells' own grey 128 gave 2.2 : 1).
constexpr ColorRef ReachableMarkColor = RgbColor(80, 80, 80);

constexpr int RemovalFrames = 15;
constexpr std::uint32_t RemovalFrameMilliseconds = 20;

class BoardView {
public:
    using PauseFunction = std::function<void(std::uint32_t)>;

    explicit BoardView(GameState& state);

    // Null until the main window exists; every drawing request does nothing until then.
    void SetWindow(GdiWindow* window) { window_ = window; }
    GdiWindow* Window() const { return window_; }

    void LoadCellBitmaps();
    // The 16-colour bitmaps of a picture at a device pixel ratio of 1, with or without the symbols.
    const CellBitmaps& Bitmaps() const { return bitmaps_[symbols_]; }
    // The cells for a picture at ratio: above 1 from the art drawn at the nearest scale at or above
    // it (2, 3 or 4), smoothly scaled to the ratio's cell size.
    const CellBitmaps& BitmapsFor(qreal ratio) const;

    // The message loop keeps this in step with BoardOrigin after every message.
    void StoreBoardRect() { boardRect_ = BoardRectAt(state_.BoardOrigin); }
    Rect BoardRectStored() const { return boardRect_; }

    // Answers a Paint message: the whole scene, limited to the invalid region.
    void PaintScene();
    void DrawCell(Surface& surface, int x, int y, CellCode code) const;
    void DrawBoard(Surface& surface) const;
    // Only the cells that meet area (logical pixels).
    void DrawBoardCells(Surface& surface, const QRect& area) const;
    void DrawPreview(Surface& surface) const;

    // The drawing requests of the core.
    // The removal effect: fifteen frames of rings and rising gain labels over the removed cells, drawn
    // straight onto the window (the core asks for it as ShowRemovalEffect).
    void RemovalEffect(const RemovalMarks& marks, const char* gainLabel);
    void InvalidateScoreViews();
    // The statistics lines follow ProfileStats at the next paint.
    void InvalidateStatistics();
    void DrawBoardNow();
    void DrawPreviewNow();
    void ShowMoveStep();
    void RepaintAll();
    void InvalidateBoard();
    void Pause(std::uint32_t milliseconds) { pause_(milliseconds); }

    // The keyboard cursor: a frame around one cell, painted with the scene; hidden until shown.
    void ShowKeyboardCursor(CellPos at);
    void HideKeyboardCursor();
    std::optional<CellPos> KeyboardCursor() const { return cursor_; }

    // The player's options: the balls with their symbols; the removal effect's last frame only; the empty
    // cells the selected ball can reach, marked (none while empty). Each shows at the next paint.
    void SetSymbols(bool on) { symbols_ = on; }
    // Letters over the columns and numbers beside the rows, the cells' names as a screen reader says them.
    void SetCellNames(bool on) { cellNames_ = on; }
    bool CellNamesShown() const { return cellNames_; }
    void SetFastMoves(bool on) { fastMoves_ = on; }
    void SetReachableCells(const std::bitset<CellCount>& cells) { reachable_ = cells; }
    const std::bitset<CellCount>& ReachableCells() const { return reachable_; }
    // Tests watch the animation frame by frame here.
    void SetPause(PauseFunction pause) { pause_ = std::move(pause); }

private:
    QSize ClientSize() const { return window_->ClientSize(); }
    void DrawScoreBars(Surface& surface, const BoardLayout& layout) const;
    void DrawCellNames(Surface& surface) const;
    void DrawStatistics(Surface& surface) const;
    void DrawKeyboardCursor(Surface& surface) const;
    void InvalidateCell(CellPos at);

    void DrawReachableMark(Surface& surface, int x, int y) const;

    GameState& state_;
    GdiWindow* window_ = nullptr;
    // Indexed by whether the balls carry their symbols.
    std::array<CellBitmaps, 2> bitmaps_;
    // Made when a picture at another ratio first needs them.
    mutable std::array<CellBitmaps, 2> scaledBitmaps_;
    mutable std::array<qreal, 2> scaledRatio_{};
    bool symbols_ = false;
    bool cellNames_ = false;
    bool fastMoves_ = false;
    std::bitset<CellCount> reachable_;
    Rect boardRect_{};
    std::optional<CellPos> cursor_;
    ColorRef barBrush_ = BarBlue;
    PauseFunction pause_;
};

}  // namespace quinzola
