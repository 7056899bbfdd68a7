// The screen reader on the accessibility bus.
#include "screen_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <memory>
#include <optional>

namespace quinzola {

namespace {

// How Qt's bridge names its connection to the accessibility bus and the objects it serves there.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// The connection, when Qt's bridge is up.
std::optional<QDBusConnection> AccessibilityBus()
{
    if (!QAccessible::isActive()) {
        return std::nullopt;
    }
    QDBusConnection bus(BridgeConnection);
    return bus.isConnected() ? std::optional(bus) : std::nullopt;
}

}  // namespace

bool ScreenReaderListens()
{
    const std::optional<QDBusConnection> bus = AccessibilityBus();
    if (!bus) {
        return false;
    }
    const QDBusMessage reply = bus->call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                                       QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("GetRegisteredEvents")),
        QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    // An array of (listener's bus name, event): any entry is somebody listening.
    const QDBusArgument listeners = reply.arguments().constFirst().value<QDBusArgument>();
    listeners.beginArray();
    const bool any = !listeners.atEnd();
    return any;
}

namespace {

// An object's description change as AT-SPI defines it: the new description is the event's data. Qt's own
// event carries a reference to the object there, which clients that keep descriptions cannot use.
void SendDescriptionChange(const QDBusConnection& bus, QAccessibleInterface* part, const QString& description)
{
    const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(part));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // An event's arguments: its kind, two details, its data, and properties (none).
    signal << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(description))
           << QVariantMap();
    bus.send(signal);
}

}  // namespace

void AskWhetherAScreenReaderRuns(QObject* receiver, std::function<void(bool)> answer)
{
    // Two questions on the session bus; the first yes answers, two noes make a no.
    struct Pending {
        std::function<void(bool)> answer;
        int left = 2;
        bool said = false;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(answer)});
    const auto reply = [pending](bool runs) {
        --pending->left;
        if (!pending->said && (runs || pending->left == 0)) {
            pending->said = true;
            pending->answer(runs);
        }
    };
    const auto ask = [receiver, reply](const QDBusMessage& question, std::function<bool(const QDBusMessage&)> yes) {
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(question, 1000), receiver);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver, [reply, yes](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusMessage message = call->reply();
            reply(message.type() == QDBusMessage::ReplyMessage && !message.arguments().isEmpty() && yes(message));
        });
    };
    QDBusMessage enabled = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    enabled << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    ask(enabled, [](const QDBusMessage& message) {
        return message.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    });
    QDBusMessage orca = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    orca << QStringLiteral("org.gnome.Orca.Service");
    ask(orca, [](const QDBusMessage& message) { return message.arguments().constFirst().toBool(); });
}

void Say(const QString& text, QAccessibleInterface* focus, QAccessibleInterface* orFocus)
{
    if (focus == nullptr || text.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(orFocus);
    if (QAccessible::isActive()) {
        QAccessibleAnnouncementEvent announcement(focus, text);
        announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
        QAccessible::updateAccessibility(&announcement);
    }
#else
    if (const std::optional<QDBusConnection> bus = AccessibilityBus()) {
        for (QAccessibleInterface* holder : {focus, orFocus}) {
            if (holder != nullptr) {
                SendDescriptionChange(*bus, holder, text);
            }
        }
    }
#endif
}

void TellDescriptionChanged(QAccessibleInterface* part)
{
    const std::optional<QDBusConnection> bus = AccessibilityBus();
    if (part != nullptr && bus) {
        SendDescriptionChange(*bus, part, part->text(QAccessible::Description));
    }
}

void CutSpeechAt(QAccessibleInterface* parent, QAccessibleInterface* child)
{
    const std::optional<QDBusConnection> bus = AccessibilityBus();
    if (parent == nullptr || child == nullptr || !bus) {
        return;
    }
    const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(parent));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("ActiveDescendantChanged"));
    // The data is a reference to the descendant: the program's bus name and the descendant's path.
    QDBusArgument reference;
    reference.beginStructure();
    reference << bus->baseService() << QDBusObjectPath(ObjectPathPrefix + QString::number(QAccessible::uniqueId(child)));
    reference.endStructure();
    signal << QString() << 0 << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(reference))) << QVariantMap();
    bus->send(signal);
}

void AnswerScreenReader()
{
    const std::optional<QDBusConnection> bus = AccessibilityBus();
    if (!bus) {
        return;
    }
    // The bridge serves every accessible object through one object under this path; each call reaches it
    // as an event posted to it.
    if (QObject* served = bus->objectRegisteredAt(ObjectPathPrefix.chopped(1))) {
        QCoreApplication::sendPostedEvents(served, QEvent::MetaCall);
    }
}

}  // namespace quinzola
