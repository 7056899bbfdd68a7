// The command line, read with Qt's parser before the window system is reached.
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "translations.h"

namespace quinzola {

namespace {

// The options QGuiApplication and QApplication take themselves: passed through, never refused.
constexpr const char* QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                          "style", "stylesheet", "display", "geometry", "name", "title"};
// These stand alone on the command line. Listed among the value options, a flag such as -sync
// would swallow the argument after it.
constexpr const char* QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

}  // namespace

// The checks run in a fixed order: parse errors first, then help, version and stray arguments. So
// "--help --bogus" ends with exit code 2 and prints no help.
int AnswerCommandLine(int argc, char** argv)
{
    if (argc <= 1) {
        return -1;  // the usual start costs nothing here
    }
    // Lives only for this call. Qt allows one application object at a time, so this one must be
    // gone before main creates its QApplication.
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quinzola"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    InstallTranslations();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Golyós táblajáték: öt vagy több egyszínű golyó egy sorban eltűnik."));
    // By default Qt's parser reads "-style" as the short options s, t, y, l and e, and would
    // refuse it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    // The value name makes the parser take the next word along: in "-style fusion", fusion belongs
    // to the option and doesn't count as a stray argument below.
    for (const char* name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // parse() only reports failure, while process() would print and exit by itself, leaving no
    // exit code to return.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "quinzola: %s\n", qPrintable(parser.errorText()));
        std::fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate("CommandLine", "Súgó: quinzola --help")));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    // The number repeats the one given to setApplicationVersion above, so the two change together.
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quinzola 2.1\n");
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "quinzola: %s\n",
                     qPrintable(QCoreApplication::translate("CommandLine", "váratlan argumentum: %1")
                                    .arg(parser.positionalArguments().constFirst())));
        std::fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate("CommandLine", "Súgó: quinzola --help")));
        return 2;
    }
    // Reached with Qt's own options only, as in "-style fusion".
    return -1;
}

}  // namespace quinzola
