#include "charts/pie_chart.h"
#include "charts/chart_texts.h"
#include "charts/chart_values.h"
#include "charts/chart_zoom.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>
#include <optional>

namespace {

constexpr size_t kSegmentLimit = 21;  // more automatic segments are merged
constexpr size_t kSegmentsKept = 20;

int Flags(bool index, bool description, bool value, bool percent)
{
    return (index ? CPieChart::Index : 0) | (description ? CPieChart::Description : 0) |
        (value ? CPieChart::Value : 0) | (percent ? CPieChart::Percentage : 0);
}

}  // namespace

QString CPieChart::LabelText(int index, const QString& name, double value, double percent, int content, int format)
{
    QString text;
    bool written = false;
    const QString separator = QStringLiteral(", ");
    if (content & Index) {
        text += QString::number(index + 1);
        if (content != Index)
            text += QStringLiteral(": ");
    }
    if (content & Description) {
        const QString shown = name.isEmpty() ? QString::number(index + 1) : name;
        text += shown;
        written = true;
    }
    if (content & Value) {
        if (written)
            text += separator;
        if (format == 7 || format == 8 || format == 9)
            text += charts::SumText(format, value);
        else
            text += QString::number(value, 'G', 9);
        written = true;
    }
    if (content & Percentage) {
        if (written)
            text += separator;
        text += percent <= 0 ? QStringLiteral("0%") : QString::number(percent, 'f', 1) + QLatin1Char('%');
    }
    return text;
}

bool CPieChart::AddData(SegmentSums& sums)
{
    const CTcpHPTPnl* table = GetTablePanel();
    const SharedRows* rows = GetResultLines();
    if (!table || !rows)
        return false;
    const auto& page = *m_definition->data;
    const ColumnDescriptor* sumColumn = nullptr;
    if (!charts::OptionalColumn(*table, page.sum, "Sum-column not found in TPNL", sumColumn))
        return false;
    const ColumnDescriptor* segmentColumn = charts::FindColumn(*table, page.segment, true);
    if (!segmentColumn) {
        QO_TRACE(QStringLiteral("Segment-column not found in TPNL"));
        return false;
    }
    std::optional<charts::ColumnReader> sum;
    if (sumColumn)
        sum.emplace(*sumColumn);
    charts::ColumnReader segment(*segmentColumn);
    const bool manual = page.assignment == 2;
    for (size_t i = 0; i < rows->size(); ++i) {
        const std::string_view row = rows->Row(i);
        const CRecordData::CField* field = segment.Read(row);
        if (!field) {
            QO_TRACE(QStringLiteral("failed to get the segment record data"));
            return false;
        }
        QString name = field->GetText();
        if (manual) {
            if (!m_definition->segment)
                continue;
            const auto& list = m_definition->segment->segments;
            auto found = std::find_if(
                list.begin(), list.end(), [&](const auto& s) { return CQoTools::MatchWildcard(s.value, name); });
            if (found == list.end())
                continue;
            name = found->legend;
        }
        double value = 0;
        if (!charts::RowValue(sum ? &*sum : nullptr, row, value)) {
            QO_TRACE(QStringLiteral("failed to get the sum record data"));
            return false;
        }
        sums[name] += value;
    }
    if (page.assignment == 1 && sums.size() > kSegmentLimit) {
        charts::KeepBiggest<QString, double>(
            sums, kSegmentsKept, ChartText::OtherSegments(), [](double v) { return v; },
            [](double& into, double from) { into += from; });
        CQoTools::InfoMessageBox(ChartText::TooManySegments().arg(kSegmentsKept));
    }
    return true;
}

bool CPieChart::BuildChart()
{
    if (!m_definition || !m_definition->data || !m_definition->options) {
        QO_TRACE(QStringLiteral("failed to build the pie chart - the definition lacks its data or options"));
        return false;
    }
    const auto& options = *m_definition->options;
    const CTcpHPTPnl* table = GetTablePanel();
    if (!table)
        return false;
    const ColumnDescriptor* sumColumn =
        m_definition->data->sum.isEmpty() ? nullptr : charts::FindColumn(*table, m_definition->data->sum, true);
    const int format = sumColumn ? sumColumn->FORMAT : 0;
    SegmentSums sums;
    if (!AddData(sums)) {
        QO_TRACE(QStringLiteral("failed to build the pie chart - to add the data"));
        return false;
    }
    plotkit::Chart chart;
    chart.kind = plotkit::ChartKind::Pie;
    chart.title = options.title;
    chart.threeD = options.style3d != 0;
    chart.rotateX = charts::kDefaultPieTilt;
    chart.rotateY = 0;
    chart.doughnut = options.doughnut != 0;
    chart.fontSize = options.fontsize;
    const int labels =
        Flags(options.label_index, options.label_description, options.label_value, options.label_percent);
    const int legend =
        Flags(options.legend_index, options.legend_description, options.legend_value, options.legend_percent);
    chart.legend = plotkit::LegendPos::Hidden;
    if (legend != 0 && options.legend >= 2 && options.legend <= 6)
        charts::ApplyLegendPosition(chart, options.legend);
    plotkit::Series pie;
    double total = 0;
    for (const auto& [name, value] : sums)
        total += std::max(0.0, value);
    int index = 0;
    for (const auto& [name, value] : sums) {
        const QString shown = name.isEmpty() ? ChartText::Empty() : name;
        const double percent = total > 0 ? std::max(0.0, value) / total * 100 : 0;
        chart.categories.push_back(shown);
        pie.y.push_back(value);
        pie.labels.push_back(labels ? LabelText(index, shown, value, percent, labels, format) : QString());
        pie.legendTexts.push_back(LabelText(index, shown, value, percent, legend ? legend : Description, format));
        pie.pointColors.emplace_back();
        pie.explosion.push_back(0);
        ++index;
    }
    if (m_definition->segment)
        for (const auto& segment : m_definition->segment->segments) {
            const qsizetype at =
                chart.categories.indexOf(segment.legend.isEmpty() ? ChartText::Empty() : segment.legend);
            if (at < 0)
                continue;
            if (segment.color != -2)
                pie.pointColors[size_t(at)] = charts::ColorOf(segment.color);
            if (segment.explosion > 0)
                pie.explosion[size_t(at)] = segment.explosion;
        }
    chart.dataLabels = labels != 0;
    if (!pie.y.empty())
        chart.series.push_back(pie);
    m_chart = std::move(chart);
    QO_TRACE(QStringLiteral("pie chart created successfully"));
    return true;
}
