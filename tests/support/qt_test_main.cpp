// Test entry point for suites that need Qt: an application on the offscreen platform, no display needed.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    // A suite may ask for offscreen screens of its own (offscreen:configfile=...).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
