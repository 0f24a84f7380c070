// The table content from the bar definition: header fields, styles, and the groups with their data lines and
// bars, one pass over the rows. Every failure ends the build: a trace line, box 196 where a row is at fault,
// then box 275 from AllocTabCreateInfo.

#include "timebar/bar_ctrl.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/parallel_parts.h"

#include <QHash>

#include <array>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

using namespace timebar;

namespace {

using Info = CBarTab::CTabCreateInfo;
using TablePart = CCfg::_DEF::_BARCHART::_TABLE;

const char* const kFile = "BarCtrl";

void Trace(const QString& text, const char* method, int line) { CLog::Process().Trace(text, kFile, method, line); }

// Whether a condition names no column ("1=1"): it holds or fails alike for every row.
bool NamesNoColumn(const CLogExpr::CNode* node)
{
    if (!node)
        return false;
    if (node->m_kind == CLogExpr::CNode::Comparison) {
        const auto& values = *static_cast<const CLogExpr::CNodeVal*>(node);
        auto literal = [](const QString& text) {
            return (text.size() >= 2 && (text.front() == u'\'' || text.front() == u'"') &&
                       text.back() == text.front()) ||
                CLogExpr::IsNumber(text);
        };
        return literal(values.m_left) && literal(values.m_right);
    }
    for (const auto& child : static_cast<const CLogExpr::CNodeLog*>(node)->m_children)
        if (!NamesNoColumn(child.get()))
            return false;
    return true;
}

// Evaluates the build's conditions on the row's record: a condition that names no column once per build, and
// a name's column found once per build, numbers read as numbers.
class Conditions {
public:
    explicit Conditions(const CRecordData& record) : m_record(record) { }

    // true and the result; false when the condition is not compiled or does not evaluate.
    bool Evaluate(CLogExpr& expr, bool& result)
    {
        const auto known = m_constant.find(&expr);
        if (known != m_constant.end() && known->second >= 0) {
            result = known->second != 0;
            return true;
        }
        if (!expr.m_tree) {
            expr.m_error = QStringLiteral("the expression is not compiled");
            return false;
        }
        expr.m_valueFunction = ValueOf;
        expr.m_numberFunction = NumberOf;
        expr.m_context = this;
        const bool ok = expr.Evaluate();
        expr.m_context = nullptr;
        result = ok && expr.m_result != 0;
        // Whether it names a column is looked at once: the look costs more than the evaluation.
        if (ok && known == m_constant.end())
            m_constant.emplace(&expr, NamesNoColumn(expr.m_tree.get()) ? int(result) : -1);
        return ok;
    }

private:
    // The names come from the compiled conditions, which outlive the build: each is looked up once.
    const CRecordData::CField* Field(const QString& name)
    {
        for (const auto& [known, number] : m_numbers)
            if (known == &name)
                return number < 0 ? nullptr : m_record.GetFieldByIndex(number);
        const int number = m_record.NumberOf(name);
        m_numbers.emplace_back(&name, number);
        return number < 0 ? nullptr : m_record.GetFieldByIndex(number);
    }

    static int ValueOf(const QString& name, void* context, QString& value)
    {
        if (const CRecordData::CField* field = static_cast<Conditions*>(context)->Field(name)) {
            value = field->GetExportText();
            return 1;
        }
        value.clear();
        return 0;
    }

    static int NumberOf(const QString& name, void* context, int64_t& number)
    {
        const CRecordData::CField* field = static_cast<Conditions*>(context)->Field(name);
        return field && field->GetWhole(number) ? 1 : 0;
    }

    const CRecordData& m_record;
    std::map<const CLogExpr*, int> m_constant;  // the result of one that names no column; -1 for the others
    std::vector<std::pair<const QString*, int>> m_numbers;  // a name as the condition holds it, its column
};

// What the build asks of a field's kind, found once per field: the record keeps its fields from row to row.
class FieldKinds {
public:
    struct Kind {
        bool text = false;  // a text, whose display may be empty with a value
        const CRecordData::CTimestampField* stamp = nullptr;  // a date or timestamp: a moment from its parts
        bool dated = false;  // a date: its moment starts the day
    };

