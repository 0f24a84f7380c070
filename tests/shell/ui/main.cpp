// The main window's tests drive real widgets, so they need one application object for the whole run.
#include "toolkit/themes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Remembered values go to a folder of this run, never to the user's settings.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ApplyTheme(Themes().front());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
