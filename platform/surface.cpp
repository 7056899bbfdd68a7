// The GDI-like drawing surface.
#include "surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace quinzola {

namespace {

// Turns GDI-style calls in logical pixels into QPainter operations on an image of device pixels.
// Selections and MoveTo only store state, which later drawing calls read. Coordinates pass through
// ToDevice, which rounds edges rather than sizes, and strokes take their thickness from line_.
// Drawing calls also report their logical boxes to touched_, so a caller can learn what part of
// the picture to show.
constexpr int FontPixels = 12;

}  // namespace

QFont DefaultSurfaceFont(qreal ratio)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size is a whole number, so a ratio of 1.3 gives 15.6, rounded to 16.
    font.setPixelSize(ratio == 1.0 ? FontPixels : static_cast<int>(std::lround(FontPixels * ratio)));
    font.setStyleStrategy(ratio == 1.0 ? QFont::NoAntialias : QFont::PreferAntialias);
    return font;
}

int ToDevice(int logical, qreal ratio)
{
    // Halves round up on both sides of zero: at 1.5, 1 becomes 2 and -1 becomes -1, where lround
    // would give -2.
    return ratio == 1.0 ? logical : static_cast<int>(std::floor(logical * ratio + 0.5));
}

QRect ToDevice(const QRect& logical, qreal ratio)
{
    const int left = ToDevice(logical.left(), ratio);
    const int top = ToDevice(logical.top(), ratio);
    // The size is the distance between two rounded edges, not a rounded width. At 1.5, one-pixel
    // columns at 0 and 1 become device columns 0..1 and 2: their widths differ, but they leave no
    // gap and do not overlap.
    return QRect(left, top, ToDevice(logical.left() + logical.width(), ratio) - left,
                 ToDevice(logical.top() + logical.height(), ratio) - top);
}

QRegion ToDevice(const QRegion& logical, qreal ratio)
{
    if (ratio == 1.0) {
        return logical;
    }
    QRegion device;
    for (const QRect& rect : logical) {
        device += ToDevice(rect, ratio);
    }
    return device;
}

// A ratio of 1.25 gives 1 and 1.5 gives 2; the lower bound keeps lines visible at small ratios.
int LineWidth(qreal ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

Surface::Surface(QImage& image, const QRegion& clip, qreal ratio)
    : painter_(&image), ratio_(ratio), line_(LineWidth(ratio))
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.setFont(DefaultSurfaceFont(ratio));
    if (!clip.isEmpty()) {
        painter_.setClipRegion(ToDevice(clip, ratio));
    }
}

void Surface::Fill(const QRect& logical, const QColor& color) { painter_.fillRect(ToDevice(logical, ratio_), color); }

QRect Surface::Logical(const QRect& device) const
{
    if (ratio_ == 1.0) {
        return device;
    }
    // Rounds outwards so no device pixel is left out: at 1.5, a device span starting at 1 and 3
    // wide becomes logical 0 up to 3.
    const int left = static_cast<int>(std::floor(device.left() / ratio_));
    const int top = static_cast<int>(std::floor(device.top() / ratio_));
    const int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio_));
    const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio_));
    return QRect(left, top, right - left, bottom - top);
}

ColorRef Surface::SelectPen(ColorRef color) { return std::exchange(pen_, color); }
ColorRef Surface::SelectBrush(ColorRef color) { return std::exchange(brush_, color); }
ColorRef Surface::SetTextColor(ColorRef color) { return std::exchange(text_, color); }
TextAlign Surface::SetTextAlign(TextAlign align) { return std::exchange(align_, align); }
BackgroundMode Surface::SetBkMode(BackgroundMode mode) { return std::exchange(mode_, mode); }

void Surface::BitBlt(int x, int y, const QImage& bitmap)
{
    if (bitmap.isNull()) {
        return;
    }
    // A bitmap 200 pixels wide with ratio 2 is 100 logical pixels, so it covers 150 device pixels
    // on a surface of ratio 1.5.
    const QSize size = (QSizeF(bitmap.size()) / bitmap.devicePixelRatio()).toSize();
    const QRect logical(QPoint(x, y), size);
    painter_.drawImage(ToDevice(logical, ratio_), bitmap, bitmap.rect());
    Touch(logical);
}

void Surface::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    // After the swaps only equal edges can get here, and such a box has no pixels.
    if (right <= left || bottom <= top) {
        return;
    }
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const QRect device = ToDevice(box, ratio_);
    painter_.fillRect(device, ToQColor(brush_));
    const QColor pen = ToQColor(pen_);
    // The outline lies inside the box, one line wide on every side.
    painter_.fillRect(QRect(device.left(), device.top(), device.width(), line_), pen);
    // bottom() is the last row inside the box: with rows 0..9 and a line of 2, the strip starts at
    // row 8.
    painter_.fillRect(QRect(device.left(), device.bottom() + 1 - line_, device.width(), line_), pen);
    painter_.fillRect(QRect(device.left(), device.top(), line_, device.height()), pen);
    painter_.fillRect(QRect(device.right() + 1 - line_, device.top(), line_, device.height()), pen);
    Touch(box);
}

