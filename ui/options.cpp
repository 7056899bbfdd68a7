// The options file, through QSettings in its INI form.
#include "options.h"

#include <QSettings>
#include <QStandardPaths>

namespace quinzola {

namespace {

constexpr auto Symbols = "Options/Symbols";
constexpr auto FastMoves = "Options/FastMoves";
constexpr auto Reachable = "Options/ReachableCells";
constexpr auto ScaleWithWindow = "Options/ScaleWithWindow";
constexpr auto CellNames = "Options/CellNames";

}  // namespace

QString DefaultOptionsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quinzola/quinzola.conf");
}

Options LoadOptions(const QString& file)
{
    QSettings settings(file, QSettings::IniFormat);
    // Only the two words the game writes count; anything else is the default.
    const auto on = [&settings](const char* key) {
        return settings.value(QLatin1String(key)).toString() == QLatin1String("true");
    };
    Options options;
    options.symbols = on(Symbols);
    options.fastMoves = on(FastMoves);
    options.reachable = on(Reachable);
    options.scaleWithWindow = on(ScaleWithWindow);
    options.cellNames = on(CellNames);
    // A file that could not be read whole is not half believed.
    return settings.status() == QSettings::NoError ? options : Options();
}

bool SaveOptions(const QString& file, const Options& options)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QLatin1String(Symbols), options.symbols);
    settings.setValue(QLatin1String(FastMoves), options.fastMoves);
    settings.setValue(QLatin1String(Reachable), options.reachable);
    settings.setValue(QLatin1String(ScaleWithWindow), options.scaleWithWindow);
    settings.setValue(QLatin1String(CellNames), options.cellNames);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace quinzola
