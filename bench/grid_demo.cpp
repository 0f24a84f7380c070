// A table grid over generated job runs, to look at: grid_demo [ROWS] [--theme ID_THEME_...] [--frozen N]
// [--sort] [--filter TEXT] [--dialog group|layout] [--shot file.png]
#include "table_rows.h"

#include "tables/ui/group_by_dialog.h"
#include "tables/ui/tab_grid_ctrl.h"
#include "tables/ui/table_layout_dialog.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

class DemoSource : public ResultSource, public GridOwner {
public:
    CTcpHPTPnl table;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    SharedRows rows;
    const CTcpHPTPnl* GetTPnl() const override { return &table; }
    const CTcpHPLnCmd* GetLnCmd() const override { return &commands; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const SharedRows& GetLines() const override { return rows; }
    int GetDisplayVersion() const override { return 0; }
    const ResultSource* Source() const override { return this; }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const Theme* theme = FindTheme(option("--theme"));
    ApplyTheme(theme ? *theme : Themes().front());
    const long count = args.size() > 1 && args[1].toLong() > 0 ? args[1].toLong() : 5000;

    DemoSource source;
    bench::RunRows::Describe(source.table);
    source.table.FIX_COL = option("--frozen").toInt();
    for (const auto& [number, column] : source.table.m_mapColumns)
        source.legend.m_mapLegend[number] = column.HEADER.toLower();
    bench::RunRows generator;
    for (long i = 0; i < count; ++i)
        source.rows.Append(CTcpHPResultLine::FromString(bench::RunRows::Line(generator.Next())));

    const QString dialogName = option("--dialog");
    std::unique_ptr<QDialog> dialog;
    if (dialogName == "group")
        dialog = std::make_unique<CGroupBy>(source.legend, source.table);
    else if (dialogName == "layout")
        dialog = std::make_unique<CTableLayout>(source.legend, source.table, false, nullptr, nullptr);
    if (dialog) {
        dialog->show();
        if (!option("--shot").isEmpty())
            QTimer::singleShot(300, [&] {
                dialog->grab().save(option("--shot"));
                app.quit();
            });
        return app.exec();
    }

    CTabGridCtrlVirt grid(&source);
    grid.resize(900, 520);
    grid.setWindowTitle(QStringLiteral("Job runs"));
    grid.InitAll();
    if (args.contains("--sort")) {
        grid.DoColumnHeaderClick(1);
        grid.DoColumnHeaderClick(4);
        grid.DoColumnHeaderClick(4);
    }
    if (!option("--filter").isEmpty())
        grid.FilterEdit(6)->setText(option("--filter"));
    grid.SelectRows(2, 4);
    grid.SetCurrentCell(3, 2);
    grid.show();
    const QString shot = option("--shot");
    if (!shot.isEmpty())
        QTimer::singleShot(300, [&] {
            grid.setFocus();
            grid.grab().save(shot);
            app.quit();
        });
    return app.exec();
}
