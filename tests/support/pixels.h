// Reading a picture in tests: colours as 0x00BBGGRR, sets of pixels of one colour, text rendered for comparison.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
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

// The pixels text drawn alone at (x, y) would set, on a picture of the given size.
inline PixelSet TextPixels(QSize size, int x, int y, const QString& text, TextAlign align)
{
    QImage scratch(size, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
        Surface surface(scratch);
        surface.SetBkMode(BackgroundMode::Transparent);
        surface.SetTextAlign(align);
        surface.SetTextColor(0xFFFFFF);
        surface.TextOut(x, y, text);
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

}  // namespace quinzola::testing
