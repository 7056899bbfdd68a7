// Menu items that say when they are off, and which menu they open.
#include "menu_item_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include "screen_reader.h"

namespace quinzola {

namespace {

// Without its mnemonic's marker; a doubled one stands for itself.
QString Spoken(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

constexpr const char* LeftFirstProperty = "quinzolaLeftFirstItem";

// Tells that the menu's first item's description changed: a screen reader may have kept the one before.
void FirstItemDescriptionChanged(QMenu* menu)
{
    if (QAccessible::isActive() && !menu->actions().isEmpty()) {
        TellDescriptionChanged(QAccessible::queryAccessibleInterface(menu->actions().constFirst()));
    }
}

// Whether another item than the first was reached since the menu opened: the menu is named when it opens,
// not again each time Up or Down wraps round to its first item.
bool LeftFirstItem(QMenu* menu)
{
    if (!menu->property(LeftFirstProperty).isValid()) {
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            menu->setProperty(LeftFirstProperty, false);
            FirstItemDescriptionChanged(menu);
        });
        QObject::connect(menu, &QMenu::hovered, menu, [menu](QAction* reached) {
            if (reached != menu->actions().value(0) && !menu->property(LeftFirstProperty).toBool()) {
                menu->setProperty(LeftFirstProperty, true);
                FirstItemDescriptionChanged(menu);
            }
        });
        menu->setProperty(LeftFirstProperty, false);
    }
    return menu->property(LeftFirstProperty).toBool();
}

// Qt 6.8's AT-SPI bridge passes on that an item can be checked, and Orca then says "not checked" itself.
constexpr bool BridgeTellsCheckable = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// The menu's own item interface, with two differences. A check item that is off says so in its name: Orca
// says "checked" for a menu item whose state is checked, and "not checked" only where the state also says
// it can be checked, which Qt 6.4's AT-SPI bridge never passes on (6.8's does); nor can the item take a check box's
// role, since the menu counts only menu items among its children. And a menu's first item has the menu's
// name as its description, which Orca reads after the item: a menu opens with its first item focused,
// and Orca says nothing of a Qt popup's own name.
class MenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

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
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            const QString name = Spoken(action_->text());
            if (const QString state = action_->property(SpokenStateProperty).toString(); !state.isEmpty()) {
                return name + QStringLiteral(", ") + state;
            }
            return !action_->isCheckable() || action_->isChecked() || BridgeTellsCheckable
                       ? name
                       : name + QCoreApplication::translate("Speech", ", nincs bejelölve");
        }
        if (t == QAccessible::Description && FirstOfMenu() && !LeftFirstItem(menu_)) {
            return QCoreApplication::translate("Speech", "%1 menü").arg(Spoken(menu_->title()));
        }
        return {};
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
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {Action()}; }
    void doAction(const QString& name) override
    {
        if (name == Action() && isValid() && action_->isEnabled()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString Action() const { return action_->isCheckable() ? toggleAction() : pressAction(); }
    bool FirstOfMenu() const
    {
        for (QAction* item : menu_->actions()) {
            if (!item->isSeparator() && item->isVisible()) {
                return item == action_;
            }
        }
        return false;
    }

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

}  // namespace

QAccessibleInterface* AccessibleMenuItem(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr || action->isSeparator() || action->menu() != nullptr) {
        return nullptr;
    }
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            return new MenuItem(menu, action);
        }
    }
    return nullptr;
}

}  // namespace quinzola
