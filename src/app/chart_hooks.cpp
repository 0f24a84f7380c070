#include "app/chart_hooks.h"

#include "charts/ui/chart_explorer.h"
#include "charts/ui/chart_library_dialog.h"
#include "config/cfg.h"
#include "shell/ui/main_frame.h"
#include "wizards/ui/chart_wizards.h"
#include "wizards/ui/line_sheet.h"

void SetChartHooks(ShellHooks& hooks, CCfg& cfg)
{
    chart_wizards::SetLineWizard(linewizard::RunLineWizard);
    auto library = [&cfg]() -> WizardLibrary { return {&cfg.m_usr.charts, [&cfg] { cfg.SaveUserXml(); }}; };
    hooks.charts = [&cfg]() -> const ChartLibrary* { return &cfg.m_usr.charts; };
    hooks.chartLibrary = [&cfg, library](QWidget* parent, const CTcpHPTPnl& table,
                             const CTcpHPSayLegend* legend) -> std::optional<documents::ChartChoice> {
        CChartLibrary dialog(cfg, table.DSPL_NAME, table.HEADER, parent);
        std::optional<BuiltChart::Display> modified;
        dialog.SetEdit(
            [&](const ChartExchange::ChartRow& row) -> std::optional<QString> {
                const std::optional<BuiltChart> built =
                    chart_wizards::EditChart(&dialog, row.kind, row.name, table, legend, library());
                if (!built)
                    return std::nullopt;
                modified = built->modifiedDisplay;
                return chart_wizards::NameOf(*built);
            },
            chart_wizards::HasWizard);
        if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
            return std::nullopt;
        return documents::ChartChoice {dialog.Chosen()->kind, dialog.Chosen()->name, modified};
    };
    hooks.chooseChart =
        [](QWidget* parent, const QString&,
            const std::vector<documents::ChartChoice>& choices) -> std::optional<documents::ChartChoice> {
        std::vector<ChartExchange::ChartRow> rows;
        for (const documents::ChartChoice& choice : choices)
            rows.push_back({choice.chartKind, choice.name});
        CChartSelect select(rows, parent);
        if (select.exec() != QDialog::Accepted)
            return std::nullopt;
        // Kind 0, the table, opens no chart.
        return documents::ChartChoice {select.Chosen().kind, select.Chosen().name};
    };
    hooks.chartExplorer = [&cfg](QWidget* parent) {
        CChartExplorer explorer(cfg, parent);
        explorer.exec();
    };
    hooks.newChart = [library](QWidget* parent, int item, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend) {
        return chart_wizards::NewChart(parent, item, table, legend, library());
    };
}
