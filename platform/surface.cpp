// The GDI-like drawing surface.
#include "surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quinzola {

QFont DefaultSurfaceFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

Surface::Surface(QImage& image, const QRegion& clip) : painter_(&image)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(DefaultSurfaceFont());
    if (!clip.isEmpty()) {
        painter_.setClipRegion(clip);
    }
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
    painter_.drawImage(x, y, bitmap);
    Touch(QRect(QPoint(x, y), bitmap.size()));
}

void Surface::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (right <= left || bottom <= top) {
        return;
    }
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    painter_.fillRect(box, ToQColor(brush_));
    const QColor pen = ToQColor(pen_);
    painter_.fillRect(QRect(left, top, right - left, 1), pen);
    painter_.fillRect(QRect(left, bottom - 1, right - left, 1), pen);
    painter_.fillRect(QRect(left, top, 1, bottom - top), pen);
    painter_.fillRect(QRect(right - 1, top, 1, bottom - top), pen);
    Touch(box);
}

void Surface::MoveTo(int x, int y) { current_ = {x, y}; }

void Surface::Plot(int x, int y) { painter_.fillRect(QRect(x, y, 1, 1), ToQColor(pen_)); }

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
        const int left = dx > 0 ? from.x() : x + 1;
        painter_.fillRect(QRect(left, y, std::abs(dx), 1), pen);
    } else if (dx == 0) {
        const int top = dy > 0 ? from.y() : y + 1;
        painter_.fillRect(QRect(x, top, 1, std::abs(dy)), pen);
    } else {
        // Bresenham, stopping one point short of the end.
        const int sx = dx > 0 ? 1 : -1;
        const int sy = dy > 0 ? 1 : -1;
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        int px = from.x();
        int py = from.y();
        int error = ax - ay;
        while (px != x || py != y) {
            Plot(px, py);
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
    if (right - left < 1 || bottom - top < 1) {
        return;  // Qt would draw a blob for an empty box
    }
    painter_.setPen(QPen(ToQColor(pen_), 0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    Touch(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void Surface::TextOut(int x, int y, const QString& text)
{
    const QFontMetrics metrics(painter_.font());
    // Accents on capitals rise above the font's ascent; the text cell starts above them, as a GDI cell does.
    const int baseline = std::max(metrics.ascent(), -metrics.boundingRect(QStringLiteral("ÁÉŐŰ")).top());
    const int width = metrics.horizontalAdvance(text);
    const int left = align_ == TextAlign::CenterTop ? x - width / 2 : x;
    const QRect box(left, y, width, baseline + metrics.descent());
    if (mode_ == BackgroundMode::Opaque) {
        painter_.fillRect(box, ToQColor(background_));
    }
    painter_.setPen(ToQColor(text_));
    painter_.drawText(left, y + baseline, text);
    Touch(box);
}

}  // namespace quinzola
