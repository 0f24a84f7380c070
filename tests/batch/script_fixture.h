#pragma once
// What the script tests share: the log's status lines caught in a list, a snapshot of a small job table, and
// a parse and run of a script text against given managers.

#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "foundation/log.h"
#include "foundation/log_sink.h"

#include <gtest/gtest.h>

namespace qorin::test {

class LogLines : public CLogSink {
public:
    LogLines() { CLog::Process().SetOutputWindow(this); }
    ~LogLines() override { CLog::Process().SetOutputWindow(nullptr); }
    void OutputLine(char, char, const QString& text) override { lines << text; }
    bool Has(const QString& part) const { return Count(part) > 0; }
    int Count(const QString& part) const
    {
        int count = 0;
        for (const QString& line : lines)
            count += line.contains(part) ? 1 : 0;
        return count;
    }
    // The position of the first line holding the part, -1 when none does.
    qsizetype IndexOf(const QString& part) const
    {
        for (qsizetype at = 0; at < lines.size(); ++at)
            if (lines[at].contains(part))
                return at;
        return -1;
    }
    std::string All() const { return lines.join('\n').toStdString(); }
    QStringList lines;
};

// JOB (8 characters), STATUS (8), RC (integer, 4 digits, right-aligned format 2); one row per triple.
inline std::unique_ptr<CBifData> JobSnapshot(const QString& title, const std::vector<std::array<const char*, 3>>& rows)
{
    auto snapshot = std::make_unique<CBifData>();
    snapshot->m_strTitle = title;
    auto table = std::make_unique<CTcpHPTPnl>();
    table->DSPL_NAME = "JOBLIST";
    table->HEADER = title;
    table->AddColumn("JOB", 1, 8, 0, 4, 8, 1);
    table->AddColumn("STATUS", 9, 8, 0, 4, 8, 1);
    table->AddColumn("RC", 17, 4, 0, 1, 4, 2);
    snapshot->m_pTcpHPTPnl = std::move(table);
    SharedRows made;
    for (const auto& row : rows) {
        QByteArray text = QByteArray(row[0]).leftJustified(8, ' ') + QByteArray(row[1]).leftJustified(8, ' ') +
            QByteArray(row[2]).rightJustified(4, '0');
        made.Append(CTcpHPResultLine::FromString(text));
    }
    snapshot->m_rows = std::move(made);
    return snapshot;
}

struct Managers {
    CBifDataManager data;
    CBifOptionManager options;
    CBifLoopManager loops;
    CBifFileManager files;
};

// Strips, parses and (when both succeed) runs the text at top level; the parse result alone when run is false.
inline bool RunText(const QString& text, Managers& managers, ScriptHost* host = nullptr,
    const CBifParser::Variables& variables = {}, bool run = true)
{
    CBifParser parser(text, variables, 1, host);
    if (!parser.StripComments() || !parser.Parse())
        return false;
    if (!run)
        return true;
    return parser.Execute(&managers.data, &managers.options, &managers.loops, &managers.files, nullptr);
}

}  // namespace qorin::test
