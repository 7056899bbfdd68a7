// Finds the program's own resources by name, regardless of case, as the resource names are asked for in lower case.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace quinzola {

// The path of the resource in folder (":/bitmaps") whose name matches, or an empty string.
QString FindResource(const QString& folder, const QString& name);

// A null image when there is no such bitmap.
QImage LoadBitmapResource(const QString& name);
// The same picture drawn scale (2 or 3) times as large, with that device pixel ratio; null when there
// is none.
QImage LoadScaledBitmapResource(const QString& name, int scale);
// The icon with every size the resources hold of it ("GOLYO", "GOLYO-48", ...).
QIcon LoadIconResource(const QString& name);

}  // namespace quinzola
