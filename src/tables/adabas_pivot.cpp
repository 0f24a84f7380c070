#include "tables/adabas_pivot.h"

#include "tables/column_format.h"
#include "tables/number_text.h"
#include "tables/row_text.h"
#include "tables/table_texts.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>
#include <map>
#include <set>

namespace AdabasPivot {

namespace {

void Trace(const QString& text) { CLog::Process().Trace(text, "TabGridCtrlAdabas", "AdabasPivot::ModifyData", 0); }

// A curve: its name, or the file number in the file variant (-1 when the cell is no number).
struct Curve {
    std::string name;
    int64_t number = 0;
    bool operator<(const Curve& other) const
    {
        return name.empty() && other.name.empty() ? number < other.number : name < other.name;
    }
    bool operator==(const Curve& other) const { return name == other.name && number == other.number; }
};

struct Roles {
    const ColumnDescriptor* dbid = nullptr;
    const ColumnDescriptor* key = nullptr;
    const ColumnDescriptor* companion = nullptr;
    const ColumnDescriptor* curve = nullptr;
    const ColumnDescriptor* points = nullptr;
};

std::string_view Cell(std::string_view row, const ColumnDescriptor* column)
{
    return CellBytesClipped(row, column->START, column->LEN);
}

int FindDbid(const CTcpHPTPnl& table)
{
    for (const auto& [number, column] : table.m_mapColumns)
        if (column.HEADER == QLatin1String("DBID"))
            return number;
    return 0;
}

Curve CurveOf(Variant variant, std::string_view row, const Roles& roles)
{
    Curve curve;
    const std::string_view cell = Cell(row, roles.curve);
    if (variant == Variant::FileActivity) {
        if (!ScanLeadingInt(cell, curve.number))
            curve.number = -1;
        curve.number = std::clamp<int64_t>(curve.number, INT32_MIN, INT32_MAX);
    } else
        curve.name = std::string(Trim(cell));
    return curve;
}

// Unreadable or blank points count 0.
int64_t PointsOf(std::string_view row, const Roles& roles)
{
    int64_t value = 0;
    return ScanLeadingInt(Cell(row, roles.points), value) ? value : 0;
}

std::string CurveText(Variant variant, const Curve& curve)
{
    if (variant != Variant::FileActivity)
        return curve.name;
    return curve.number == -1 ? std::string("Other") : std::to_string(curve.number);
}

std::string MakeResultLine(Variant variant, std::string_view key, std::string_view companion, const std::string& curve,
    int64_t value, const Roles& roles)
{
    std::string row(size_t(roles.points->START - 1 + roles.points->LEN), ' ');
    const std::string curveText = variant == Variant::FileActivity ? PadLeft(curve, size_t(roles.curve->LEN))
                                                                   : PadRight(curve, size_t(roles.curve->LEN));
    PutSlot(row, roles.key->START, roles.key->LEN, key);
    PutSlot(row, roles.companion->START, roles.companion->LEN, companion);
    PutSlot(row, roles.curve->START, roles.curve->LEN, curveText);
    PutSlot(row, roles.points->START, roles.points->LEN, PadLeft(std::to_string(value), size_t(roles.points->LEN)));
    return row;
}

}  // namespace

namespace {

struct VariantNames {
    Variant variant;
    const char* tabClass;
    const char* display;
};

constexpr VariantNames kVariants[] = {
    {Variant::CmdActivity, "CTabGridCtrlAdabasCmdActivity", "GRAPHSMFADACFREQ"},
    {Variant::CmdDuration, "CTabGridCtrlAdabasCmdDuration", "GRAPHSMFADACDUR"},
    {Variant::FileActivity, "CTabGridCtrlAdabasFileActivity", "GRAPHSMFADAFILE"},
};

}  // namespace

std::optional<Variant> VariantOfClass(const QString& tabClass)
{
    for (const VariantNames& names : kVariants)
        if (tabClass == QLatin1String(names.tabClass))
            return names.variant;
    return std::nullopt;
}

std::optional<Variant> VariantOfDisplay(const QString& displayName)
{
    for (const VariantNames& names : kVariants)
        if (displayName == QLatin1String(names.display))
            return names.variant;
    return std::nullopt;
}

bool CheckChartData(bool dbidFound)
{
    if (dbidFound)
        return true;
    CQoTools::MessageBoxError(TableString(TableText::OneDbidOnly));
    return false;
}

Outcome ModifyData(Variant variant, CTcpHPTPnl& table, SharedRows& rows)
{
    Outcome outcome;
    const int d = FindDbid(table);
    if (!d) {
        outcome.failure = QStringLiteral("DBID column not found");
        Trace(outcome.failure);
        return outcome;
    }
    outcome.dbidFound = true;
    Roles roles {table.Column(d), table.Column(d + 1), table.Column(d + 2), table.Column(d + 9), table.Column(d + 10)};
    if (!roles.points || !roles.key || !roles.companion || !roles.curve) {
        outcome.failure = QStringLiteral("Not enough columns found");
        Trace(outcome.failure);
        return outcome;
    }
    if (variant == Variant::FileActivity && table.m_mapColumns.size() >= 2) {
        ColumnDescriptor& file = std::prev(table.m_mapColumns.end(), 2)->second;
        file.TYPE = 4;
        file.FORMAT = 1;
        file.FORMAT_RECEIVED = 1;
    }
    outcome.ok = true;
    for (size_t at = 0; at < rows.size(); ++at)
        if (Trim(Cell(rows.Row(at), roles.dbid)).empty())
            return outcome;  // made rows: pivoted before

    // Totals per curve, then the ten largest; at equal totals the curve first in order is dropped first.
    std::map<Curve, int64_t> totals;
    for (size_t at = 0; at < rows.size(); ++at)
        totals[CurveOf(variant, rows.Row(at), roles)] += PointsOf(rows.Row(at), roles);
    std::vector<std::pair<int64_t, Curve>> ranking;
    for (const auto& [curve, total] : totals)
        ranking.push_back({total, curve});
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranking.size() > 10)
        ranking.erase(ranking.begin(), ranking.end() - 10);
    Trace(variant == Variant::FileActivity ? QStringLiteral("The most significant curves (file name - points):")
                                           : QStringLiteral("The most significant curves (Command name - points):"));
    std::map<Curve, int64_t> top;
    for (auto it = ranking.rbegin(); it != ranking.rend(); ++it) {
        Trace(QString::fromStdString(CurveText(variant, it->second)) + QStringLiteral(" - ") +
            QString::number(it->first));
        top[it->second] = it->first;
    }