    const Kind& Of(const CRecordData::CField& field)
    {
        // By the field's address: a row of fifty bars asks for a hundred fields a row.
        Entry& entry = m_kinds[&field];
        if (entry.type == &typeid(field))
            return entry.kind;
        entry.type = &typeid(field);
        entry.kind = {};
        entry.kind.text = dynamic_cast<const CRecordData::CStringField*>(&field) != nullptr;
        if (dynamic_cast<const CRecordData::CTimeField*>(&field) == nullptr)
            entry.kind.stamp = dynamic_cast<const CRecordData::CTimestampField*>(&field);
        entry.kind.dated = dynamic_cast<const CRecordData::CDateField*>(&field) != nullptr;
        return entry.kind;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        Kind kind;
    };
    std::unordered_map<const CRecordData::CField*, Entry> m_kinds;
};

// A field's moment. Dates and timestamps give theirs from their parts: a local date-time would look at the
// time zone once per row, which costs more than the whole rest of the build.
bool FieldMoment(const CRecordData::CField& field, FieldKinds& kinds, BarTime& time)
{
    const FieldKinds::Kind& kind = kinds.Of(field);
    if (kind.stamp) {
        if (!kind.stamp->HasValue())
            return false;
        time = MomentOf(kind.stamp->m_date, kind.dated ? QTime(0, 0) : kind.stamp->m_time);
        return true;
    }
    QDateTime moment;
    if (!field.GetDate(moment))
        return false;
    time = FromDateTime(moment);
    return true;
}

// Whether a field's display text is empty, without formatting it: only a text's may be empty with a value.
bool NoText(const CRecordData::CField* field, FieldKinds& kinds)
{
    if (!field)
        return true;  // a column the result lacks counts as empty
    if (kinds.Of(*field).text)
        return field->GetText().isEmpty();
    return !field->HasValue();
}

bool RowFails(const char* trace, const char* method, int line)
{
    Trace(QString::fromLatin1(trace), method, line);
    CQoTools::MessageBoxError(CBarCtrl::kFailedToCreate);
    return false;
}

}  // namespace

std::unique_ptr<Info> CBarCtrl::AllocTabCreateInfo(int64_t& spanMs)
{
    const TablePart& table = *m_definition.table;
    auto info = std::make_unique<Info>();
    info->bgcolor = table.bgcolor;
    info->emptyTimeMode = table.empty_time_info;
    info->headerLncolor = table.header_lncolor;
    if (AllocTabHeaderFields(*info) && AllocTabBarStyles(*info) && AllocTabDataLineStyles(*info) &&
        AllocTabGroupStyles(*info) && AllocTabGroups(*info, spanMs))
        return info;
    Trace(QString(), "CBarCtrl::AllocTabCreateInfo", __LINE__);
    CQoTools::MessageBoxError(kFailedToAllocate);
    return nullptr;
}

bool CBarCtrl::AllocTabHeaderFields(Info& info)
{
    for (const auto& field : m_definition.table->header_fields)
        info.headerFields.push_back({CBarTab::FontSpec::From(field.font), field.width, field.txcolor, field.bgcolor,
            Info::FormatOfAlign(field.align), field.label});
    // The cells under the header: the data-line columns by their result column numbers.
    for (const QString& column : m_definition.table->columns) {
        int number = 0;
        for (const auto& [pos, name] : m_columns)
            if (name == column && (!GetTablePanel() || GetTablePanel()->Column(pos)))
                number = pos;
        info.cellColumns.push_back(number);
    }
    return true;
}

bool CBarCtrl::AllocTabBarStyles(Info& info)
{
    if (m_definition.table->group_by.isEmpty())
        info.barStyles[QString()] = {QString(), 0, 0xFFFFFF, 0, 0, 0, {}, 0, 37};
    if (!m_definition.area)
        return true;
    for (const auto& [id, style] : m_definition.area->bar_styles) {
        const int pen = style.lntype == 2 ? 1 : style.lntype == 3 ? 2 : style.lntype == 4 ? 3 : 0;
        info.barStyles[id] = {id, style.txcolor, style.bgcolor, pen, 1, style.lncolor,
            CBarTab::FontSpec::From(style.font), style.percent_height, Info::FormatOfAlign(style.align)};
    }
    return true;
}

