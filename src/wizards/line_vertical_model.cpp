#include "wizards/line_vertical_model.h"

#include "foundation/running_number.h"
#include "wizards/element_list.h"
#include "wizards/line_list_models.h"

namespace linewizard {

void VerticalModel::Init(const ChartLineDefinition* chart, const XAxis& axis, const PageLocale& locale)
{
    m_axis = axis;
    m_locale = locale;
    m_record.objects.clear();
    m_selected = 0;
    type = 0;
    if (chart && chart->vertical)
        for (const ChartLineDefinition::_VERTICAL& v : chart->vertical->objects) {
            VerticalObject object;
            object.type = v.type;
            object.color = v.color;
            object.position = v.position;
            object.frequency = v.frequency;
            object.format = v.format;
            object.num_format = v.num_format;
            object.id = NextRunningNumber();
            if (v.type == 1) {
                object.lntype = v.lntype;
                object.thickness = v.thickness;
            } else {
                object.width = v.width;
                object.opacity = v.opacity;
                object.zero = v.zero;
            }
            m_record.objects.push_back(object);
        }
    OnTypeChanged();
}

void VerticalModel::OnSetActive(const XAxis& axis)
{
    if (axis.format != m_axis.format || axis.numFormat != m_axis.numFormat) {
        m_record.objects.clear();
        m_selected = 0;
    }
    m_axis = axis;
    Select(m_selected);
}

void VerticalModel::OnTypeChanged()
{
    if (type != 0) {
        linePosition.clear();
        lineFrequency.clear();
        thickness = -1;
        lineColor.reset();
        lineType = 0;
    }
    if (type != 1) {
        bandPosition.clear();
        bandFrequency.clear();
        width.clear();
        bandColor.reset();
        opacity = 0;
        zero = false;
    }
}

QString VerticalModel::PositionText(const VerticalObject& object) const
{
    return PositionToText(object.position, m_axis, m_locale);
}

QString VerticalModel::FrequencyText(const VerticalObject& object) const
{
    return IntervalToText(object.frequency, m_axis, m_locale);
}

void VerticalModel::Select(int id)
{
    const int row = RowOf(m_record.objects, id);
    m_selected = row < 0 ? 0 : id;
    if (row < 0)
        return;
    const VerticalObject& object = m_record.objects[size_t(row)];
    type = object.type == 1 ? 0 : 1;
    OnTypeChanged();
    if (type == 0) {
        linePosition = PositionText(object);
        lineFrequency = FrequencyText(object);
        thickness = object.thickness >= 1 && object.thickness <= 9 ? object.thickness - 1 : -1;
        lineColor = object.color;
        lineType = object.lntype >= 1 && object.lntype <= 3 ? object.lntype : 0;
    } else {
        bandPosition = PositionText(object);
        bandFrequency = FrequencyText(object);
        width = IntervalToText(object.width, m_axis, m_locale);
        opacity = object.opacity >= 10 && object.opacity <= 100 ? object.opacity / 10 * 10 : 0;
        zero = object.zero != 0;
        bandColor = object.color;
    }
}

std::optional<Fault> VerticalModel::Read(VerticalObject& object) const
{
    if (type < 0)
        return Refuse(602, kType);
    object = VerticalObject();
    if (type == 1) {
        if (auto fault = TextToPosition(bandPosition, m_axis, m_locale, kBandPosition, object.position))
            return fault;
        if (!bandFrequency.trimmed().isEmpty())
            if (auto fault = TextToInterval(bandFrequency, m_axis, m_locale, false, kBandFrequency, object.frequency))
                return fault;
        if (auto fault = TextToInterval(width, m_axis, m_locale, true, kWidth, object.width))
            return fault;
        if (!bandColor)
            return Refuse(603, kBandColor);
        if (opacity <= 0)
            return Refuse(592, kOpacity);
        object.type = 2;
        object.color = *bandColor;
        object.opacity = opacity;
        object.zero = zero ? 1 : 0;
    } else {
        if (auto fault = TextToPosition(linePosition, m_axis, m_locale, kLinePosition, object.position))
            return fault;
        if (!lineFrequency.trimmed().isEmpty())
            if (auto fault = TextToInterval(lineFrequency, m_axis, m_locale, false, kLineFrequency, object.frequency))
                return fault;
        if (thickness < 0)
            return Refuse(539, kThickness);
        if (!lineColor)
            return Refuse(537, kLineColor);
        if (lineType == 0)
            return Refuse(535, kLineType);
        object.type = 1;
        object.thickness = thickness + 1;
        object.color = *lineColor;
        object.lntype = lineType;
    }
    object.format = m_axis.format;
    object.num_format = m_axis.numFormat;
    return std::nullopt;
}

std::optional<Fault> VerticalModel::Add()
{
    VerticalObject object;
    if (auto fault = Read(object))
        return fault;
    Append(object);
    return std::nullopt;
}

std::optional<Fault> VerticalModel::Update()
{
    if (RowOf(m_record.objects, m_selected) < 0)
        return std::nullopt;
    VerticalObject object;
    if (auto fault = Read(object))
        return fault;
    Replace(m_selected, object);
    return std::nullopt;
}

int VerticalModel::Append(VerticalObject object) { return wizard_list::Append(m_record.objects, std::move(object)); }

// The current axis, not the entry's old one: the position was read for it.
void VerticalModel::Replace(int id, VerticalObject object)
{
    wizard_list::Replace(m_record.objects, id, std::move(object));
}

void VerticalModel::Delete()
{
    const int row = RowOf(m_record.objects, m_selected);
    if (row >= 0)
        m_record.objects.erase(m_record.objects.begin() + row);
    m_selected = 0;
}

}  // namespace linewizard
