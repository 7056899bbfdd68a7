// While a menu is open, the game area's own focus events are not passed to screen readers.
#pragma once

class QWidget;

namespace quinzola {

// Moving from one menu to the next closes the first for a moment, which gives the focus back to area;
// Qt tells of it after the next menu's item has the focus, and Orca then reads the area instead of the
// menu it reached. Once per process; area outlives the program's event loop.
void KeepMenuFocus(QWidget& area);

}  // namespace quinzola
