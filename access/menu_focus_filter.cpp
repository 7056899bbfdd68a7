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

void PassToBridge(QAccessibleEvent* event)
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = integration != nullptr ? integration->accessibility() : nullptr) {
        bridge->notifyAccessibilityUpdate(event);
    }
}

void PassUnlessMenuOpen(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() != nullptr && event->object() == Area()) {
        if (QApplication::activePopupWidget() != nullptr) {
            return;
        }
        // The focus goes straight to the part within the area that has it (the cursor's cell): Orca 48
        // reads a named area on its way there, "Játéktér" before every cell the focus comes back to.
        QAccessibleInterface* area = event->accessibleInterface();
        if (QAccessibleInterface* part = area != nullptr ? area->focusChild() : nullptr) {
            QAccessibleEvent focus(part, QAccessible::Focus);
            PassToBridge(&focus);
            return;
        }
    }
    if (TextOfUnshownWindow(event)) {
        return;
    }
    PassToBridge(event);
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
