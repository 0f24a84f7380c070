#include "shell/documents.h"

#include "foundation/display_lookup.h"

#include <QFileInfo>

namespace documents {

std::shared_ptr<CQorinDocTab> FromAnswers(protocol::Answers& answers, Road road, int version, int sqlFlag,
    const CSearchRequest* request, const requests::LineCommand* command)
{
    auto document = std::make_shared<CQorinDocTab>();
    std::unique_ptr<CTcpHPResultSql> sql;
    if (road == Road::Display)
        sql = std::move(answers.sql);
    else
        sqlFlag = 0;
    LoadInfo loadInfo;
    if (answers.loadInfo)
        loadInfo = answers.loadInfo->m_mapLoadTimes;
    document->SetData(std::move(answers.commands), std::move(sql), std::move(answers.legend), std::move(answers.table),
        SharedRows(std::move(answers.rows)), std::move(loadInfo), version, sqlFlag);
    if (road == Road::Display && request)
        document->m_pSearchRequest = std::make_unique<CSearchRequest>(*request);
    if (road == Road::LineCommand && command)
        document->m_pLnCmdRequest = std::make_unique<LnCmdRequest>(*command);
    return document;
}

int KindForView(int kind, QChar defaultView)
{
    if (defaultView == QLatin1Char('T') && kind >= CQoTools::DisplayKindNetplan &&
        kind <= CQoTools::DisplayKindBarChart)
        return CQoTools::DisplayKindTable;
    return kind;
}

QString MoreRecordsText()
{
    return QStringLiteral(
        "There are more records satisfying your search criteria in the database. The displayed number of records "
        "has been reduced because of your program setting.");
}

QStringList TemplateFilters()
{
    // The bar chart's template has no filter of its own.
    return {QStringLiteral("Table (*.dat)"), QStringLiteral("Netplan (*.dat)"),
        QStringLiteral("Netplan Explorer (*.dat)"), QStringLiteral("Table and Netplan Explorer (*.dat)"),
        QStringLiteral("Barchart (*.dat)"), QStringLiteral("Line chart (*.dat)"), QStringLiteral("Pie chart (*.dat)"),
        QStringLiteral("Script (*.bif)")};
}

OpenPlan PlanOpenFiles(const std::set<QString>& files)
{
    OpenPlan plan;
    auto ends = [](const QString& path, const char* suffix) {
        return path.size() > 4 && path.right(4).toLower() == QLatin1String(suffix);
    };
    for (const QString& path : files) {
        if (ends(path, ".dat"))
            plan.documents << path;
        else if (ends(path, ".bif"))
            plan.scripts << path;
    }
    return plan;
}

std::map<QString, QString> CommandLineVariables(const std::map<QString, QString>& variables)
{
    std::map<QString, QString> kept;
    for (const auto& [name, value] : variables)
        if (!(name.size() > 5 && name.startsWith(QLatin1String("#BIF_"), Qt::CaseInsensitive)))
            kept.emplace(name, value);
    return kept;
}

QStringList AddRecentDocument(QStringList list, const QString& path, int keep)
{
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > keep)
        list.removeLast();
    return list;
}

}  // namespace documents
