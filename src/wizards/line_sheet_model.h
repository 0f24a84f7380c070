#pragma once
// The line chart wizard's sheet without its window: the display's column layout and legend, the working
// copies that the data page's virtual columns extend, the chart being edited (a copy: Finish may replace the
// stored one) and the chart that Finish builds.

#include "conversation/answers.h"
#include "wizards/line_wizard_records.h"

#include <list>
#include <memory>

namespace linewizard {

class LineSheetModel {
public:
    LineSheetModel(const CTcpHPTPnl& display, const CTcpHPSayLegend* legend, const ChartLineDefinition* edit);

    // The working copies anew from the display's, with the virtual columns after its own columns.
    void ApplyVirtualColumns(const std::list<VirtualColumnRecord>& columns);

    const CTcpHPTPnl& Display() const { return m_display; }
    CTcpHPTPnl& Working() { return *m_working; }
    const CTcpHPTPnl& Working() const { return *m_working; }
    const CTcpHPSayLegend& WorkingLegend() const { return *m_workingLegend; }
    const ChartLineDefinition* Edited() const { return m_edit ? &*m_edit : nullptr; }
    // The caller takes the copies after Finish.
    std::unique_ptr<CTcpHPTPnl> TakeWorkingLayout() { return std::move(m_working); }
    std::unique_ptr<CTcpHPSayLegend> TakeWorkingLegend() { return std::move(m_workingLegend); }

    ChartLineDefinition built;

private:
    CTcpHPTPnl m_display;
    CTcpHPSayLegend m_legend;
    std::unique_ptr<CTcpHPTPnl> m_working;
    std::unique_ptr<CTcpHPSayLegend> m_workingLegend;
    std::optional<ChartLineDefinition> m_edit;
};

}  // namespace linewizard