void Surface::MoveTo(int x, int y) { current_ = {x, y}; }

void Surface::Plot(int x, int y)
{
    painter_.fillRect(QRect(ToDevice(x, ratio_), ToDevice(y, ratio_), line_, line_), ToQColor(pen_));
}

void Surface::LineTo(int x, int y)
{
    const QPoint from = current_;
    current_ = {x, y};
    const int dx = x - from.x();
    const int dy = y - from.y();
    if (dx == 0 && dy == 0) {
        return;
    }
    const QColor pen = ToQColor(pen_);
    if (dy == 0) {
        // The start pixel is drawn and the end pixel is not, in either direction. From 5 to 2 the
        // pixels are 5, 4 and 3, so the span starts at x + 1 = 3 and is 3 wide.
        const int left = ToDevice(dx > 0 ? from.x() : x + 1, ratio_);
        const int right = ToDevice((dx > 0 ? from.x() : x + 1) + std::abs(dx), ratio_);
        painter_.fillRect(QRect(left, ToDevice(y, ratio_), right - left, line_), pen);
    } else if (dx == 0) {
        const int top = ToDevice(dy > 0 ? from.y() : y + 1, ratio_);
        const int bottom = ToDevice((dy > 0 ? from.y() : y + 1) + std::abs(dy), ratio_);
        painter_.fillRect(QRect(ToDevice(x, ratio_), top, line_, bottom - top), pen);
    } else {
        // Bresenham, stopping one point short of the end.
        const int sx = dx > 0 ? 1 : -1;
        const int sy = dy > 0 ? 1 : -1;
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        int px = from.x();
        int py = from.y();
        // From (0, 0) to (3, 1) the error starts at 2 and the points plotted are (0, 0), (1, 0)
        // and (2, 1).
        int error = ax - ay;
        while (px != x || py != y) {
            Plot(px, py);
            // Taken once before either step, so both tests see the same error and one pass can
            // move diagonally.
            const int twice = 2 * error;
            if (twice > -ay) {
                error -= ay;
                px += sx;
            }
            if (twice < ax) {
                error += ax;
                py += sy;
            }
        }
    }
    Touch(QRect(from, current_).normalized());
}

void Surface::Ellipse(int left, int top, int right, int bottom)
{
    // Unlike Rectangle, reversed corners are not swapped; they draw nothing.
    if (right - left < 1 || bottom - top < 1) {
        return;  // Qt would draw a blob for an empty box
    }
    painter_.setBrush(Qt::NoBrush);
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (ratio_ == 1.0) {
        painter_.setPen(QPen(ToQColor(pen_), 0));
        // Qt's one-pixel outline reaches one pixel past the rectangle's size, so a box of 10 is
        // passed as 9 to end on its last column.
        painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        // A pen of the line width, its middle half a line inside the box, so the ring stays inside it.
        const QRect device = ToDevice(box, ratio_);
        // With a line of 2 and a device box from 0 to 20, the path runs from 1 to 19 and the
        // stroke fills 0 to 20.
        const qreal inset = line_ / 2.0;
        painter_.setPen(QPen(ToQColor(pen_), line_));
        painter_.drawEllipse(QRectF(device).adjusted(inset, inset, -inset, -inset));
    }
    Touch(box);
}

void Surface::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(painter_.font());
    // Accents on capitals rise above the font's ascent; the text cell starts above them, as a GDI cell does.
    const int baseline = std::max(metrics.ascent(), -metrics.boundingRect(QStringLiteral("ÁÉŐŰ")).top());
    // Measured and placed in device pixels: the font is the device-sized one.
    const int width = metrics.horizontalAdvance(text);
    const int deviceX = ToDevice(x, ratio_);
    const int deviceY = ToDevice(y, ratio_);
    // Centring uses the measured device width: x = 50 at ratio 2 with text 31 wide starts at 100 -
    // 15 = 85.
    const int left = align_ == TextAlign::CenterTop ? deviceX - width / 2 : deviceX;
    const QRect box(left, deviceY, width, baseline + metrics.descent());
    if (mode_ == BackgroundMode::Opaque) {
        // The cell is filled before the text is drawn, or it would cover the glyphs.
        painter_.fillRect(box, ToQColor(background_));
    }
    painter_.setPen(ToQColor(text_));
    painter_.drawText(left, deviceY + baseline, text);
    // The box was measured in device pixels, while touched_ holds logical ones.
    Touch(Logical(box));
}

}  // namespace quinzola
