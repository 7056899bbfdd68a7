// The scene's rectangles (right and bottom exclusive) as Qt's (right and bottom inclusive).
#pragma once

#include <QRect>

#include "board_layout.h"

namespace quinzola {

inline QRect ToQRect(const Rect& rect) { return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)); }

}  // namespace quinzola
