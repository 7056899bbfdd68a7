// A cell's name, the same on the board's edges and in what a screen reader says: its column's letter
// (A-I, left to right) and its row's number (1-9, top to bottom), "E3"; the same in every language.
#pragma once

#include <QString>

namespace quinzola {

inline QString ColumnLetter(int column) { return QString(QLatin1Char(static_cast<char>('A' + column))); }
inline QString RowNumber(int row) { return QString::number(row + 1); }
inline QString CellPlace(int column, int row) { return ColumnLetter(column) + RowNumber(row); }

}  // namespace quinzola
