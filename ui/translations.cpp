// Choosing and installing the translators.
#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace quinzola {

namespace {

// The static is built at the first call, and from then on installing and removing work on the same
// object.
QTranslator& GameTranslator()
{
    static QTranslator translator;
    return translator;
}

QTranslator& QtTranslator()
{
    static QTranslator translator;
    return translator;
}

}  // namespace

QString InstallTranslations(const QLocale& locale)
{
    // A translator left from an earlier call would stay installed when this one ends with none.
    RemoveTranslations();
    for (const QString& language : locale.uiLanguages()) {
        // "hu-HU" becomes the name "hu_HU", and the part before the underscore, "hu", is the code.
        const QString code = QLocale(language).name().section(QLatin1Char('_'), 0, 0);
        if (language == QLatin1String("C") || code == QLatin1String("C")) {
            return {};
        }
        const QString qtFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + code;
        if (code == QLatin1String("hu")) {
            if (QtTranslator().load(qtFile)) {
                QCoreApplication::installTranslator(&QtTranslator());
            }
            return {};
        }
        // A language without a game translation is passed over before Qt's texts are touched, so
        // the two never follow different languages.
        if (GameTranslator().load(QStringLiteral(":/i18n/quinzola_") + code)) {
            QCoreApplication::installTranslator(&GameTranslator());
            if (QtTranslator().load(qtFile)) {
                QCoreApplication::installTranslator(&QtTranslator());
            }
            return code;
        }
    }
    return {};
}

void RemoveTranslations()
{
    QCoreApplication::removeTranslator(&GameTranslator());
    QCoreApplication::removeTranslator(&QtTranslator());
}

}  // namespace quinzola
