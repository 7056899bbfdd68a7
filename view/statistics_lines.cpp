// The statistics lines, in the translation context of the scene.
#include "statistics_lines.h"

#include <QCoreApplication>

#include "cp1250_text.h"
#include "number_text.h"

namespace quinzola {

std::array<QString, 5> StatisticsLines(const ProfileStatsRecord& stats)
{
    // Played is signed here, unlike in the data box.
    return {
        QCoreApplication::translate("BoardView", "Név: ") + FromCp1250(TextOf(stats.Name)),
        QCoreApplication::translate("BoardView", "Összes szerzett pont: ") + QString::number(stats.Points),
        QCoreApplication::translate("BoardView", "Pontátlag:") +
            QString::fromStdString(AverageText(static_cast<double>(stats.Points), static_cast<double>(stats.Played))),
        QCoreApplication::translate("BoardView", "Egyéni rekord: ") + QString::number(stats.PersonalRecord),
        QCoreApplication::translate("BoardView", "Lejátszott játékok száma: ") + QString::number(stats.Played),
    };
}

}  // namespace quinzola
