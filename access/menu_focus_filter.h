// Accessibility events a screen reader would read wrongly are held back: the game area's own focus while
// a menu is open (and, with a cursor on the board, handed to the cursor's cell), and the text changes of a
// window not shown yet.
#pragma once

class QWidget;

namespace quinzola {

// Moving from one menu to the next closes the first for a moment, which gives the focus back to area;
// Qt tells of it after the next menu's item has the focus, and Orca then reads the area instead of the
// menu it reached. A dialog that fills and selects its field before it opens would have the text read once
// before the dialog and again with the field. Once per process; area outlives the program's event loop.
void KeepMenuFocus(QWidget& area);

}  // namespace quinzola
