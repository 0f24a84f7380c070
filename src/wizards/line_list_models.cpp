#include "wizards/line_list_models.h"

#include "foundation/format_types.h"
#include "foundation/running_number.h"
#include "wizards/column_values.h"
#include "wizards/element_list.h"
#include "wizards/line_wizard_texts.h"

#include <set>

namespace linewizard {

void ConstModel::Init(const ChartLineDefinition* chart, const ColumnDescriptor* y)
{
    m_record.lines.clear();
    m_selected = 0;
    if (!chart || !chart->constants)
        return;
    for (const ChartLineDefinition::_ELEMENT& line : chart->constants->lines)
        m_record.lines.push_back({line.value, line.legend, line.type, line.color, line.thickness, NextRunningNumber()});
    m_format = y ? y->FORMAT : 0;
}

void ConstModel::OnSetActive(const ColumnDescriptor* y)
{
    const int format = y ? y->FORMAT : 0;
    if (format != m_format) {
        m_record.lines.clear();
        m_selected = 0;
    }
    m_format = format;
    Select(m_selected);
}

void ConstModel::Select(int id)
{
    const int row = RowOf(m_record.lines, id);
    m_selected = row < 0 ? 0 : id;
    if (row < 0)
        return;
    const ConstLine& line = m_record.lines[size_t(row)];
    value = line.value;
    legend = line.legend;
    color = line.color;
    lineType = line.lntype >= 1 && line.lntype <= 4 ? line.lntype : 0;
    thickness = line.thickness >= 1 && line.thickness <= 9 ? line.thickness - 1 : -1;
}

std::optional<Fault> ConstModel::Read(
    const ColumnDescriptor* y, int numFormatY, const LinePath& path, bool update, ConstLine& line) const
{
    QString typedValue = value.trimmed();
    const QString typedLegend = legend.trimmed();
    if (typedValue.isEmpty())
        return Refuse(544, kValue);
    if (typedLegend.isEmpty())
        return Refuse(534, kLegend);
    if (lineType == 0)
        return Refuse(535, kLineType);
    if (!color)
        return Refuse(537, kColor);
    if (thickness < 0)
        return Refuse(539, kThickness);
    int type = y ? y->TYPE : 0, format = y ? y->FORMAT : 0;
    if (numFormatY == 4 || numFormatY == 5) {
        type = 9;
        format = numFormatY == 4 ? 7 : 8;
    }
    if (!CheckColumnValue(typedValue, type, format))
        return Refuse(Text(545) + QLatin1Char(' ') + CQoTools::GetFormatName(format, true), kValue);
    line = {typedValue, typedLegend, lineType, *color, thickness + 1, 0};
    auto sameLegend = [&typedLegend](
                          const QString& other) { return other.compare(typedLegend, Qt::CaseInsensitive) == 0; };
    if (path.single && sameLegend(path.single->legend))
        return Refuse(549, kLegend);
    if (path.multi)
        for (const CurveEntry& curve : path.multi->curves)
            if (sameLegend(curve.legend))
                return Refuse(549, kLegend);
    for (const ConstLine& other : m_record.lines) {
        if (update && other.id == m_selected)
            continue;
        if (other.value.compare(typedValue, Qt::CaseInsensitive) == 0 || sameLegend(other.legend))
            return Refuse(548, kValue);
    }
    return std::nullopt;
}

std::optional<Fault> ConstModel::Add(const ColumnDescriptor* y, int numFormatY, const LinePath& path)
{
    ConstLine line;
    if (auto fault = Read(y, numFormatY, path, false, line))
        return fault;
    Append(line);
    return std::nullopt;
}

std::optional<Fault> ConstModel::Update(const ColumnDescriptor* y, int numFormatY, const LinePath& path)
{
    if (RowOf(m_record.lines, m_selected) < 0)
        return std::nullopt;
    ConstLine line;
    if (auto fault = Read(y, numFormatY, path, true, line))
        return fault;
    Replace(m_selected, line);
    return std::nullopt;
}

int ConstModel::Append(ConstLine line) { return wizard_list::Append(m_record.lines, std::move(line)); }

void ConstModel::Replace(int id, ConstLine line) { wizard_list::Replace(m_record.lines, id, std::move(line)); }

void ConstModel::Delete()
{
    const int row = RowOf(m_record.lines, m_selected);
    if (row >= 0)
        m_record.lines.erase(m_record.lines.begin() + row);
    m_selected = 0;
}

void IntersectionModel::Init(const ChartLineDefinition* chart)
{
    m_record.areas.clear();
    m_selected = 0;
    if (!chart || !chart->intersection)
        return;
    for (const ChartLineDefinition::_ELEMENT& area : chart->intersection->areas)
        m_record.areas.push_back({area.value, area.legend, area.type, area.color, area.thickness, NextRunningNumber()});
}

void IntersectionModel::OnSetActive(const LinePath& path)
{
    curves = BoundingLines(path);
    curveA = curveB = -1;
    const std::set<QString> available(curves.begin(), curves.end());
    std::erase_if(m_record.areas,
        [&available](const Area& area) { return !available.count(area.a) || !available.count(area.b); });
    Select(m_selected);
}

void IntersectionModel::Select(int id)
{
    const int row = RowOf(m_record.areas, id);
    m_selected = row < 0 ? 0 : id;
    if (row < 0)
        return;
    const Area& area = m_record.areas[size_t(row)];
    auto find = [this](const QString& name) {
        for (size_t i = 0; i < curves.size(); ++i)
            if (curves[i] == name)
                return int(i);
        return -1;
    };
    curveA = find(area.a);
    curveB = find(area.b);
    fillColor = area.color;
    region = area.region == 1 ? 0 : 1;
    opacity = area.opacity >= 10 && area.opacity <= 100 ? area.opacity / 10 * 10 : 0;
}

std::optional<Fault> IntersectionModel::Read(bool update, Area& area) const
{
    if (curveA < 0)
        return Refuse(555, kCurveA);
    if (curveB < 0)
        return Refuse(556, kCurveB);
    if (region < 0)
        return Refuse(557, kRegion);
    if (!fillColor)
        return Refuse(558, kFillColor);
    if (opacity <= 0)
        return Refuse(592, kOpacity);
    if (curveA == curveB)
        return Refuse(559, kCurveA);
    area = {curves[size_t(curveA)], curves[size_t(curveB)], region == 0 ? 1 : 2, *fillColor, opacity, 0};
    for (const Area& other : m_record.areas) {
        if (update && other.id == m_selected)
            continue;
        if (other.a == area.a && other.b == area.b && other.region == area.region)
            return Refuse(560, kCurveA);
    }
    return std::nullopt;
}

std::optional<Fault> IntersectionModel::Add()
{
    Area area;
    if (auto fault = Read(false, area))
        return fault;
    Append(area);
    return std::nullopt;
}

std::optional<Fault> IntersectionModel::Update()
{
    if (RowOf(m_record.areas, m_selected) < 0)
        return std::nullopt;
    Area area;
    if (auto fault = Read(true, area))
        return fault;
    Replace(m_selected, area);
    return std::nullopt;
}

int IntersectionModel::Append(Area area) { return wizard_list::Append(m_record.areas, std::move(area)); }

void IntersectionModel::Replace(int id, Area area) { wizard_list::Replace(m_record.areas, id, std::move(area)); }

void IntersectionModel::Delete()
{
    const int row = RowOf(m_record.areas, m_selected);
    if (row >= 0)
        m_record.areas.erase(m_record.areas.begin() + row);
    m_selected = 0;
}

}  // namespace linewizard
