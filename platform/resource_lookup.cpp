// Lookup of the program's resources by name.
#include "resource_lookup.h"

#include <QDir>
#include <QPixmap>

namespace quinzola {

QString FindResource(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(entry);
        }
    }
    return {};
}

QImage LoadBitmapResource(const QString& name)
{
    const QString path = FindResource(QStringLiteral(":/bitmaps"), name);
    if (path.isEmpty()) {
        return {};
    }
    // The resource names carry no suffix: naming the format spares probing every image plugin.
    return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

QIcon LoadIconResource(const QString& name)
{
    const QString path = FindResource(QStringLiteral(":/icons"), name);
    return path.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(QImage(path, "PNG")));
}

}  // namespace quinzola
