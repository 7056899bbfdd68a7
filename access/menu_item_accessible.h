// A menu's items as a screen reader needs them. Qt reads a check item's state only when it is checked, so
// an option that is off sounds like a command; and moving from menu to menu, Orca reads only the item
// reached, never the menu's name.
#pragma once

class QAccessibleInterface;
class QObject;

namespace quinzola {

// An action's property whose text, when set, follows the item's name: the state of a command that is no
// check item ("Hang ki/be, most be").
constexpr const char* SpokenStateProperty = "quinzolaSpokenState";

// For an action in a menu (not a separator), an interface that reads a check item's state, on or off,
// and whose first item also names its menu; null for any other object.
QAccessibleInterface* AccessibleMenuItem(QObject* object);

}  // namespace quinzola
