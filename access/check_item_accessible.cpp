// Check items that say when they are off.
#include "check_item_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace quinzola {

namespace {

// The menu's own item interface, but an item that is off says so in its name. Orca says "checked" for a
// menu item whose state is checked, and "not checked" only where the state also says it can be checked,
// which Qt 6.4's AT-SPI bridge never passes on; nor can the item take a check box's role, since the menu
// counts only menu items among its children.
class CheckItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || action_ == nullptr) {
            return {};
        }
        // The mnemonic's marker is not read; a doubled one stands for itself.
        QString name = action_->text();
        name.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return action_->isChecked() ? name : name + QCoreApplication::translate("Speech", ", nincs bejelölve");
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect geometry = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(geometry.topLeft()), geometry.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.invisible = !menu_->isVisible() || !action_->isVisible();
        state.disabled = !action_->isEnabled();
        state.focused = menu_->activeAction() == action_;
        state.checkable = true;
        state.checked = action_->isChecked();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && isValid() && action_->isEnabled()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

}  // namespace

QAccessibleInterface* AccessibleCheckItem(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr || !action->isCheckable()) {
        return nullptr;
    }
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            return new CheckItem(menu, action);
        }
    }
    return nullptr;
}

}  // namespace quinzola
