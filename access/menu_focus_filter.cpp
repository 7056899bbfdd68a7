// The filter sits where Qt hands accessibility events to its AT-SPI bridge.
#include "menu_focus_filter.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace quinzola {

namespace {

QPointer<QWidget>& Area()
{
    static QPointer<QWidget> area;
    return area;
}

// A text changed in a window not shown yet (a dialog filling and selecting its field before it opens) is
// read with its field when the focus arrives; passed on as well, Orca reads it twice.
bool TextOfUnshownWindow(const QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved: {
        const auto* widget = qobject_cast<const QWidget*>(event->object());
        return widget != nullptr && !widget->window()->isVisible();
    }
    default:
        return false;
    }
}

void PassUnlessMenuOpen(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() != nullptr && event->object() == Area() &&
        QApplication::activePopupWidget() != nullptr) {
        return;
    }
    if (TextOfUnshownWindow(event)) {
        return;
    }
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = integration != nullptr ? integration->accessibility() : nullptr) {
        bridge->notifyAccessibilityUpdate(event);
    }
}

}  // namespace

void KeepMenuFocus(QWidget& area)
{
    Area() = &area;
    static const bool installed = [] {
        QAccessible::installUpdateHandler(&PassUnlessMenuOpen);
        return true;
    }();
    (void)installed;
}

}  // namespace quinzola