bool CBarCtrl::AllocTabDataLineStyles(Info& info)
{
    for (const auto& [id, style] : m_definition.table->data_line_styles)
        info.dataLineStyles[id] = {id, style.txcolor, style.bgcolor, CBarTab::FontSpec::From(style.font)};
    return true;
}

bool CBarCtrl::AllocTabGroupStyles(Info& info)
{
    if (m_definition.table->group_by.isEmpty()) {
        info.groupStyles[QString()] = {QString(), 0, 0xFFFFFF, {}, 0, false};
        return true;
    }
    for (const auto& [id, style] : m_definition.table->group_styles)
        info.groupStyles[id] = {id, style.txcolor, style.bgcolor, CBarTab::FontSpec::From(style.font),
            Info::FormatOfAlign(style.align), style.expandable != 0};
    return true;
}

namespace {

// What one part of the rows gives the build, read on a thread of its own: each row's group (numbered within
// the part), its data line and bars; the part's groups by their first row; and the first failure, which ends
// the part.
struct RowsRead {
    struct Row {
        int group = -1;  // within the part; -1 when the row's record could not be read
        int entry = -1;  // the data line entry; -1 when the row has no line (skipped, or the row failed)
        uint32_t firstBar = 0, bars = 0;  // into `bars`
    };
    // A group as its first row in the part makes it: the group entry whose condition held, or the failure
    // that ends the build if the group is new to all rows before.
    struct Seed {
        int entry = -1;
        const char* failure = nullptr;
        int line = 0;
        QString title, barTitle;
    };
    struct Failure {
        size_t row = SIZE_MAX;
        QString trace;
        const char* method = nullptr;
        int line = 0;
        bool box = false;
        bool record = false;  // the row's record could not be read: GetRecordData's own report
    };

    size_t first = 0, end = 0;
    std::vector<Row> rows;
    std::vector<QStringList> keys;  // by group within the part
    std::vector<Seed> seeds;
    struct Count {
        size_t rows = 0, lines = 0, bars = 0;
    };
    std::vector<Count> counts;  // by group within the part, so that the joined lists are made at their size
    std::vector<Info::CCIBar> bars;
    std::map<uint32_t, QString> titles;  // by index into `bars`
    Failure failure;
};

// Fields a part at least (rows times the fields the build reads of each): fewer are read by one thread, as
// starting another costs more than it saves.
constexpr size_t kFieldsAPart = 65536;

}  // namespace

