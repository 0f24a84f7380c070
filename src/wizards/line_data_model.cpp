// The data page's lists hold the display's own columns first, then the virtual ones (item data 1000).
#include "wizards/line_data_model.h"

#include "foundation/date_input.h"
#include "foundation/dates.h"
#include "foundation/log.h"

namespace linewizard {

namespace {

bool OwnX(int f) { return (f >= 2 && f <= 14) || f == 17 || f == 18 || (f >= 30 && f <= 35) || (f >= 101 && f <= 105); }
bool OwnY(int f) { return f == 2 || f == 3 || (f >= 7 && f <= 9); }
bool VirtualX(int f) { return f == 2 || f == 7 || f == 8 || (f >= 101 && f <= 104) || f == 106; }
bool VirtualY(int f) { return f == 2 || f == 7 || f == 8; }

}  // namespace

int FindEntry(const std::vector<ColumnEntry>& list, const QString& text)
{
    return text.isEmpty() ? -1 : wizard_columns::FindHeader(list, text);
}

const std::vector<std::pair<QString, int>>& DataPageModel::XFormats()
{
    static const std::vector<std::pair<QString, int>> formats = {{QStringLiteral("Integer"), 1},
        {QStringLiteral("YYYYMMDD"), 2}, {QStringLiteral("YYYYMM"), 3}, {QStringLiteral("HHMM"), 4},
        {QStringLiteral("HHMMSS"), 5}};
    return formats;
}

const std::vector<std::pair<QString, int>>& DataPageModel::YFormats()
{
    static const std::vector<std::pair<QString, int>> formats = {
        {QStringLiteral("Integer"), 1}, {QStringLiteral("HHMM"), 4}, {QStringLiteral("HHMMSS"), 5}};
    return formats;
}

int DataPageModel::OwnColumnCount() const
{
    return !m_display || m_display->m_mapColumns.empty() ? 0 : m_display->m_mapColumns.rbegin()->first;
}

const VirtualColumnRecord* DataPageModel::FindVirtual(const QString& name) const
{
    for (const VirtualColumnRecord& column : m_virtual)
        if (column.name == name)
            return &column;
    return nullptr;
}

void DataPageModel::AddToLists(const VirtualColumnRecord& column)
{
    const ColumnEntry entry {column.name, kVirtualEntry};
    if (VirtualX(column.format))
        xList.push_back(entry);
    if (VirtualY(column.format))
        yList.push_back(entry);
    groupList.push_back(entry);
}

void DataPageModel::Init(const CTcpHPTPnl& display, const ChartLineDefinition* chart)
{
    m_display = &display;
    xList.clear();
    yList.clear();
    groupList.clear();
    m_virtual.clear();
    for (const auto& [number, column] : display.m_mapColumns) {
        const ColumnEntry entry {column.HEADER, number};
        if (OwnX(column.FORMAT))
            xList.push_back(entry);
        if (OwnY(column.FORMAT))
            yList.push_back(entry);
        groupList.push_back(entry);
    }
    x = y = xFormat = yFormat = group = -1;
    curves = 0;
    startTime.clear();
    if (chart && chart->data) {
        const ChartLineDefinition::_PAGE_DATA& data = *chart->data;
        m_virtual = data.virtual_columns;
        for (VirtualColumnRecord& column : m_virtual) {
            column.baseColumn = 0;
            for (const auto& [number, own] : display.m_mapColumns)
                if (own.HEADER == column.baseName && !column.baseColumn)
                    column.baseColumn = number;
            if (!column.baseColumn) {
                QO_TRACE(QStringLiteral("base column not found; removing all virtual columns"));
                m_virtual.clear();
                break;
            }
        }
        for (const VirtualColumnRecord& column : m_virtual)
            AddToLists(column);
        x = FindEntry(xList, data.x);
        y = FindEntry(yList, data.y);
        group = FindEntry(groupList, data.group);
        curves = group >= 0 ? 1 : 0;
        int hhmmss = 0;
        if (!data.start_time.isEmpty() && CQoTools::Str2HHMMSS(data.start_time, hhmmss) && hhmmss >= 0)
            startTime = QStringLiteral("%1:%2")
                            .arg(hhmmss / 10000, 2, 10, QLatin1Char('0'))
                            .arg(hhmmss % 10000 / 100, 2, 10, QLatin1Char('0'));
        if (x >= 0)
            xFormat = data.num_format_x >= 1 && data.num_format_x <= 5 ? data.num_format_x - 1 : -1;
        if (y >= 0)
            yFormat = data.num_format_y == 1 ? 0 : data.num_format_y == 4 ? 1 : data.num_format_y == 5 ? 2 : -1;
    }
    UpdateControls();
}

bool DataPageModel::IsVirtual(const std::vector<ColumnEntry>& list, int position) const
{
    return position >= 0 && position < int(list.size()) && list[size_t(position)].number >= kVirtualEntry;
}

int DataPageModel::FormatOf(const std::vector<ColumnEntry>& list, int position) const
{
    if (position < 0 || position >= int(list.size()))
        return 0;
    const ColumnEntry& entry = list[size_t(position)];
    if (entry.number >= kVirtualEntry) {
        const VirtualColumnRecord* column = FindVirtual(entry.header);
        return column ? column->format : 0;
    }
    const ColumnDescriptor* column = m_display ? m_display->Column(entry.number) : nullptr;
    return column ? column->FORMAT : 0;
}

void DataPageModel::UpdateControls()
{
    groupEnabled = curves == 1;
    if (!groupEnabled)
        group = -1;
    const int xf = FormatOf(xList, x), yf = FormatOf(yList, y);
    xFormatEnabled = x >= 0 && (IsVirtual(xList, x) ? xf == 2 : xf == 2 || xf == 3);
    yFormatEnabled = y >= 0 && (IsVirtual(yList, y) ? yf == 2 : yf == 2 || yf == 3);
    if (!xFormatEnabled)
        xFormat = -1;
    if (!yFormatEnabled)
        yFormat = -1;
    // A time axis, or integers read as HHMM or HHMMSS.
    const bool timeColumn = IsVirtual(yList, y) ? yf == 7 || yf == 8 : yf >= 7 && yf <= 9;
    startTimeEnabled = y >= 0 && (timeColumn || yFormat > 0);
    if (!startTimeEnabled)
        startTime.clear();
}

void DataPageModel::OnXChanged()
{
    UpdateControls();
    if (xFormatEnabled && xFormat < 0)
        xFormat = 0;
}

void DataPageModel::OnYChanged()
{
    UpdateControls();
    if (yFormatEnabled && yFormat < 0)
        yFormat = 0;
    UpdateControls();
}

void DataPageModel::OnYFormatChanged() { UpdateControls(); }

void DataPageModel::AddVirtual(const VirtualColumnRecord& column)
{
    m_virtual.push_back(column);
    AddToLists(column);
    UpdateControls();
}

void DataPageModel::RebuildVirtualEntries()
{
    for (auto [list, position] : {std::pair {&xList, &x}, std::pair {&yList, &y}, std::pair {&groupList, &group}}) {
        const QString chosen =
            *position >= 0 && *position < int(list->size()) ? (*list)[size_t(*position)].header : QString();
        std::erase_if(*list, [](const ColumnEntry& entry) { return entry.number >= kVirtualEntry; });
        for (const VirtualColumnRecord& column : m_virtual) {
            const ColumnEntry entry {column.name, kVirtualEntry};
            if (list == &groupList || (list == &xList && VirtualX(column.format)) ||
                (list == &yList && VirtualY(column.format)))
                list->push_back(entry);
        }
        *position = chosen.isEmpty() ? -1 : FindEntry(*list, chosen);
    }
}

void DataPageModel::EditVirtual(const QString& name, const VirtualColumnRecord& result)
{
    for (VirtualColumnRecord& column : m_virtual)
        if (column.name == name) {
            column = result;
            break;
        }
    RebuildVirtualEntries();
    UpdateControls();
}

void DataPageModel::DeleteVirtual(const QString& name)
{
    for (auto it = m_virtual.begin(); it != m_virtual.end(); ++it)
        if (it->name == name) {
            m_virtual.erase(it);
            break;
        }
    auto drop = [&name](std::vector<ColumnEntry>& list, int& position) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].number >= kVirtualEntry && list[i].header == name) {
                const bool chosen = position == int(i);
                list.erase(list.begin() + qsizetype(i));
                if (chosen)
                    position = -1;
                else if (position > int(i))
                    --position;
                return chosen;
            }
        return false;
    };
    if (drop(xList, x))
        xFormat = -1;
    if (drop(yList, y)) {
        yFormat = -1;
        startTime.clear();
    }
    drop(groupList, group);
    UpdateControls();
}

