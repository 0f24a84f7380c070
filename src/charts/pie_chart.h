#pragma once
// A pie or doughnut of a result: one segment per segment value (or configured pattern), each the sum of its
// rows' values or their count, labelled with its number, name, value and share as the definition asks.

#include "charts/chart_base.h"
#include "config/chart_records.h"

#include <map>

class CPieChart : public charts::ChartBase {
public:
    using SegmentSums = std::map<QString, double>;

    CPieChart(const ResultSource* source, const ChartPieDefinition* definition)
        : ChartBase(source), m_definition(definition)
    {
    }
    const ChartPieDefinition* Definition() const { return m_definition; }
    bool BuildChart() override;
    bool AddData(SegmentSums& sums);

    // Content flags of labels and legend entries.
    enum Content { Description = 2, Value = 4, Percentage = 8, Index = 0x400 };
    // The text of point `index` for these flags: "3: name, 36:00:00, 12.5%" and the like.
    static QString LabelText(int index, const QString& name, double value, double percent, int content, int format);

private:
    const ChartPieDefinition* m_definition;
};
