#include "explorers/explorer_jcl.h"

#include "explorers/jcl_flow.h"
#include "foundation/catalogue.h"
#include "foundation/display_lookup.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

namespace {

void Trace(const char* method, const QString& text = {}) { CLog::Process().Trace(text, __FILE__, method, __LINE__); }

// The leading digits of a number of 0 or more ("3X" is 3); anything else is 0, with the trace.
int LeadingNumber(const QString& text, const char* what)
{
    qsizetype end = 0;
    if (end < text.size() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    if (ok && value >= 0)
        return value;
    Trace("CExplorerJcl::InitAll", QStringLiteral("Failed to convert %1 to integer; using 0 instead").arg(what));
    return 0;
}

using DataSets = std::map<QString, std::vector<int>>;
using Concatenations = std::map<int, DataSets>;

struct DdInfo {
    QString disposition;
    Concatenations concatenations;
};

struct StepInfo {
    QString program;
    std::map<QString, DdInfo> dds;
    std::vector<int> rows;
};

struct JobInfo {
    std::map<int, StepInfo> steps;
    std::map<QString, Concatenations> dds;
    std::vector<int> rows;
};

const QStringList kFields {QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QStringLiteral("DDFLIB"),
    QStringLiteral("DDFJN"), QStringLiteral("DDFSTEP#"), QStringLiteral("DDFCC#"), QStringLiteral("DDFPGMN"),
    QStringLiteral("DDFDDN"), QStringLiteral("DDFDSN"), QStringLiteral("DDFDISP")};

void AddDataSets(ExplorerItem& dd, const Concatenations& concatenations)
{
    for (const auto& [number, dataSets] : concatenations)
        for (const auto& [name, rows] : dataSets)
            dd.Add(
                MakeItem(CExplorerJcl::kDataSet, CExplorer::GetItemText(name), 8, ExplorerItem::Place::Sorted, rows));
}

}  // namespace

CExplorerJcl::CExplorerJcl(ExplorerHost& host, const ResultSource& document) : CExplorer(host, document) { }

QString CExplorerJcl::GetDDText(const QString& name, const QString& disposition)
{
    const QString text = GetItemText(name);
    return disposition.isEmpty() ? text : text + QStringLiteral("    /") + disposition;
}

void CExplorerJcl::InitAll()
{
    if (!CopyDefinition(m_host.Config().m_def.netplan_explorers, m_def, "CExplorerJcl::InitAll"))
        return;

    Grouping<JobInfo> groups;
    const bool read = ForEachRecord(kFields, "CExplorerJcl::InitAll", [&](int row, const CRecordData& record) {
        const int step = LeadingNumber(Text(record, kFields[4]), "stepno");
        const int concatenation = LeadingNumber(Text(record, kFields[5]), "catno");
        JobInfo& job = groups[Text(record, kFields[0])][Text(record, kFields[1])][Text(record, kFields[2])]
                             [Text(record, kFields[3])];
        job.rows.push_back(row);
        const QString dd = Text(record, kFields[7]);
        const QString dataSet = Text(record, kFields[8]);
        if (step != 0) {
            auto [at, added] = job.steps.try_emplace(step);
            StepInfo& info = at->second;
            if (added)
                info.program = Text(record, kFields[6]);
            info.rows.push_back(row);
            auto [ddAt, ddAdded] = info.dds.try_emplace(dd);
            if (ddAdded)
                ddAt->second.disposition = Text(record, kFields[9]);
            ddAt->second.concatenations[concatenation][dataSet].push_back(row);
        } else {
            job.dds[dd][concatenation][dataSet].push_back(row);
        }
    });
    if (!read)
        return;
    Trace("CExplorerJcl::InitAll", QStringLiteral("Data required for building the explorer have been parsed"));
    using Place = ExplorerItem::Place;
    AddGrouped(groups, Place::Sorted, [](ExplorerItem& library, const QString& name, const JobInfo& job) {
        ExplorerItem& jobItem = library.Add(MakeItem(kJob, GetItemText(name), 4, Place::Sorted, job.rows));
        for (const auto& [dd, concatenations] : job.dds)
            AddDataSets(
                jobItem.Add(MakeItem(kJobDd, GetItemText(dd), dd == QLatin1String("JOBLIB") ? 5 : 6, Place::Sorted)),
                concatenations);
        for (const auto& [number, step] : job.steps) {
            ExplorerItem& stepItem = jobItem.Add(MakeItem(kStep, GetItemText(step.program), 7, Place::Last, step.rows));
            for (const auto& [dd, info] : step.dds) {
                const bool steplib = dd == QLatin1String("STEPLIB");
                AddDataSets(stepItem.Add(MakeItem(kStepDd, GetDDText(dd, info.disposition), steplib ? 5 : 6,
                                steplib ? Place::First : Place::Sorted)),
                    info.concatenations);
            }
        }
    });
    Trace("CExplorerJcl::InitAll", QStringLiteral("Explorer created successfully"));
}

bool CExplorerJcl::HandleDblClk(ExplorerItem& item)
{
    if (item.kind != kDataSet)
        return false;
    CRecordData record;
    if (item.rows.empty() || !GetRecordData(item.rows.front(), record)) {
        Trace("CExplorerJcl::HandleDblClk");
        return true;
    }
    m_host.ShowDetails(DetailPairs(m_mapColumns, m_document.GetLegend(), record));
    return true;
}

ExplorerMenu CExplorerJcl::MenuFor(const ExplorerItem& item) const
{
    ExplorerMenu menu;
    if (item.kind == kJob || item.kind == kStep)
        menu.entries.emplace_back(kExplorerCreateNetplan, QStringLiteral("&Create Netplan"));
    else if (item.kind == kDataSet)
        menu.entries.emplace_back(kExplorerDetails, QStringLiteral("&Details..."));
    if (item.kind == kJob)
        menu.commands = m_document.GetLnCmd();
    return menu;
}

void CExplorerJcl::HandleMenuCommand(ExplorerItem& item, int command)
{
    if (command == kExplorerDetails)
        HandleDblClk(item);
    else if (command == kExplorerCreateNetplan && (item.kind == kJob || item.kind == kStep))
        ShowNet(item);
    else if (command > kExplorerLineCommandBase && item.kind == kJob)
        m_host.RunDocumentLineCommand(command - kExplorerLineCommandBase, item.rows);
}

std::map<QString, int> CExplorerJcl::GetFlowFieldNumbers() const
{
    std::map<QString, int> fields;
    const CCfg& cfg = m_host.Config();
    if (const CCfg::_DEF::_NETPLAN* net = cfg.FindNetplanDef(m_def.graph_id, m_def.graph_ver)) {
        for (const auto& [pos, column] : net->column_names)
            fields.emplace(column.db_name, pos);
        return fields;
    }
    CQoTools::MessageBoxError(explorer_texts::kNoExplorerNet);
    return fields;
}

std::unique_ptr<CJclNetData> CExplorerJcl::GetNetplanData(const ExplorerItem& item)
{
    const QString failed = QStringLiteral("GetNetplanData failed, no netplan is displayed");
    CRecordData record;
    const QStringList fields {
        QStringLiteral("DDFMEMB"), QStringLiteral("DDFLIB"), QStringLiteral("DDFJN"), QStringLiteral("DDFSTEP#")};
    if (item.rows.empty() || !GetRecordData(item.rows.front(), record, fields)) {
        Trace("CExplorerJcl::GetNetplanData", failed);
        return nullptr;
    }
    const std::map<QString, int> numbers = GetFlowFieldNumbers();
    if (numbers.empty()) {
        Trace("CExplorerJcl::GetNetplanData", failed);
        return nullptr;
    }
    const QString job = Text(record, fields[2]);
    const QString criteria = jcl_flow::Criteria(numbers, Text(record, fields[0]), Text(record, fields[1]), job);
    protocol::Answers answers;
    if (!m_host.GetData(CQoTools::GetDisplayId(m_def.graph_id), criteria, answers)) {
        Trace("CExplorerJcl::GetNetplanData",
            QStringLiteral("GetNetplanData failed - CWorkingGetData haven't returned usable data"));
        return nullptr;
    }
    LogMessage(1004, {QString::number(answers.rows.size())});
    if (answers.rows.empty()) {
        CQoTools::InfoMessageBox(explorer_texts::kNoData);
        Trace("CExplorerJcl::GetNetplanData",
            QStringLiteral("GetNetplanData haven't returned any record, no netpaln is displayed"));
        return nullptr;
    }
    if (item.kind == kStep && answers.table)
        jcl_flow::FilterLines(*answers.table, answers.rows, Text(record, fields[3]), numbers);
    Trace("CExplorerJcl::GetNetplanData", QStringLiteral("GetNetplanData OK"));
    return std::make_unique<CJclNetData>(answers, m_def.graph_ver, job);
}

void CExplorerJcl::ShowNet(ExplorerItem& item)
{
    if (!item.flow)
        item.flow = GetNetplanData(item);
    DestroyRenderers();
    if (item.flow && m_host.ShowNet(*item.flow, QStringLiteral("CNetCtrlExpJcl")))
        SetShown(Shown::Net, &item);
    m_host.RefreshPanes();
}
