// Lookup of the program's resources by name.
#include "resource_lookup.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace quinzola {

namespace {

// Only the reader built into Qt for format: the resource names carry no suffix, and a reader left to
// guess loads every image plugin (and the libraries behind them) to ask each whether it knows the bytes.
QImage ReadImage(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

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
    return ReadImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

QImage LoadScaledBitmapResource(const QString& name, int scale)
{
    const QString path = FindResource(QStringLiteral(":/bitmaps@%1x").arg(scale), name);
    if (path.isEmpty()) {
        return {};
    }
    QImage image = ReadImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

QIcon LoadIconResource(const QString& name)
{
    QIcon icon;
    const QDir dir(QStringLiteral(":/icons"));
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 ||
            entry.startsWith(name + QLatin1Char('-'), Qt::CaseInsensitive)) {
            icon.addPixmap(QPixmap::fromImage(ReadImage(dir.filePath(entry), "PNG")));
        }
    }
    return icon;
}

}  // namespace quinzola
