#pragma once
// The wizards' test bench: a configuration writing its settings file to a folder of the test's own, holding
// the sample site's charts, the column layout of the job overview, and hands on the sheet's controls.

#include "wizards/chart_store.h"
#include "wizards/ui/wizard_sheet.h"

#include "config/cfg.h"
#include "config/chart_settings.h"
#include "foundation/xml.h"

#include "site_charts.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qorin::test {

inline CTcpHPTPnl JobOverview()
{
    CTcpHPTPnl layout;
    layout.DSPL_NAME = "OPCJOBS";
    layout.HEADER = "Batch - Jobs - Job overview";
    layout.AddColumn("JOBNAME", 1, 8, 0, 4, 8, 1);
    layout.AddColumn("APPLICATION", 9, 3, 0, 4, 3, 1);
    layout.AddColumn("OWNER", 12, 8, 0, 4, 8, 1);
    layout.AddColumn("CLASS", 20, 1, 0, 4, 1, 1);
    layout.AddColumn("PRIORITY", 21, 4, 0, 1, 4, 2);
    layout.AddColumn("PLAN_START", 25, 6, 0, 9, 8, 8);
    layout.AddColumn("AVG_SECONDS", 31, 6, 0, 2, 6, 2);
    layout.AddColumn("CREATED", 37, 8, 0, 8, 10, 5);
    layout.AddColumn("AVG_RUN", 45, 6, 0, 9, 8, 8);
    return layout;
}

struct WizardBench {
    WizardBench()
    {
        const QString folder = QString::fromStdString(dir.path()) + QLatin1Char('/');
        cfg.Init({folder, folder, folder, folder});
        CXmlDoc settings;
        EXPECT_TRUE(settings.Parse("<settings>\n" + standin::SampleChartSettings() + "</settings>"));
        cfg::ReadChartSections(*settings.GetRoot(), cfg.m_usr.charts);
        EXPECT_TRUE(cfg.SaveUserXml());
    }
    WizardLibrary Library()
    {
        return {&cfg.m_usr.charts, [this] {
                    ++saves;
                    cfg.SaveUserXml();
                }};
    }
    QByteArray File() const
    {
        QFile file(cfg.m_userFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The charts the settings file holds now, as a restart reads them.
    ChartLibrary Saved() const
    {
        CXmlDoc doc;
        ChartLibrary charts;
        if (doc.Load(cfg.m_userFile) && doc.GetRoot())
            cfg::ReadChartSections(*doc.GetRoot(), charts);
        return charts;
    }
    TempDir dir;
    CCfg cfg;
    CTcpHPTPnl layout = JobOverview();
    int saves = 0;
};

template <class W = QWidget> W* Find(QWidget* page, int id)
{
    W* widget = page->findChild<W*>(QString::number(id));
    EXPECT_TRUE(widget) << id;
    return widget;
}

inline void Choose(QWidget* page, int id, const QString& text)
{
    auto* combo = Find<QComboBox>(page, id);
    const int at = combo->findText(text);
    EXPECT_GE(at, 0) << text.toStdString();
    combo->setCurrentIndex(at);
    emit combo->activated(at);
}

inline void Type(QWidget* page, int id, const QString& text) { Find<QLineEdit>(page, id)->setText(text); }

inline void Press(QWidget* page, int id) { QTest::mouseClick(Find<QPushButton>(page, id), Qt::LeftButton); }

inline void Press(CWizzChartSheetBase& sheet, CWizzChartSheetBase::ButtonId id)
{
    QTest::mouseClick(sheet.Button(id), Qt::LeftButton);
}

// Next until the final page, then Finish; false when a page stayed.
inline bool NextAndFinish(CWizzChartSheetBase& sheet)
{
    sheet.Start();
    sheet.show();
    for (int step = 0; step < 9 && sheet.isVisible(); ++step) {
        const int before = sheet.ActiveIndex();
        const bool final = sheet.Button(CWizzChartSheetBase::ID_WIZFINISH)->isVisible();
        Press(sheet, final ? CWizzChartSheetBase::ID_WIZFINISH : CWizzChartSheetBase::ID_WIZNEXT);
        if (sheet.isVisible() && sheet.ActiveIndex() == before)
            return false;
    }
    return sheet.result() == kWizardFinished;
}

}  // namespace qorin::test
