// The program's language: Hungarian, the language its texts are written in, unless the user's languages
// ask for one it has a translation for.
#pragma once

#include <QLocale>

namespace quinzola {

// Goes through the locale's languages in the user's order: at Hungarian, or at "C", it stops with the
// texts as written; at the first language with a translation of the game it installs that. Qt's own
// texts follow the same language where Qt ships them. Returns the language installed, or an empty text.
QString InstallTranslations(const QLocale& locale = QLocale::system());

// Takes the translations out again (for tests that try several languages in one process).
void RemoveTranslations();

}  // namespace quinzola