bool CBarCtrl::AllocTabGroups(Info& info, int64_t& spanMs)
{
    static const char* const kMethod = "CBarCtrl::AllocTabGroups";
    if (m_definition.area && !m_definition.area->sort.isEmpty())
        SortRows(m_definition.area->sort);
    const Info::CCIBarStyle* noStyle = nullptr;
    auto barStyle = [&info, &noStyle](const QString& id) {
        const auto found = info.barStyles.find(id);
        return found == info.barStyles.end() ? noStyle : &found->second;
    };
    // Each row's record holds the fields the build reads, no more.
    const std::map<int, QString> columns = BuildColumns();
    if (const CTcpHPTPnl* full = GetTablePanel()) {
        m_recordTable.emplace(*full);
        m_recordTable->m_mapColumns.clear();
        for (const auto& [pos, name] : columns)
            if (const ColumnDescriptor* column = full->Column(pos))
                m_recordTable->m_mapColumns.emplace(pos, *column);
    }
    struct Restore {
        std::optional<CTcpHPTPnl>& table;
        ~Restore() { table.reset(); }
    } restore {m_recordTable};
    // The record keys its fields by column number, a name by its first column: the grouping and the bars'
    // times look their fields up by number, not by name once per row.
    auto numberOf = [&columns](const QString& name) {
        for (const auto& [pos, column] : columns)
            if (column == name)
                return pos;
        return 0;
    };
    const TablePart& definition = *m_definition.table;
    std::vector<int> groupColumns;
    for (const QString& column : definition.group_by)
        groupColumns.push_back(numberOf(column));
    std::vector<std::vector<std::array<int, 3>>> barColumns;  // start, end, duration per data line and bar
    for (const auto& entry : definition.data_lines) {
        auto& bars = barColumns.emplace_back();
        for (const auto& bar : entry.bars)
            bars.push_back({numberOf(bar.start_time), bar.end_time.isEmpty() ? -1 : numberOf(bar.end_time),
                bar.duration.isEmpty() ? -1 : numberOf(bar.duration)});
    }
    const SharedRows& lines = GetResultLines();

    // The rows in parts on several threads. Each part evaluates a copy of the definition's conditions, which
    // keep their state while they evaluate.
    const size_t count = lines.size();
    const size_t fields = count * std::max<size_t>(1, columns.size());
    const int parts = int(std::max<size_t>(1, std::min<size_t>(CQoTools::ThreadsToUse(8), fields / kFieldsAPart)));
    std::vector<RowsRead> read(static_cast<size_t>(parts));
    for (int p = 0; p < parts; ++p) {
        read[size_t(p)].first = count * size_t(p) / size_t(parts);
        read[size_t(p)].end = count * size_t(p + 1) / size_t(parts);
    }
    CQoTools::RunParts(parts, parts, [&](int at) {
        RowsRead& part = read[size_t(at)];
        TablePart table = definition;
        CRecordData record;
        Conditions conditions(record);
        FieldKinds kinds;
        QStringList key;
        QHash<QStringList, int> known;
        auto fieldAt = [&record](int number) { return number < 0 ? nullptr : record.GetFieldByIndex(number); };
        auto fail = [&](size_t n, QString trace, int line, bool box = true) {
            part.failure = {n, std::move(trace), kMethod, line, box};
        };
        part.rows.reserve(part.end - part.first);
        part.bars.reserve(part.end - part.first);  // a bar a row is the common case
        if (table.group_by.isEmpty())
            part.counts.resize(1);
        for (size_t n = part.first; n < part.end; ++n) {
            RowsRead::Row& out = part.rows.emplace_back();
            const std::string_view bytes = lines.Row(n);
            if (!ReadRecordData(QByteArrayView(bytes.data(), qsizetype(bytes.size())), columns, record)) {
                part.failure = {n, QString(), nullptr, 0, true, true};
                return;
            }
            PrepareRecord(record);

            // The row's group.
            out.group = 0;
            if (!table.group_by.isEmpty()) {
                // The key keeps its list from row to row and lets go of the texts before the next row is read.
                key.clear();
                for (const int number : groupColumns) {
                    const CRecordData::CField* field = fieldAt(number);
                    key.push_back(field ? field->GetText() : QString());
                }
                const auto found = known.constFind(key);
                const bool added = found == known.constEnd();
                out.group = added ? int(part.keys.size()) : found.value();
                if (added) {
                    known.insert(key, out.group);
                    part.keys.push_back(key);
                    part.counts.emplace_back();
                    RowsRead::Seed& seed = part.seeds.emplace_back();
                    for (size_t entry = 0; entry < table.groups.size() && seed.entry < 0 && !seed.failure; ++entry) {
                        bool match = false;
                        if (!conditions.Evaluate(table.groups[entry].expr, match)) {
                            seed.failure = "Failed to evaluate the group expression";
                            seed.line = __LINE__;
                        } else if (match) {
                            seed.entry = int(entry);
                        }
                    }
                    if (seed.entry < 0 && !seed.failure) {
                        seed.failure = "No group expression matched the record data";
                        seed.line = __LINE__;
                    }
                    if (seed.entry >= 0) {
                        seed.title = FormatTitle(table.tab_title_format, record, table.group_by).trimmed();
                        seed.barTitle = FormatTitle(table.bar_title_format, record, table.group_by);
                    }
                }
                key.clear();
            }

            // The row's data line: the first entry whose condition holds and whose bars have times.
            bool matched = false;
            for (size_t entryAt = 0; entryAt < table.data_lines.size(); ++entryAt) {
                auto& entry = table.data_lines[entryAt];
                bool match = false;
                if (!conditions.Evaluate(entry.expr, match))
                    return fail(n, QStringLiteral("Failed to evaluate the data line expression"), __LINE__);
                if (!match)
                    continue;
                matched = true;
                out.firstBar = uint32_t(part.bars.size());
                for (size_t barAt = 0; barAt < entry.bars.size(); ++barAt) {
                    auto& bar = entry.bars[barAt];
                    const auto& [startColumn, endColumn, durationColumn] = barColumns[entryAt][barAt];
                    bool take = false;
                    if (!conditions.Evaluate(bar.expr, take))
                        return fail(n, QStringLiteral("Failed to evaluate the bar expression"), __LINE__);
                    if (!take)
                        continue;
                    const CRecordData::CField* start = fieldAt(startColumn);
                    const CRecordData::CField* end = fieldAt(endColumn);
                    const CRecordData::CField* duration = fieldAt(durationColumn);
                    if (NoText(start, kinds) || (end ? NoText(end, kinds) : NoText(duration, kinds)))
                        continue;
                    BarTime startTime, endTime;
                    if (!FieldMoment(*start, kinds, startTime))
                        return fail(n, QStringLiteral("Failed to get start time as OleDateTime: ") + start->GetText(),
                            __LINE__, false);
                    if (end) {
                        if (!FieldMoment(*end, kinds, endTime))
                            return fail(n, QStringLiteral("Failed to get end time as OleDateTime: ") + end->GetText(),
                                __LINE__, false);
                    } else {
                        double days = 0;
                        if (!duration->GetTime(days))
                            return fail(n,
                                QStringLiteral("Failed to get duration as OleDateTimeSpan: ") + duration->GetText(),
                                __LINE__, false);
                        endTime = startTime.valid && std::abs(days) <= kMaxSpanDays
                            ? startTime + int64_t(std::llround(days * double(kMsPerDay)))
                            : BarTime();
                    }
                    // A moment past the calendar is no date; such a bar neither widens the range nor is drawn.
                    if (endTime.valid && (endTime.ms > NoStartYet().ms || endTime.ms < NoEndYet().ms))
                        endTime.valid = false;
                    if (QString title = FormatTitle(bar.bar_title_format, record, table.group_by); !title.isEmpty())
                        part.titles.emplace(uint32_t(part.bars.size()), std::move(title));
                    part.bars.push_back({barStyle(bar.bar_style), CBarCtrlBarLParam(startTime, endTime)});
                }
                out.bars = uint32_t(part.bars.size()) - out.firstBar;
                if (out.bars == 0 && info.emptyTimeMode == 1)
                    return fail(n, QStringLiteral("Empty time information found"), __LINE__);
                if (out.bars == 0 && info.emptyTimeMode == 4)
                    continue;  // the next entry may give the row its line
                out.entry = int(entryAt);
                break;
            }
            if (!matched)
                return fail(n, QStringLiteral("No data line expression matched the record data"), __LINE__);
            RowsRead::Count& counted = part.counts[size_t(out.group)];
            ++counted.rows;
            if (out.entry >= 0) {
                ++counted.lines;
                counted.bars += out.bars;
            }
        }
    });

    // The parts joined in row order, as one pass over the rows would have built them: a group where its first
    // row is, the first failure in row order.
    auto report = [](const RowsRead::Failure& failure) {
        if (failure.record) {
            ReportRecordFailure();
            return false;
        }
        CLog::Process().Trace(failure.trace, kFile, failure.method, failure.line);
        if (failure.box)
            CQoTools::MessageBoxError(CBarCtrl::kFailedToCreate);
        return false;
    };
    // Each group's lists made at their size, the groups numbered as the join below numbers them.
    std::vector<RowsRead::Count> sizes;
    {
        QHash<QStringList, size_t> ids;
        for (const RowsRead& part : read)
            for (size_t g = 0; g < part.counts.size(); ++g) {
                size_t id = 0;
                if (!definition.group_by.isEmpty()) {
                    const auto found = ids.constFind(part.keys[g]);
                    id = found != ids.constEnd() ? found.value() : size_t(ids.size());
                    if (found == ids.constEnd())
                        ids.insert(part.keys[g], id);
                }
                sizes.resize(std::max(sizes.size(), id + 1));
                sizes[id].rows += part.counts[g].rows;
                sizes[id].lines += part.counts[g].lines;
                sizes[id].bars += part.counts[g].bars;
            }
    }
    auto reserve = [&sizes](Info::CCIGroup& group, size_t id) {
        if (id >= sizes.size())
            return;
        group.user.rows.reserve(sizes[id].rows);
        group.lines.reserve(sizes[id].lines);
        group.bars.reserve(sizes[id].bars);
    };
    // The data line entries' styles, found once, not once a row.
    std::vector<const Info::CCIDataLineStyle*> lineStyles;
    for (const auto& entry : definition.data_lines)
        lineStyles.push_back(&info.dataLineStyles.at(entry.data_line_style));
    BarTime minStart = NoStartYet(), maxEnd = NoEndYet();
    std::map<QStringList, size_t> index;
    for (RowsRead& part : read) {
        std::vector<size_t> groupOf(part.keys.size(), SIZE_MAX);
        for (size_t i = 0; i < part.rows.size(); ++i) {
            const size_t n = part.first + i;
            const RowsRead::Row& row = part.rows[i];
            if (row.group < 0)
                return report(part.failure);
            size_t groupAt = 0;
            if (!definition.group_by.isEmpty()) {
                size_t& global = groupOf[size_t(row.group)];
                if (global == SIZE_MAX) {
                    if (const auto found = index.find(part.keys[size_t(row.group)]); found != index.end()) {
                        global = found->second;
                        info.groups[global].user.rows.push_back(int(n));
                    } else {
                        const RowsRead::Seed& seed = part.seeds[size_t(row.group)];
                        if (seed.failure)
                            return RowFails(seed.failure, kMethod, seed.line);
                        const TablePart::_GROUP& entry = definition.groups[size_t(seed.entry)];
                        Info::CCIGroup group;
                        group.expanded = entry.expanded != 0;
                        group.summaryBar = entry.summary_bar != 0;
                        group.groupStyle = &info.groupStyles.at(entry.group_style);
                        group.barStyle = entry.bar_style.isEmpty() ? nullptr : barStyle(entry.bar_style);
                        group.user = {{int(n)}, entry.group_style};
                        group.title = seed.title.isEmpty() ? QStringLiteral(" ") : seed.title;  // a group row stays
                        group.barTitle = seed.barTitle;
                        global = info.groups.size();
                        reserve(group, global);
                        index.emplace(part.keys[size_t(row.group)], global);
                        info.groups.push_back(std::move(group));
                    }
                } else {
                    info.groups[global].user.rows.push_back(int(n));
                }
                groupAt = global;
            } else if (!info.groups.empty()) {
                info.groups.front().user.rows.push_back(int(n));
            } else {
                Info::CCIGroup group;
                group.groupStyle = &info.groupStyles.at(QString());
                group.barStyle = barStyle(QString());
                group.user = {{int(n)}, QString()};
                reserve(group, 0);
                info.groups.push_back(std::move(group));
            }
            if (part.failure.row == n)
                return report(part.failure);
            if (row.entry < 0)
                continue;
            Info::CCIGroup& group = info.groups[groupAt];
            Info::CCIDataLine line;
            line.style = lineStyles[size_t(row.entry)];
            line.user = {int(n)};
            line.firstBar = uint32_t(group.bars.size());
            for (uint32_t b = row.firstBar; b < row.firstBar + row.bars; ++b) {
                const Info::CCIBar& bar = part.bars[b];
                if (bar.user.startValid && bar.user.endValid) {
                    minStart.ms = std::min(minStart.ms, bar.user.startMs);
                    maxEnd.ms = std::max(maxEnd.ms, bar.user.endMs);
                    group.summaryStart.ms = std::min(group.summaryStart.ms, bar.user.startMs);
                    group.summaryEnd.ms = std::max(group.summaryEnd.ms, bar.user.endMs);
                }
                if (const auto title = part.titles.find(b); title != part.titles.end())
                    group.barTitles.emplace(uint32_t(group.bars.size()), std::move(title->second));
                group.bars.push_back(bar);
            }
            group.lines.push_back(line);
        }
        // What the part read is joined: its memory goes before the next part's is copied.
        part = RowsRead();
    }
    spanMs = maxEnd.ms > minStart.ms && minStart.ms != NoStartYet().ms ? maxEnd.ms - minStart.ms : 0;
    return true;
}

QString CBarCtrl::FormatTitle(const QString& format, const CRecordData& record, const QStringList& columns) const
{
    // Most bars have no title: a million of them make no texts.
    if (!format.contains(QLatin1Char('$')))
        return format;
    QString title = format;
    for (const QString& column : columns)
        if (const CRecordData::CField* field = record.GetField(column))
            title.replace(QLatin1Char('$') + column + QLatin1Char('.'), field->GetText());
    return title;
}
