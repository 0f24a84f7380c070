#include "wizards/line_sheet_model.h"

#include "charts/virtual_columns.h"

namespace linewizard {

LineSheetModel::LineSheetModel(
    const CTcpHPTPnl& display, const CTcpHPSayLegend* legend, const ChartLineDefinition* edit)
    : m_display(display),
      m_legend(legend ? *legend : CTcpHPSayLegend()),
      m_working(std::make_unique<CTcpHPTPnl>(display)),
      m_workingLegend(std::make_unique<CTcpHPSayLegend>(m_legend))
{
    if (edit)
        m_edit.emplace(*edit);
}

void LineSheetModel::ApplyVirtualColumns(const std::list<VirtualColumnRecord>& columns)
{
    m_working = std::make_unique<CTcpHPTPnl>(m_display);
    m_workingLegend = std::make_unique<CTcpHPSayLegend>(m_legend);
    std::list<VirtualColumnRecord> placed = columns;
    SharedRows noRows;
    charts::AddVirtualColumns(*m_working, m_workingLegend.get(), noRows, placed);
}

}  // namespace linewizard