    // Keep the rows of the top curves; sum the others per key.
    std::map<std::string, std::string> companionOf;
    std::map<std::string, std::set<Curve>> seen;
    std::map<std::string, int64_t> other;
    std::vector<size_t> kept;
    for (size_t at = 0; at < rows.size(); ++at) {
        const std::string_view row = rows.Row(at);
        const Curve curve = CurveOf(variant, row, roles);
        const std::string key(Cell(row, roles.key));
        companionOf.emplace(key, std::string(Cell(row, roles.companion)));
        seen[key].insert(curve);
        if (top.count(curve))
            kept.push_back(at);
        else
            other[key] += PointsOf(row, roles);
    }

    struct Made {
        std::string key;
        Curve curve;
        int64_t value;
    };
    std::vector<Made> made;
    for (size_t at : kept) {
        const std::string key(Cell(rows.Row(at), roles.key));
        for (const auto& [curve, total] : top)
            if (seen[key].insert(curve).second)
                made.push_back({key, curve, 0});
    }
    const bool anyOther = std::any_of(other.begin(), other.end(), [](const auto& entry) { return entry.second > 0; });
    if (anyOther)
        for (const auto& [key, companion] : companionOf) {
            auto sum = other.find(key);
            Curve curve;
            if (variant == Variant::FileActivity)
                curve.number = -1;
            else
                curve.name = "Other";
            made.push_back({key, curve, sum == other.end() ? 0 : sum->second});
        }

    // A made curve name or sum wider than its column keeps its first LEN characters: the table description
    // stays as the server sent it.
    SharedRows result = rows.Pick(kept);
    for (const Made& row : made)
        result.Append(CTcpHPResultLine::FromString(
            MakeResultLine(variant, row.key, companionOf[row.key], CurveText(variant, row.curve), row.value, roles)));
    rows = std::move(result);
    outcome.pivoted = true;
    return outcome;
}

}  // namespace AdabasPivot
