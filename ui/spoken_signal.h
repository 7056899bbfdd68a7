// A text a screen reader speaks at once, sent as AT-SPI's description change of the part that has the
// focus, with the text itself as the event's data.
#pragma once

#include <QAccessibleInterface>
#include <QString>

namespace quinzola {

// Qt 6.4 has no announcement and sends its own description changes with the object where the text
// belongs, which Orca 43 cannot speak; this sends the signal as Orca reads it, on Qt's own connection
// to the accessibility bus. Does nothing while that connection is not up.
void SpeakAsDescriptionOf(QAccessibleInterface* focus, const QString& text);

}  // namespace quinzola
