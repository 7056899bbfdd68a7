// Painting the scene and the removal animation.
#include "board_view.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>

#include "ball_colours.h"
#include "cell_names.h"
#include "cp1250_text.h"
#include "pause.h"
#include "rect_conversion.h"
#include "resource_lookup.h"
#include "score_bar_geometry.h"
#include "shown_names.h"
#include "statistics_lines.h"

namespace quinzola {

namespace {

// Slot BallColorCount of CellBitmaps is the empty cell. A ball's picture with its symbol is named as the
// ball, with "-jel" (mark) after it; the empty cell has none.
QString ResourceName(int slot, bool symbols)
{
    // This test must come first: BallColourNames has no entry at BallColorCount.
    if (slot == BallColorCount) {
        return QStringLiteral("empty");
    }
    const QString name = QString::fromUtf8(BallColourNames[slot]);
    return symbols ? name + QStringLiteral("-jel") : name;
}

}  // namespace

BoardView::BoardView(GameState& state) : state_(state), pause_(&quinzola::Pause) {}

void BoardView::LoadCellBitmaps()
{
    // The slot runs up to and including BallColorCount, because the empty cell lies one past the
    // balls. Both sets are loaded, the empty cell into each, so switching the symbols needs no new
    // loading at ratio 1.
    for (const bool symbols : {false, true}) {
        for (int slot = 0; slot <= BallColorCount; ++slot) {
            bitmaps_[symbols][slot] = LoadBitmapResource(ResourceName(slot, symbols));
        }
    }
}

// Ratio 1 uses the classic pictures as loaded. For other ratios one scaled set is kept for each
// symbols setting, with the ratio it was made for, and it is built again only when that ratio
// changes. The result refers to this store, so a later call with another ratio replaces the
// pictures behind it.
const CellBitmaps& BoardView::BitmapsFor(qreal ratio) const
{
    if (ratio == 1.0) {
        return bitmaps_[symbols_];
    }
    if (ratio != scaledRatio_[symbols_]) {
        // Takes the next whole scale up, so fractions shrink a larger drawing: 1.5 uses the one
        // for 2, and 2.5 the one for 3. Above 3 it is the one for 4.
        const int scale = ratio <= 2.0 ? 2 : ratio <= 3.0 ? 3 : 4;
        const int side = ToDevice(CellPixels, ratio);
        for (int slot = 0; slot <= BallColorCount; ++slot) {
            QImage art = LoadScaledBitmapResource(ResourceName(slot, symbols_), scale);
            if (art.isNull()) {
                art = bitmaps_[symbols_][slot];  // no drawing for this scale: the classic one, enlarged
            }
            if (!art.isNull() && art.width() != side) {
                art = art.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            // Worked out from the side in whole pixels, not copied from ratio: the picture then
            // covers exactly CellPixels in logical units, even where the side was rounded.
            art.setDevicePixelRatio(static_cast<qreal>(side) / CellPixels);
            scaledBitmaps_[symbols_][slot] = art;
        }
        scaledRatio_[symbols_] = ratio;
    }
    return scaledBitmaps_[symbols_];
}

// A code that is neither a ball nor EmptyCell draws nothing, and what was on the surface stays
// there.
void BoardView::DrawCell(Surface& surface, int x, int y, CellCode code) const
{
    const CellBitmaps& bitmaps = BitmapsFor(surface.Ratio());
    if (code < BallColorCount) {
        surface.BitBlt(x, y, bitmaps[code]);
    } else if (code == EmptyCell) {
        surface.BitBlt(x, y, bitmaps[BallColorCount]);
    }
}

void BoardView::DrawBoard(Surface& surface) const { DrawBoardCells(surface, QRect(QPoint(0, 0), ClientSize())); }

void BoardView::DrawBoardCells(Surface& surface, const QRect& area) const
{
    // The origin follows the client size here, not BoardOrigin: a paint after a resize must draw the
    // board where the new size puts it even before the window procedure has stored the new origin.
    const QSize client = ClientSize();
    const BoardOriginPoint origin = BoardOriginFor(client.width(), client.height());
    for (int column = 0; column < BoardSize; ++column) {
        for (int row = 0; row < BoardSize; ++row) {
            const Point at = CellTopLeft(origin, column, row);
            // A cell that only partly lies in the area is still drawn whole.
            if (area.intersects(QRect(at.x, at.y, CellPixels, CellPixels))) {
                DrawCell(surface, at.x, at.y, state_.Board[CellIndex(column, row)]);
                // The marks are set apart from the board, so a ball may have landed on a marked
                // cell since; the second test keeps the mark off it.
                if (reachable_[CellIndex(column, row)] && state_.Board[CellIndex(column, row)] == EmptyCell) {
                    DrawReachableMark(surface, at.x, at.y);
                }
            }
        }
    }
}

void BoardView::DrawReachableMark(Surface& surface, int x, int y) const
{
    // A dark grey square in the middle of the light grey cell: plain at every scale, and never on a ball.
    constexpr int Half = 4;
    const int cx = x + CellPixels / 2;
    const int cy = y + CellPixels / 2;
    // Selecting returns the colour used before. Both are put back at the end, or the boxes
    // PaintScene draws after the board would come out in the mark's colour.
    const ColorRef pen = surface.SelectPen(ReachableMarkColor);
    const ColorRef brush = surface.SelectBrush(ReachableMarkColor);
    surface.Rectangle(cx - Half, cy - Half, cx + Half, cy + Half);
    surface.SelectBrush(brush);
    surface.SelectPen(pen);
}

// The three balls stand side by side from previewPos; in a client 800 pixels wide the first is at
// x = 400 - 48 = 352, y = 50.
void BoardView::DrawPreview(Surface& surface) const
{
    const QSize client = ClientSize();
    const Point preview = LayoutFor(client.width(), client.height()).previewPos;
    for (int k = 0; k < 3; ++k) {
        DrawCell(surface, preview.x + CellPixels * k, preview.y, state_.NextBalls[k]);
    }
}

// Paints in layers from back to front: the cross, the cursor and the names come after the board,
// whose cells would otherwise cover them. Without a window it does nothing.
void BoardView::PaintScene()
{
    if (window_ == nullptr) {
        return;
    }
    PaintSurface surface(*window_);
    const QSize client = ClientSize();
    const BoardLayout layout = LayoutFor(client.width(), client.height());
    surface.SetBkMode(BackgroundMode::Transparent);
    DrawBoard(surface);

    surface.Rectangle(TopScoreBox.left, TopScoreBox.top, TopScoreBox.left + NumberBoxWidth,
                      TopScoreBox.top + NumberBoxHeight);
    surface.TextOut(TopScoreBox.left, TopScoreBox.top, QString::number(state_.TopScore));

    // Column -1 means that nothing is selected. The cross uses the stored BoardOrigin, which
    // MainWindowProc works out again before it calls this, so it meets the cells DrawBoard has
    // placed by the client size.
    if (state_.Selection.column != -1) {
        const Point cell = CellTopLeft(state_.BoardOrigin, state_.Selection.column, state_.Selection.row);
        const int middle = CellPixels / 2;
        surface.MoveTo(cell.x + middle, cell.y);
        surface.LineTo(cell.x + middle, cell.y + CellPixels);
        surface.MoveTo(cell.x, cell.y + middle);
        surface.LineTo(cell.x + CellPixels, cell.y + middle);
    }

    DrawKeyboardCursor(surface);
    if (cellNames_) {
        DrawCellNames(surface);
    }

    DrawScoreBars(surface, layout);
    surface.SetTextColor(Black);
    DrawPreview(surface);
    DrawStatistics(surface);
    surface.SetTextAlign(TextAlign::LeftTop);
}

void BoardView::DrawCellNames(Surface& surface) const
{
    // Above the board and left of it, in the free band between the board and the preview and bars.
    constexpr int Gap = 4;
    constexpr int TextHeight = 14;
    const BoardOriginPoint origin = state_.BoardOrigin;
    surface.SetTextColor(White);
    surface.SetTextAlign(TextAlign::CenterTop);
    // The board is square, so one loop serves both edges: i is the column for the letter and the
    // row for the number. Letters start 14 + 4 = 18 pixels above the board; numbers are centred
    // half a cell to its left.
    for (int i = 0; i < BoardSize; ++i) {
        const int middle = CellPixels * i + CellPixels / 2;
        surface.TextOut(origin.BoardX + middle, origin.BoardY - TextHeight - Gap, ColumnLetter(i));
        surface.TextOut(origin.BoardX - CellPixels / 2, origin.BoardY + middle - TextHeight / 2, RowNumber(i));
    }
    // DrawScoreBars, which comes next, places its texts by their left edge.
    surface.SetTextAlign(TextAlign::LeftTop);
    surface.SetTextColor(Black);
}

// The left bar stands for the top score and carries its holder's name. The right bar and the score
// box belong to the running game and are left out when ShowScoreBar is 0.
void BoardView::DrawScoreBars(Surface& surface, const BoardLayout& layout) const
{
    const std::int32_t score = state_.Score;
    const std::int32_t top = state_.TopScore;
    const Rect& left = layout.leftBar;
    surface.SelectBrush(barBrush_);
    // With no value there is no bar, but the name below is still written.
    if (const std::optional<int> barTop = LeftBarTop(score, top, left)) {
        surface.Rectangle(left.left + BarInset, *barTop, left.right - BarInset, left.bottom - BarFootSpace);
    }
    surface.SetTextColor(White);
    // In a client 546 pixels high the rectangle's bottom is 273 + 150 = 423, so the bar ends at
    // 403 and the name starts there.
    surface.TextOut(left.left, left.bottom - BarFootSpace, ShownName(TextOf(state_.TopName)));
    surface.SetTextColor(Black);

    if (state_.ShowScoreBar == 0) {
        return;
    }
    const Rect& box = layout.scoreBox;
    // barBrush_ is still selected from the left bar and would fill the score box too.
    surface.SelectBrush(White);
    surface.Rectangle(box.left, box.top, box.left + NumberBoxWidth, box.top + NumberBoxHeight);
    surface.TextOut(box.left, box.top, QString::number(score));

    const Rect& right = layout.rightBar;
    // Unlike the left bar this one has no empty case: it is drawn for whatever score the game has.
    const RightBarFill fill = RightBarFor(score, top, right);
    const ColorRef previous = surface.SelectBrush(fill.color);
    surface.Rectangle(right.left + BarInset, fill.top, right.right - BarInset, right.bottom - BarFootSpace);
    surface.SelectBrush(previous);
    surface.SetTextColor(White);
    surface.TextOut(right.left, right.bottom - BarFootSpace, QCoreApplication::translate("BoardView", "Te"));
}

// The last line starts 57 pixels below the anchor, within the 80 of StatisticsBand, the area
// InvalidateStatistics has repainted. Lines moved further down need a higher band, and Offsets
// needs one entry for each line.
void BoardView::DrawStatistics(Surface& surface) const
{
    const QSize client = ClientSize();
    const Point anchor = LayoutFor(client.width(), client.height()).statisticsAnchor;
    const std::array<QString, 5> lines = StatisticsLines(state_.ProfileStats);
    // The average stands out in red, a little closer to the lines around it.
    constexpr int Offsets[5] = {0, 15, 30, 42, 57};
    surface.SetTextAlign(TextAlign::CenterTop);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        surface.SetTextColor(i == 2 ? Red : Yellow);
        surface.TextOut(anchor.x, anchor.y + Offsets[i], lines[i]);
    }
}

// Draws straight onto the window frame by frame and returns only after the last pause. A cell
// takes part when its mark is not 0. The last rings and labels stay on the window until something
// draws over them.
void BoardView::RemovalEffect(const RemovalMarks& marks, const char* gainLabel)
{
    if (window_ == nullptr) {
        return;
    }
    WindowSurface surface(*window_);
    surface.SetTextColor(Green);
    surface.SetBkMode(BackgroundMode::Transparent);
    surface.SetTextAlign(TextAlign::CenterTop);
    const QString label = QString::fromLatin1(gainLabel);
    const BoardOriginPoint origin = state_.BoardOrigin;
    // After the first frame has brought the whole board up to date, a frame changes only the cells its
    // rings and rising labels can reach; redrawing just those keeps each frame cheap at high resolution.
    const int labelHalf = QFontMetrics(DefaultSurfaceFont()).horizontalAdvance(label) / 2 + 4;
    // Grows to one rectangle around all the marked cells, so unmarked cells between them are
    // redrawn too. With no marks it stays empty, and later frames redraw no cell.
    QRect reach;
    for (int column = 0; column < BoardSize; ++column) {
        for (int row = 0; row < BoardSize; ++row) {
            if (marks[CellIndex(column, row)] != 0) {
                const Point cell = CellTopLeft(origin, column, row);
                const int cx = cell.x + CellPixels / 2;
                // Starts at the top of the board because a label can rise that far, and is as wide
                // as the cell or the label, whichever is wider.
                reach |= QRect(QPoint(std::min(cell.x, cx - labelHalf), origin.BoardY),
                               QPoint(std::max(cell.x + CellPixels, cx + labelHalf), cell.y + CellPixels + 20));
            }
        }
    }
    // Fast moves show the last frame only, with its rings and labels, still for as long as the whole effect
    // lasts, so "+N" can be read.
    for (int frame = fastMoves_ ? RemovalFrames - 1 : 0; frame < RemovalFrames; ++frame) {
        // With fast moves the only frame drawn is the last, not frame 0, so the second test is
        // what brings the whole board up to date.
        if (frame == 0 || fastMoves_) {
            DrawBoard(surface);
        } else {
            // Drawing the cells again also wipes the rings and labels of the frame before.
            DrawBoardCells(surface, reach);
        }
        surface.SelectPen(Red);
        for (int column = 0; column < BoardSize; ++column) {
            for (int row = 0; row < BoardSize; ++row) {
                if (marks[CellIndex(column, row)] == 0) {
                    continue;
                }
                const Point cell = CellTopLeft(origin, column, row);
                const int cx = cell.x + CellPixels / 2;
                const int cy = cell.y + CellPixels / 2;
                // The label climbs 4 pixels a frame, so at frame 5 it is 20 above the cell's
                // middle, and it stops at the board's top edge. The ring's radius is the frame
                // number.
                surface.TextOut(cx, std::max(cy - 4 * frame, origin.BoardY), label);
                surface.Ellipse(cx - frame, cy - frame, cx + frame, cy + frame);
            }
        }
        // Comes before the pause, so that the frame is on show while it lasts.
        surface.Flush();
        pause_(fastMoves_ ? RemovalFrames * RemovalFrameMilliseconds : RemovalFrameMilliseconds);
    }
}

// Both bars are included because each is worked out from the score and the top score together.
// Only TopScoreBox is fixed; the other areas follow the client size and are worked out at each
// call.
void BoardView::InvalidateScoreViews()
{
    if (window_ == nullptr) {
        return;
    }
    const QSize client = ClientSize();
    const BoardLayout layout = LayoutFor(client.width(), client.height());
    window_->InvalidateRect(ToQRect(layout.scoreBox), true);
    window_->InvalidateRect(ToQRect(TopScoreBox), true);
    window_->InvalidateRect(ToQRect(layout.leftBar), true);
    window_->InvalidateRect(ToQRect(layout.rightBar), true);
}

void BoardView::DrawKeyboardCursor(Surface& surface) const
{
    if (!cursor_) {
        return;
    }
    // Two lines thick, on the cell's own edge, so it shows on a ball, an empty cell and the cross alike.
    const Point cell = CellTopLeft(state_.BoardOrigin, cursor_->column, cursor_->row);
    const ColorRef previous = surface.SelectPen(KeyboardCursorColor);
    // The second outline lies one pixel inside the first. Both stay within the cell, so
    // InvalidateCell's rectangle is enough to remove the cursor.
    for (int inset = 0; inset < 2; ++inset) {
        const int left = cell.x + inset;
        const int top = cell.y + inset;
        const int right = cell.x + CellPixels - 1 - inset;
        const int bottom = cell.y + CellPixels - 1 - inset;
        surface.MoveTo(left, top);
        surface.LineTo(right, top);
        surface.LineTo(right, bottom);
        surface.LineTo(left, bottom);
        surface.LineTo(left, top);
    }
    surface.SelectPen(previous);
}

void BoardView::InvalidateCell(CellPos at)
{
    if (window_ != nullptr) {
        const Point cell = CellTopLeft(state_.BoardOrigin, at.column, at.row);
        window_->InvalidateRect(QRect(cell.x, cell.y, CellPixels, CellPixels), false);
    }
}

void BoardView::ShowKeyboardCursor(CellPos at)
{
    // The old cell must be asked for before cursor_ changes, or its outline would stay on the
    // window.
    if (cursor_) {
        InvalidateCell(*cursor_);
    }
    cursor_ = at;
    InvalidateCell(at);
}

void BoardView::HideKeyboardCursor()
{
    if (cursor_) {
        InvalidateCell(*cursor_);
        cursor_.reset();
    }
}

void BoardView::InvalidateStatistics()
{
    if (window_ != nullptr) {
        const QSize client = ClientSize();
        window_->InvalidateRect(ToQRect(StatisticsBand(client.width(), client.height())), true);
    }
}

// Draws at once instead of asking for a paint. Only cells and reachable marks are drawn, so the
// selection cross and the keyboard cursor are covered until the next PaintScene.
void BoardView::DrawBoardNow()
{
    if (window_ != nullptr) {
        WindowSurface surface(*window_);
        DrawBoard(surface);
    }
}

void BoardView::DrawPreviewNow()
{
    if (window_ != nullptr) {
        WindowSurface surface(*window_);
        DrawPreview(surface);
    }
}

// UpdateWindow has the paint done within this call. With the request alone, several steps of a
// walk could merge into one paint.
void BoardView::ShowMoveStep()
{
    if (window_ != nullptr) {
        window_->InvalidateAll(false);
        window_->UpdateWindow();
    }
}

void BoardView::RepaintAll()
{
    if (window_ != nullptr) {
        window_->InvalidateAll(true);
    }
}

// Relies on the stored boardRect_ instead of the present client size, so after a resize it fits
// only once that has been stored again.
void BoardView::InvalidateBoard()
{
    if (window_ != nullptr) {
        window_->InvalidateRect(ToQRect(boardRect_), false);
    }
}

}  // namespace quinzola
