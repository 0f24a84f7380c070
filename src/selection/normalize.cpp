#include "selection/normalize.h"

#include "foundation/date_input.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "selection/active_table.h"
#include "selection/selection_texts.h"

#include <array>

namespace SelectionRequest {

namespace {

enum Part { Day, Month, Year, Hour, Minute, Second, None };

struct Rewrite {
    int format;
    std::array<Part, 6> arriving;  // None ends the list
    const char* sent;  // letters of the parts in the order year, month, day, hour, minute, second
};

constexpr Part N = None;
// The layouts in which values arrive (101 to 105 take the locale's date order) and the layout sent.
constexpr Rewrite kRewrites[] = {
    {4, {Day, Month, Year, N, N, N}, "yMD"},
    {5, {Day, Month, Year, N, N, N}, "YMD"},
    {6, {Year, Month, Day, Hour, Minute, Second}, "YMDhms"},
    {7, {Hour, Minute, N, N, N, N}, "hm"},
    {8, {Hour, Minute, Second, N, N, N}, "hms"},
    {9, {Hour, Minute, Second, N, N, N}, "hms"},
    {10, {Day, Month, Year, Hour, Minute, Second}, "YMDhms"},
    {17, {Day, Month, Year, Hour, Minute, Second}, "YMDhms"},
    {11, {Day, Month, Year, Hour, Minute, N}, "YMDhm"},
    {12, {Month, Day, Year, Hour, Minute, Second}, "YMDhms"},
    {18, {Month, Day, Year, Hour, Minute, Second}, "YMDhms"},
    {13, {Month, Day, Year, Hour, Minute, N}, "YMDhm"},
    {14, {Month, Day, Year, N, N, N}, "YMD"},
    {30, {Year, Month, Day, N, N, N}, "yMD"},
    {31, {Year, Month, Day, N, N, N}, "YMD"},
    {32, {Year, Month, Day, Hour, Minute, Second}, "YMDhms"},
    {33, {Year, Month, Day, Hour, Minute, N}, "YMDhm"},
    {34, {Year, Month, Day, Hour, Minute, Second}, "YMDhms"},
    {35, {Year, Month, Day, Hour, Minute, N}, "YMDhm"},
    {101, {N, N, N, N, N, N}, "yMD"},
    {102, {N, N, N, N, N, N}, "YMD"},
    {103, {N, N, N, Hour, Minute, N}, "YMDhm"},
    {104, {N, N, N, Hour, Minute, Second}, "YMDhms"},
    {105, {N, N, N, Hour, Minute, Second}, "YMDhms"},
};

const Rewrite* FindRewrite(int format)
{
    for (const Rewrite& rewrite : kRewrites)
        if (rewrite.format == format)
            return &rewrite;
    return nullptr;
}

bool IsNumericType(int type) { return type == 1 || type == 2 || type == 3 || type == 7 || type == 13; }

std::array<Part, 6> ArrivingParts(const Rewrite& rewrite)
{
    std::array<Part, 6> parts = rewrite.arriving;
    if (rewrite.format >= 101) {
        const int order = Settings().locale.order;
        const std::array<Part, 3> date = order == 1 ? std::array {Day, Month, Year}
            : order == 0                            ? std::array {Month, Day, Year}
                                                    : std::array {Year, Month, Day};
        parts[0] = date[0];
        parts[1] = date[1];
        parts[2] = date[2];
        if (rewrite.format == 101 || rewrite.format == 102)
            parts[3] = parts[4] = parts[5] = None;
    }
    return parts;
}

}  // namespace

QString ServerValue(const QString& value, int type, int format)
{
    const Rewrite* rewrite = IsNumericType(type) ? nullptr : FindRewrite(format);
    if (!rewrite)
        return value;
    // The locale layouts too are cut at these separators only, as they are for every other layout.
    const QString separators = QStringLiteral("/.,-:");
    int raw[6];
    const int count =
        CQoTools::SplitDateTimeParts(value, raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], separators, true);
    const std::array<Part, 6> arriving = ArrivingParts(*rewrite);
    int needed = 0;
    while (needed < 6 && arriving[needed] != None)
        ++needed;
    // What the checker never gives (too few parts) is sent as it stands.
    if (count < needed)
        return value;
    int parts[6] = {-1, -1, -1, -1, -1, -1};
    for (int at = 0; at < needed; ++at)
        parts[arriving[at]] = raw[at];
    QString sent;
    for (const char* letter = rewrite->sent; *letter; ++letter) {
        const bool longYear = *letter == 'Y';
        const int width = longYear ? 4 : 2;
        const Part part = *letter == 'Y' || *letter == 'y' ? Year
            : *letter == 'M'                               ? Month
            : *letter == 'D'                               ? Day
            : *letter == 'h'                               ? Hour
            : *letter == 'm'                               ? Minute
                                                           : Second;
        const int number = parts[part];
        sent += number == -2 ? QString(width, QLatin1Char(' '))
                             : QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    }
    while (sent.endsWith(QLatin1Char(' ')))
        sent.chop(1);
    return sent;
}

bool ReplaceInSelection(CSearchRequest& request, const ActiveTable* table, bool tell)
{
    if (!table)
        return true;
    for (auto& [number, rows] : request.m_mapRows) {
        if (rows.empty() || rows.front().m_strOperator != QLatin1String("IN"))
            continue;
        const CSearchElement in = rows.front();
        std::list<CSearchElement> replaced;
        for (const QString& selected : table->SelectedColumnValues(in.m_nColumnIndex)) {
            QString input = selected, converted;
            int digits = 0;
            if (!CQoTools::ParseDateInput(input, converted, digits, in.m_nType, in.m_nFormat, true)) {
                CLog::Process().Trace(QStringLiteral("failed to convert value for IN SELECTION operator"), "Search",
                    "CSearchFilterContainer::ReplaceInSelection", __LINE__);
                if (tell)
                    CQoTools::MessageBoxError(SelectionText(SelText::InSelectionValueIncompatible) + selected);
                return false;
            }
            CSearchElement row = in;
            row.m_strOperator = QStringLiteral("EQ");
            row.m_strValue = converted;
            row.m_strConvertedValue = converted;
            row.m_nSignificantLength = digits;
            replaced.push_back(row);
        }
        rows = std::move(replaced);
    }
    return true;
}

bool NormalizeRequest(const CSearchRequest& request, const ActiveTable* table, CSearchRequest& sent, bool tell)
{
    sent = request;
    if (!ReplaceInSelection(sent, table, tell))
        return false;
    const bool hebrew = Settings().activeCodePage == 1255;
    for (auto& [number, rows] : sent.m_mapRows) {
        for (CSearchElement& row : rows) {
            if (row.m_strValue.isEmpty())
                continue;
            row.m_strValue = ServerValue(row.m_strValue, row.m_nType, row.m_nFormat);
            if (row.m_nSignificantLength > 0 && row.m_nSignificantLength < row.m_strValue.size())
                row.m_strValue.truncate(row.m_nSignificantLength);
            if (hebrew)
                CQoTools::ReorderBidi(row.m_strValue);
        }
    }
    return true;
}

}  // namespace SelectionRequest
