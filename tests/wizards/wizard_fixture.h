#pragma once
// A display of twelve columns of every kind the line wizard tells apart, and the locale of a test.

#include "conversation/answers.h"
#include "foundation/settings.h"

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
