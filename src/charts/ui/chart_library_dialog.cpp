#include "charts/ui/chart_library_dialog.h"

#include "config/cfg.h"

#include "foundation/xml.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

bool ImportCharts(CCfg& cfg, QWidget* parent, const std::function<void()>& refill)
{
    const std::optional<ImportReport> imported = ChartExchange::ImportChosenFile(cfg.m_usr.charts);
    if (!imported)
        return false;
    if (!imported->imported.empty())
        refill();
    CChartLibraryImportMsg report(imported->imported, parent, imported->leftOut);
    report.exec();
    if (imported->imported.empty())
        return false;
    cfg.SaveUserXml();
    return true;
}

CChartLibrary::CChartLibrary(CCfg& cfg, QString display, QString displayName, QWidget* parent)
    : QDialog(parent), m_cfg(cfg), m_display(std::move(display)), m_displayName(std::move(displayName))
{
    setWindowTitle(QStringLiteral("The chart library"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new ChartRowGrid(this);
    layout->addWidget(m_grid);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_edit = buttons->addButton(QStringLiteral("Edit"), QDialogButtonBox::ActionRole);
    m_delete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    QPushButton* import = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::ActionRole);
    m_export = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CChartLibrary::OnOK);
    connect(m_edit, &QPushButton::clicked, this, &CChartLibrary::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CChartLibrary::OnDelete);
    connect(import, &QPushButton::clicked, this, &CChartLibrary::OnImport);
    connect(m_export, &QPushButton::clicked, this, &CChartLibrary::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &ChartRowGrid::chosen, this, &CChartLibrary::ChooseRow);
    connect(m_grid, &QTreeWidget::itemSelectionChanged, this, &CChartLibrary::UpdateButtons);
    connect(m_grid, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    FillGrid();
    InstallChartHelp(this);
    UpdateButtons();
    m_grid->setFocus();
}

void CChartLibrary::SetEdit(EditChart edit, std::function<bool(int chartKind)> editable)
{
    m_editChart = std::move(edit);
    m_editable = std::move(editable);
    UpdateButtons();
}

void CChartLibrary::FillGrid() { m_grid->Fill(ChartExchange::ChartsOf(m_cfg.m_usr.charts, m_display)); }

void CChartLibrary::UpdateButtons()
{
    const bool selected = !m_grid->selectedItems().isEmpty();
    m_ok->setEnabled(selected);
    const std::optional<ChartExchange::ChartRow> current = m_grid->Current();
    m_edit->setEnabled(selected && m_editChart && (!m_editable || (current && m_editable(current->kind))));
    m_delete->setEnabled(selected);
    m_export->setEnabled(selected);
}

void CChartLibrary::ChooseRow(const ChartExchange::ChartRow& row)
{
    m_chosen = row;
    accept();
}

void CChartLibrary::OnOK()
{
    if (const std::optional<ChartExchange::ChartRow> row = m_grid->Current())
        ChooseRow(*row);
}

void CChartLibrary::OnEdit()
{
    const std::optional<ChartExchange::ChartRow> row = m_grid->Current();
    if (!row || !m_editChart)
        return;
    // The edited chart is drawn at once, under the name the wizard stored it.
    if (const std::optional<QString> name = m_editChart(*row))
        ChooseRow({row->kind, *name});
    else
        reject();
}

void CChartLibrary::OnDelete()
{
    // The current row only, even when several are selected; no question asked.
    QTreeWidgetItem* item = m_grid->currentItem();
    if (!item)
        return;
    const ChartExchange::ChartRow row = ChartRowGrid::RowOf(*item);
    ChartExchange::DeleteChart(m_cfg.m_usr.charts, row.kind, m_display, row.name);
    delete item;
    m_cfg.SaveUserXml();
    UpdateButtons();
}

void CChartLibrary::OnExport()
{
    auto root = ChartExchange::NewRoot();
    CXmlSection& display = ChartExchange::AddDisplay(*root, m_display, m_displayName);
    for (const ChartExchange::ChartRow& row : m_grid->Selected())
        ChartExchange::ExportChart(display, m_cfg.m_usr.charts, row.kind, m_display, row.name);
    ChartExchange::ExportToChosenFile(*root);
}

void CChartLibrary::OnImport()
{
    // The buttons keep their state.
    ImportCharts(m_cfg, this, [this] { FillGrid(); });
}
