#pragma once
// The rows of the table benchmarks: a job run table of seven columns (name, application, date, start time,
// duration, CPU seconds, status) with the value spread of a scheduler's history, the same for a seed.

#include "conversation/answers.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

struct RunRow {
    std::string name, application, date, start, duration, cpu, status;
};

class RunRows {
public:
    explicit RunRows(uint64_t seed = 7) : m_state(seed) { }
    RunRow Next()
    {
        RunRow row;
        static const char* statuses[] = {
            "ENDED", "ENDED", "ENDED", "ENDED", "ABEND S0C4", "ABEND S322", "ERROR", "CANCELLED", "ENDED", "ENDED"};
        for (int i = 0; i < 8; ++i)
            row.name += char('A' + Below(26));
        row.application = "APP" + std::to_string(1000 + Below(500));
        char text[40];
        std::snprintf(text, sizeof text, "%04u%02u%02u", 2020 + Below(6), 1 + Below(12), 1 + Below(28));
        row.date = text;
        std::snprintf(text, sizeof text, "%02u%02u%02u", Below(24), Below(60), Below(60));
        row.start = text;
        row.duration = std::to_string(Below(86400));
        std::snprintf(text, sizeof text, "%u.%02u", Below(10000), Below(100));
        row.cpu = text;
        row.status = statuses[Below(10)];
        return row;
    }
    // The fixed-width row: 8, 8, 8, 6, 7 (right-aligned), 9 (right-aligned), 10.
    static std::string Line(const RunRow& row)
    {
        char text[80];
        std::snprintf(text, sizeof text, "%-8s%-8s%-8s%-6s%7s%9s%-10s", row.name.c_str(), row.application.c_str(),
            row.date.c_str(), row.start.c_str(), row.duration.c_str(), row.cpu.c_str(), row.status.c_str());
        return text;
    }
    static void Describe(CTcpHPTPnl& table)
    {
        table.DSPL_ID = 1;
        table.DSPL_NAME = "RUNS";
        table.HEADER = "Job runs";
        struct Column {
            const char* header;
            int start, len, prec, type, plen, format;
        };
        const Column columns[] = {{"JOBNAME", 1, 8, 0, 4, 8, 1}, {"APPL", 9, 8, 0, 4, 8, 1},
            {"RUNDATE", 17, 8, 0, 8, 10, 5}, {"START", 25, 6, 0, 9, 8, 8}, {"DURATION", 31, 7, 0, 1, 7, 2},
            {"CPU", 38, 9, 2, 7, 9, 2}, {"STATUS", 47, 10, 0, 4, 10, 1}};
        for (const Column& c : columns)
            table.AddColumn(c.header, c.start, c.len, c.prec, c.type, c.plen, c.format);
        table.COL_CNT = int(table.m_mapColumns.size());
    }

private:
    unsigned Below(unsigned bound)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((m_state >> 33) % bound);
    }
    uint64_t m_state;
};

}  // namespace bench
