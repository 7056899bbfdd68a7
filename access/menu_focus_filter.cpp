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

void PassUnlessMenuOpen(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() != nullptr && event->object() == Area() &&
        QApplication::activePopupWidget() != nullptr) {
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
