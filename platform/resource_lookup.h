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
QIcon LoadIconResource(const QString& name);

}  // namespace quinzola
