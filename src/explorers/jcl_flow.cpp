#include "explorers/jcl_flow.h"

#include "conversation/record_data.h"
#include "explorers/explorer.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>

namespace jcl_flow {

QString Quoted(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString Criteria(
    const std::map<QString, int>& fields, const QString& member, const QString& library, const QString& job)
{
    auto position = [&](const char* name) {
        const auto found = fields.find(QLatin1String(name));
        return found == fields.end() ? 0 : found->second;
    };
    return QStringLiteral("&FLDNUM(%1)=%2 AND &FLDNUM(%3)=%4 AND &FLDNUM(%5)=%6")
        .arg(position("FLOMEMBERNAME"))
        .arg(Quoted(member))
        .arg(position("FLOLIBKEY"))
        .arg(Quoted(library))
        .arg(position("FLOJOBNAME"))
        .arg(Quoted(job));
}

void FilterLines(const CTcpHPTPnl& table, ResultRows& rows, const QString& step, const std::map<QString, int>& fields)
{
    std::map<int, QString> columns;
    for (const auto& [name, pos] : fields)
        columns[pos] = name;
    const QString stepField = QStringLiteral("FLOWSTEPNO"), predField = QStringLiteral("FLOPREDKEY"),
                  succField = QStringLiteral("FLOSUCCKEY"), typeField = QStringLiteral("FLOWLINKTYP");
    std::vector<bool> keep(rows.size(), false);
    std::set<QString> preds, succs;
    std::map<QString, size_t> dataSetLinks;
    CRecordData record;
    for (size_t i = 0; i < rows.size(); ++i) {
        record.Clear();
        const bool read = CRecordData::Create(record, QByteArrayView(rows[i]->View()), table, columns, true) &&
            record.GetField(stepField) && record.GetField(predField) && record.GetField(succField) &&
            record.GetField(typeField);
        if (!read) {
            CLog::Process().Trace(
                QStringLiteral("Failed to get record data"), __FILE__, "CExplorerJcl::GetFlowRecordData", __LINE__);
            CQoTools::MessageBoxError(explorer_texts::kRecordFailed);
            CLog::Process().Trace(
                QStringLiteral("FilterLines failed"), __FILE__, "CExplorerJcl::FilterLines", __LINE__);
            continue;
        }
        const QString pred = record.GetField(predField)->GetText();
        const QString succ = record.GetField(succField)->GetText();
        if (record.GetField(stepField)->GetText() == step) {
            keep[i] = true;
            if (!pred.isEmpty())
                preds.insert(pred);
            if (!succ.isEmpty())
                succs.insert(succ);
        } else if (!succ.isEmpty() && record.GetField(typeField)->GetText() == QLatin1String("DSN--DSN")) {
            dataSetLinks.emplace(succ, i);
        }
    }
    for (const QString& pred : preds) {
        if (succs.count(pred))
            continue;
        const auto link = dataSetLinks.find(pred);
        if (link != dataSetLinks.end()) {
            keep[link->second] = true;
            succs.insert(pred);
        }
    }
    size_t at = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (keep[i])
            rows[at++] = rows[i];
        else
            delete rows[i];
    }
    rows.resize(at);
}

}  // namespace jcl_flow
