// Message boxes with a caption, plain text, an icon and OK or Yes/No buttons.
#pragma once

#include <QString>

class QWidget;

namespace quinzola {

enum class BoxButtons { Ok, YesNo, RetryCancel };
enum class BoxIcon { None, Information, Error };
enum class BoxAnswer { Ok, Yes, No, Retry, Cancel };

// With an owner the box bars that window (and the rest of the program) until it is answered.
// Without one the program's windows stay usable meanwhile, and their input is handled while the
// box waits. Texts are shown as plain text, never as markup. A screen reader reads spokenText in place of
// text where one is given.
BoxAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, BoxButtons buttons,
                         BoxIcon icon, const QString& spokenText = QString());

}  // namespace quinzola
