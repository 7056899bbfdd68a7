// A drawing surface with the state and pixel rules of a classic GDI device context, over a QImage.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>

#include "color_ref.h"

namespace quinzola {

enum class TextAlign { LeftTop, CenterTop };
enum class BackgroundMode { Opaque, Transparent };

// The one font every surface starts with: pixel-sized, so a DPI setting does not move the layout,
// and without smoothing, so the picture is the same on every screen. Above a device pixel ratio of 1
// it is as many device pixels high, and smoothed.
QFont DefaultSurfaceFont(qreal ratio = 1.0);

// Logical pixels to device pixels: an edge at logical x lies at round(x * ratio), so neighbouring
// rectangles still meet, and a logical rectangle covers whole device pixels.
int ToDevice(int logical, qreal ratio);
QRect ToDevice(const QRect& logical, qreal ratio);
QRegion ToDevice(const QRegion& logical, qreal ratio);
// The width in device pixels of a one-pixel line: the same everywhere on the surface.
int LineWidth(qreal ratio);

// Every call takes logical coordinates. The image holds device pixels: at a ratio of 1 they are the
// logical ones, and the pixel rules are the classic ones exactly; above 1 every edge, line and ring
// keeps its place and is LineWidth(ratio) device pixels wide, and text is drawn at device resolution.
class Surface {
public:
    // Draws into image (device pixels), limited to clip (logical; an empty region means no limit).
    explicit Surface(QImage& image, const QRegion& clip = QRegion(), qreal ratio = 1.0);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Selections return the previous value, so a caller can put it back.
    ColorRef SelectPen(ColorRef color);
    ColorRef SelectBrush(ColorRef color);
    ColorRef SetTextColor(ColorRef color);
    TextAlign SetTextAlign(TextAlign align);
    BackgroundMode SetBkMode(BackgroundMode mode);

    qreal Ratio() const { return ratio_; }

    // The whole bitmap at its own logical size (its pixels divided by its device pixel ratio) with its
    // top-left at (x, y); a bitmap made for another ratio is scaled smoothly.
    void BitBlt(int x, int y, const QImage& bitmap);
    // Interior in the brush, outline in the pen; columns left..right-1, rows top..bottom-1.
    void Rectangle(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    // Draws from the current position up to, but not including, (x, y), which becomes the current position.
    void LineTo(int x, int y);
    // The outline of the ellipse inside (left, top, right, bottom), unfilled; nothing for an empty box.
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString& text);

    // Ends drawing; the image may be shown afterwards.
    void End() { painter_.end(); }

    // The bounding box of everything drawn so far, in logical pixels.
    QRect Touched() const { return touched_; }
    void ForgetTouched() { touched_ = QRect(); }
    const QFont& Font() const { return painter_.font(); }

private:
    void Plot(int x, int y);
    void Touch(const QRect& rect) { touched_ |= rect; }
    // Fills the device rectangle of a logical one.
    void Fill(const QRect& logical, const QColor& color);
    // The logical rectangle that covers a device one.
    QRect Logical(const QRect& device) const;

    QPainter painter_;
    qreal ratio_;
    int line_;
    ColorRef pen_ = 0x000000;
    ColorRef brush_ = 0xFFFFFF;
    ColorRef text_ = 0x000000;
    ColorRef background_ = 0xFFFFFF;
    TextAlign align_ = TextAlign::LeftTop;
    BackgroundMode mode_ = BackgroundMode::Opaque;
    QPoint current_{0, 0};
    QRect touched_;
};

}  // namespace quinzola
