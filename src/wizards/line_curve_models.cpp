#include "wizards/line_curve_models.h"

#include "foundation/format_types.h"
#include "foundation/running_number.h"
#include "wizards/column_values.h"
#include "wizards/element_list.h"
#include "wizards/line_wizard_texts.h"

#include <utility>

namespace linewizard {

void SingleCurveModel::Init(const ChartLineDefinition* chart)
{
    panel = CurvePanel();
    legend.clear();
    if (!chart || !chart->single_curve)
        return;
    const ChartLineDefinition::_PAGE_SINGLE_CURVE& s = *chart->single_curve;
    legend = s.legend;
    panel.Load({s.lntype, s.lnstyle, s.mark_type, s.lncolor, s.mark_color, s.thickness, s.mark_size}, false);
}

std::optional<Fault> SingleCurveModel::Apply(SingleCurveRecord& record) const
{
    const QString trimmed = legend.trimmed();
    if (trimmed.isEmpty())
        return Refuse(534, CurvePanel::kLegend);
    if (auto fault = panel.Check(false))
        return fault;
    record.legend = trimmed;
    record.attributes = panel.Attributes(false);
    return std::nullopt;
}

void MultiCurveModel::Init(const ChartLineDefinition* chart, const ColumnDescriptor* grouping)
{
    panel = CurvePanel();
    m_record.curves.clear();
    m_selected = 0;
    if (!chart || !chart->multi_curve)
        return;
    for (const ChartLineDefinition::_CURVE& c : chart->multi_curve->curves)
        m_record.curves.push_back(
            {c.value, c.legend, {c.lntype, c.lnstyle, c.mark_type, c.lncolor, c.mark_color, c.thickness, c.mark_size},
                NextRunningNumber()});
    m_format = grouping ? grouping->FORMAT : 0;
}

void MultiCurveModel::OnSetActive(const ColumnDescriptor* grouping)
{
    const int format = grouping ? grouping->FORMAT : 0;
    if (format != m_format) {
        m_record.curves.clear();
        m_selected = 0;
    }
    m_format = format;
    Select(m_selected);
}

int MultiCurveModel::SelectedRow() const
{
    for (size_t i = 0; i < m_record.curves.size(); ++i)
        if (m_record.curves[i].id == m_selected)
            return int(i);
    return -1;
}

bool MultiCurveModel::CanMoveDown() const
{
    const int row = SelectedRow();
    return row >= 0 && row + 1 < int(m_record.curves.size());
}

void MultiCurveModel::Select(int id)
{
    m_selected = id;
    const int row = SelectedRow();
    if (row < 0) {
        m_selected = 0;
        if (!panel.markersEnabled) {
            panel.ShowMarkers(true);
            panel.markSize = 2;
        }
        return;
    }
    const CurveEntry& curve = m_record.curves[size_t(row)];
    value = curve.value;
    legend = curve.legend;
    panel.Load(curve.attributes, true);
}

std::optional<Fault> MultiCurveModel::ReadCurve(const ColumnDescriptor* grouping, bool update, CurveEntry& curve) const
{
    QString typedValue = value.trimmed();
    const QString typedLegend = legend.trimmed();
    if (typedValue.isEmpty() != typedLegend.isEmpty())
        return Refuse(705);
    if (auto fault = panel.Check(true))
        return fault;
    if (!typedValue.isEmpty() && grouping) {
        QString normalised = typedValue;
        if (!CheckColumnValue(normalised, grouping->TYPE, grouping->FORMAT))
            return Refuse(
                Text(550) + QLatin1Char(' ') + CQoTools::GetFormatName(grouping->FORMAT, true), CurvePanel::kValue);
    }
    curve = {typedValue, typedLegend, panel.Attributes(true), 0};
    if (!typedValue.isEmpty())
        for (const CurveEntry& other : m_record.curves) {
            if (update && other.id == m_selected)
                continue;
            if (other.value.compare(typedValue, Qt::CaseInsensitive) == 0 ||
                other.legend.compare(typedLegend, Qt::CaseInsensitive) == 0)
                return Refuse(548, CurvePanel::kValue);
        }
    return std::nullopt;
}

std::optional<Fault> MultiCurveModel::Add(const ColumnDescriptor* grouping)
{
    CurveEntry curve;
    if (auto fault = ReadCurve(grouping, false, curve))
        return fault;
    Append(curve);
    return std::nullopt;
}

std::optional<Fault> MultiCurveModel::Update(const ColumnDescriptor* grouping)
{
    if (SelectedRow() < 0)
        return std::nullopt;
    CurveEntry curve;
    if (auto fault = ReadCurve(grouping, true, curve))
        return fault;
    Replace(m_selected, curve);
    return std::nullopt;
}

int MultiCurveModel::Append(CurveEntry curve) { return wizard_list::Append(m_record.curves, std::move(curve)); }

void MultiCurveModel::Replace(int id, CurveEntry curve) { wizard_list::Replace(m_record.curves, id, std::move(curve)); }

void MultiCurveModel::Swap(int first, int second) { wizard_list::SwapAt(m_record.curves, first, second); }

void MultiCurveModel::Delete()
{
    const int row = SelectedRow();
    if (row >= 0)
        m_record.curves.erase(m_record.curves.begin() + row);
    m_selected = 0;
}

void MultiCurveModel::Move(int step)
{
    const int row = SelectedRow();
    if (row >= 0)
        Swap(row, row + step);
}

std::optional<Fault> MultiCurveModel::Apply() const
{
    if (m_record.curves.empty())
        return Refuse(622);
    bool withValue = false, without = false;
    for (const CurveEntry& curve : m_record.curves)
        (curve.value.isEmpty() ? without : withValue) = true;
    if (withValue && without)
        return Refuse(704);
    return std::nullopt;
}

}  // namespace linewizard
