// Dialog layouts written in dialog units, turned into pixels from the dialog font as classic dialogs do:
// a horizontal unit is a quarter of the font's average character width, a vertical one an eighth of its height.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QRect>
#include <QValidator>

namespace quinzola {

// The font of the game's dialogs, pixel-sized so that the layout does not follow a DPI setting.
QFont DialogFont();

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;
    int Horizontal(int units) const;
    int Vertical(int units) const;

private:
    int baseWidth_;
    int baseHeight_;
};

// Accepts text only while it fits the visible width of its line edit, for boxes that do not scroll.
class FitsWidthValidator : public QValidator {
public:
    explicit FitsWidthValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& position) const override;

private:
    QLineEdit* edit_;
};

}  // namespace quinzola
