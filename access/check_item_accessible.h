// A menu's check items as a screen reader needs them: Qt reads them as plain menu items, with their
// state only when checked, so an option that is off sounds like a command.
#pragma once

class QAccessibleInterface;
class QObject;

namespace quinzola {

// For a checkable action in a menu, an interface that reads its state, on or off;
// null for any other object.
QAccessibleInterface* AccessibleCheckItem(QObject* object);

}  // namespace quinzola
