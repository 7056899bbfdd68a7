// Dialog units and the width limit of non-scrolling edit boxes.
#include "dialog_units.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quinzola {

// Supplies the dialog font, scales dialog units by its measured letters, and refuses input wider
// than its edit box.
QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing 52 letters' width by 26 gives twice the average; adding 1 before halving rounds it.
    // 338 pixels give 13, then 7.
    baseWidth_ = (letters / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

// Adding half the divisor rounds to the nearest pixel: 50 units at base width 7 give 352 / 4 = 88.
int DialogUnits::Horizontal(int units) const { return (units * baseWidth_ + 2) / 4; }
int DialogUnits::Vertical(int units) const { return (units * baseHeight_ + 4) / 8; }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(Horizontal(x), Vertical(y), Horizontal(width), Vertical(height));
}

QValidator::State FitsWidthValidator::validate(QString& input, int& /*position*/) const
{
    QStyleOptionFrame option;
    option.initFrom(edit_);
    option.lineWidth = edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_) : 0;
    const QRect inside = edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_);
    const QMargins margins = edit_->textMargins();
    // A few pixels stay free for the cursor, as in a box that cannot scroll.
    const int room = inside.width() - margins.left() - margins.right() - 4;
    // Invalid, unlike Intermediate, makes the line edit reject the keystroke at once.
    return edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
}

}  // namespace quinzola
