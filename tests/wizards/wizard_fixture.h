#pragma once
// A display of twelve columns of every kind the line wizard tells apart, and the locale of a test.

#include "conversation/answers.h"
#include "foundation/settings.h"

#include <ostream>

// Failed expectations print texts readably.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace linewizard::test {

inline CTcpHPTPnl TwelveColumns()
{
    struct Col {
        const char* header;
        int len, type, format;
    };
    const Col cols[] = {{"JOBNAME", 8, 4, 1}, {"APPL", 8, 4, 1}, {"COUNT", 6, 1, 2}, {"RDATE", 10, 8, 5},
        {"RTIME", 8, 9, 8}, {"START_STAMP", 14, 4, 1}, {"SECONDS", 6, 1, 2}, {"HHMM", 5, 9, 7}, {"BIG", 12, 13, 3},
        {"STAMP", 19, 10, 6}, {"SHORTD", 8, 8, 4}, {"CLASS", 1, 4, 1}};
    CTcpHPTPnl table;
    table.DSPL_ID = 4711;
    table.DSPL_NAME = QStringLiteral("GRAPHOPCRUN");
    table.HEADER = QStringLiteral("Batch - Jobs - Run times");
    int start = 1, number = 1;
    for (const Col& c : cols) {
        table.m_mapColumns[number++] = {QLatin1String(c.header), start, c.len, 0, c.type, c.len, c.format, c.format};
        start += c.len;
    }
    table.COL_CNT = int(table.m_mapColumns.size());
    return table;
}

// Sets the program's locale for one test and puts the old one back.
class LocaleScope {
public:
    LocaleScope(int order, const char* dateSeparator, const char* timeSeparator = ":") : m_saved(Settings().locale)
    {
        Settings().locale = {order, QLatin1String(dateSeparator), QLatin1String(timeSeparator)};
    }
    ~LocaleScope() { Settings().locale = m_saved; }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    LocaleDateSettings m_saved;
};

}  // namespace linewizard::test

namespace linewizard::test {

// The sample site's "Batch - Jobs - Run times": the display its stored line charts are drawn on.
inline CTcpHPTPnl RunTimes()
{
    struct Col {
        const char* header;
        int type, len, prec, format;
    };
    const Col cols[] = {{"JOBNAME", 4, 8, 0, 1}, {"APPLICATION", 4, 3, 0, 1}, {"RUN_DATE", 8, 8, 0, 31},
        {"START_TIME", 9, 6, 0, 8}, {"START_STAMP", 10, 14, 0, 10}, {"END_STAMP", 10, 14, 0, 10},
        {"SECONDS", 2, 6, 0, 2}, {"CPU", 3, 9, 2, 2}, {"RC", 1, 4, 0, 3}, {"STATUS", 4, 8, 0, 1},
        {"RECORDS", 13, 12, 0, 2}, {"AMOUNT", 7, 16, 2, 2}, {"RUN_TIME", 9, 6, 0, 8}};
    CTcpHPTPnl table;
    table.DSPL_ID = 1002;
    table.DSPL_NAME = QStringLiteral("GRAPHOPCRUN");
    table.HEADER = QStringLiteral("Batch - Jobs - Run times");
    int start = 1, number = 1;
    for (const Col& c : cols) {
        table.m_mapColumns[number++] = {
            QLatin1String(c.header), start, c.len, c.prec, c.type, c.len, c.format, c.format};
        start += c.len;
    }
    table.COL_CNT = int(table.m_mapColumns.size());
    return table;
}

}  // namespace linewizard::test
