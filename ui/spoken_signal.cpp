// Sending a spoken text on the accessibility bus.
#include "spoken_signal.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace quinzola {

namespace {

// How Qt's bridge names its connection to the accessibility bus and the objects it serves there.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

}  // namespace

void SpeakAsDescriptionOf(QAccessibleInterface* focus, const QString& text)
{
    const QDBusConnection bus(BridgeConnection);
    if (focus == nullptr || text.isEmpty() || !QAccessible::isActive() || !bus.isConnected()) {
        return;
    }
    const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(focus));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // An event's arguments: its kind, two details, its data (the text), and properties (none).
    signal << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(text))
           << QVariantMap();
    bus.send(signal);
}

}  // namespace quinzola
