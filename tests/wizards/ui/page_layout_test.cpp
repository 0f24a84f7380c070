// Every page of the pie and bar wizards, in a light and a dark theme: the sheet fits the screen, and no
// label, check box, radio button or button gets less room than its text needs. With QORIN_WIZARD_PICTURES
// set to a folder, each page is also written there as a picture (run once more with QT_SCALE_FACTOR=2).
#include "wizards/ui/bar_sheet.h"
#include "wizards/ui/pie_sheet.h"

#include "toolkit/themes.h"

#include "wizard_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>

using namespace qorin::test;

namespace {

void CheckPages(CWizzChartSheetBase& sheet, const QString& name, const QString& theme)
{
    sheet.Start();
    sheet.show();
    for (int at = 0; at < sheet.PageCount(); ++at) {
        sheet.SetActivePage(at);
        QApplication::processEvents();
        const QSize available = QSize(1920, 1200) / sheet.devicePixelRatioF();
        EXPECT_LE(sheet.width(), available.width()) << name.toStdString() << at;
        EXPECT_LE(sheet.height(), available.height()) << name.toStdString() << at;
        for (QWidget* widget : sheet.Page(at)->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !(qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)))
                continue;
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                << name.toStdString() << " page " << at << ": " << widget->objectName().toStdString();
        }
        const QString folder = qEnvironmentVariable("QORIN_WIZARD_PICTURES");
        if (!folder.isEmpty())
            sheet.grab().save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                  .arg(folder, name, theme)
                                  .arg(at)
                                  .arg(qRound(sheet.devicePixelRatioF() * 100)));
    }
}

}  // namespace

TEST(WizardPages, EveryPageFitsItsTextsInALightAndADarkTheme)
{
    for (const char* theme : {"ID_THEME_WINDOWS_7", "ID_THEME_2013_DARK_GRAY"}) {
        ApplyTheme(*FindTheme(QString::fromLatin1(theme)));
        WizardBench bench;
        const ChartPieDefinition* pie = FindChart(bench.cfg.m_usr.charts.pie, "OPCJOBS", "Jobs per class (doughnut)");
        CWizzChartSheetPie pieSheet(bench.layout, pie, bench.Library());
        CheckPages(pieSheet, "pie", theme);
        for (int kind : {1, 0}) {
            CWizzChartSheetBar barSheet(kind, bench.layout, nullptr, bench.Library());
            CheckPages(barSheet, kind ? "vbar" : "hbar", theme);
        }
    }
    ApplyTheme(*FindTheme(QStringLiteral("ID_THEME_WINDOWS_7")));
}