int DataPageModel::NumberOf(const ColumnEntry& entry) const
{
    if (entry.number < kVirtualEntry)
        return entry.number;
    int place = 1;
    for (const VirtualColumnRecord& column : m_virtual) {
        if (column.name == entry.header)
            return OwnColumnCount() + place;
        ++place;
    }
    return -1;
}

std::optional<Fault> DataPageModel::Apply(DataRecord& record) const
{
    if (x < 0)
        return Refuse(524, kXList);
    if (y < 0)
        return Refuse(525, kYList);
    if (xFormatEnabled && xFormat < 0)
        return Refuse(652, kXFormat);
    if (yFormatEnabled && yFormat < 0)
        return Refuse(653, kYFormat);
    QString time = startTime.trimmed();
    if (startTimeEnabled && !time.isEmpty()) {
        QString sent;
        int digits = 0;
        if (!CQoTools::ParseDateInput(time, sent, digits, 9, 7, false) || time.size() < 4)
            return Refuse(670, kStartTime);
    } else {
        time.clear();
    }
    DataRecord made;
    made.x = NumberOf(xList[size_t(x)]);
    made.y = NumberOf(yList[size_t(y)]);
    made.num_format_x = xFormat >= 0 ? XFormats()[size_t(xFormat)].second : 0;
    made.num_format_y = yFormat >= 0 ? YFormats()[size_t(yFormat)].second : 0;
    made.start_time = time.isEmpty() ? QString() : time.left(2) + time.right(2) + QStringLiteral("00");
    if (made.x == made.y)
        return Refuse(526);
    if (curves == 1) {
        if (group < 0)
            return Refuse(527, kGroupList);
        made.group = NumberOf(groupList[size_t(group)]);
        if (made.group == made.x || made.group == made.y)
            return Refuse(528);
    }
    made.virtual_columns = m_virtual;
    record = std::move(made);
    return std::nullopt;
}

}  // namespace linewizard
