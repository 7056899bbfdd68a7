// Reading a picture in tests: colours as 0x00BBGGRR, sets of pixels of one colour, text rendered for comparison.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "color_ref.h"
#include "surface.h"

namespace quinzola::testing {

using PixelSet = std::set<std::pair<int, int>>;

inline ColorRef PixelAt(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

inline PixelSet PixelsOf(const QImage& image, const QRect& area, ColorRef color)
{
    PixelSet pixels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(image, x, y) == color) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// The pixels text drawn alone at (x, y) would set, on a picture of the given size (ratio 1). Drawn here
// with QPainter itself, by the classic rule rather than by the Surface under test: (x, y) is the top of
// the text cell, its left end or its middle; the cell is tall enough for accented capitals.
inline PixelSet TextPixels(QSize size, int x, int y, const QString& text, TextAlign align)
{
    QImage scratch(size, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
        QPainter painter(&scratch);
        const QFont font = DefaultSurfaceFont();
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QFontMetrics metrics(font);
        const int cellAscent = std::max(metrics.ascent(), -metrics.boundingRect(QStringLiteral("ÁÉŐŰ")).top());
        const int width = metrics.horizontalAdvance(text);
        painter.drawText(align == TextAlign::CenterTop ? x - width / 2 : x, y + cellAscent, text);
    }
    return PixelsOf(scratch, scratch.rect(), 0xFFFFFF);
}

inline bool Includes(const PixelSet& outer, const PixelSet& inner)
{
    for (const auto& pixel : inner) {
        if (outer.count(pixel) == 0) {
            return false;
        }
    }
    return true;
}

// WCAG's contrast ratio of two colours (1 to 21).
inline double ContrastRatio(ColorRef a, ColorRef b)
{
    const auto luminance = [](ColorRef colour) {
        const QColor c = ToQColor(colour);
        const auto channel = [](int value) {
            const double v = value / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quinzola::testing
