// The toolkit's tests drive real widgets, so they need one application object for the whole run, and they
// keep what windows remember in a settings folder of their own.
#include "toolkit/themes.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ApplyTheme(Themes().front());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
