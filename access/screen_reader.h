// Whether a screen reader listens, and a text it speaks at once: both over Qt's own connection to the
// desktop's accessibility bus.
#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QString>
#include <functional>
#include <QtGlobal>

namespace quinzola {

// A screen reader speaks a text given to the focused part only once it has taken that part as its focus;
// when the focus has just moved it is still reading the way there for about this long.
constexpr int FocusSettleMilliseconds = 300;

// True while an assistive technology has asked the desktop's registry for events. The program stays on
// the accessibility bus whenever the desktop has one, so Qt being active says nothing of a listener.
bool ScreenReaderListens();

// Answers, later and without blocking, whether a screen reader runs on this desktop: the desktop's
// screen-reader switch (GNOME's setting, which the accessibility bus mirrors) or Orca's own bus name. Any
// other listener on the accessibility bus (a test tool, an on-screen keyboard) is not one. The answer comes
// on the receiver's thread and not at all once the receiver is gone.
void AskWhetherAScreenReaderRuns(QObject* receiver, std::function<void(bool)> answer);

// Says text at once for the part that has the focus (or for orFocus, where the screen reader may hold
// either). Qt 6.8 and later send it as an announcement, which Orca 46 and later speak and flash on the
// braille line. Qt 6.4 has none and sends its own description changes with the object where the text
// belongs, which Orca 43 cannot speak; there the text goes as the focused part's description change, the
// text itself as the event's data. Does nothing while the bus connection is not up.
void Say(const QString& text, QAccessibleInterface* focus, QAccessibleInterface* orFocus = nullptr);

// Tells that part's description changed, with the new description as the event's data (Qt's own event
// carries the object, and a client that keeps descriptions, as Orca 48 does, keeps the old one).
void TellDescriptionChanged(QAccessibleInterface* part);

// Where Say sends a description change (Qt before 6.8), CutSpeechAt must come first for the text to be
// heard at once; Orca 46 and later speak an announcement without it.
constexpr bool SayNeedsCut = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// Tells that the focused descendant of parent is now child. Orca 43 stops the speech in progress, its key
// echo among it, when that is another object than the one it holds; it presents nothing more when the new
// one has the old one's role, name and place.
void CutSpeechAt(QAccessibleInterface* parent, QAccessibleInterface* child);

// Answers the screen reader's calls that wait for the main thread, and nothing else: an animation blocks
// that thread, and Orca asks about the source of an event before it speaks it.
void AnswerScreenReader();

}  // namespace quinzola
