#include "tables/ui/result_table_view.h"

#include "config/cfg.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "selection/ui/criteria_dialogs.h"
#include "selection/ui/sql_console.h"
#include "tables/line_command.h"
#include "tables/program_services.h"
#include "tables/ui/tab_grid_ctrl.h"
#include "tables/web_link.h"
#include "toolkit/opener.h"

namespace {

// The saved layouts of the user settings.
class CfgLayoutStore : public TableLayoutStore {
public:
    explicit CfgLayoutStore(CCfg& cfg) : m_cfg(cfg) { }
    const TableLayout* Find(const QString& display) const override
    {
        auto found = m_cfg.m_usr.table_layouts.find(display);
        if (found == m_cfg.m_usr.table_layouts.end())
            return nullptr;
        TableLayout& layout = m_read[display];
        layout.frozen = found->second.frozen_columns;
        layout.columns.clear();
        for (const auto& column : found->second.columns)
            layout.columns.push_back({column.id, column.visible ? 1 : 0, column.sort, column.header, column.legend});
        return &layout;
    }
    void Put(const QString& display, const TableLayout& layout) override
    {
        CCfg::_USR::_TABLE_LAYOUT& stored = m_cfg.m_usr.table_layouts[display];
        stored.frozen_columns = layout.frozen;
        stored.columns.clear();
        for (const TableLayoutColumn& column : layout.columns)
            stored.columns.push_back({column.id, column.visible != 0, column.sort, column.header, column.legend});
    }
    bool Save() override { return m_cfg.SaveUserXml(); }

private:
    CCfg& m_cfg;
    mutable std::map<QString, TableLayout> m_read;
};

// The configured web links of a display, and the opening of one for document rows.
std::vector<WebLink> WebLinksOf(const CCfg& cfg, const QString& display)
{
    std::vector<WebLink> links;
    auto found = cfg.m_ini.web_link_ln_cmd.find(display.toUpper());
    if (found != cfg.m_ini.web_link_ln_cmd.end())
        for (size_t at = 0; at < found->second.size(); ++at)
            links.push_back({found->second[at].name, QVariant::fromValue(at)});
    return links;
}

void OpenWebLink(const CCfg& cfg, const CQorinDocTab& document, size_t link, const std::vector<int>& rows)
{
    const CTcpHPTPnl* table = document.GetTPnl();
    auto found = table ? cfg.m_ini.web_link_ln_cmd.find(table->DSPL_NAME.toUpper()) : cfg.m_ini.web_link_ln_cmd.end();
    if (found == cfg.m_ini.web_link_ln_cmd.end() || link >= found->second.size())
        return;
    std::map<int, QString> names;
    for (const auto& [number, column] : table->m_mapColumns)
        names[number] = column.HEADER;
    std::vector<CRecordData> records;
    for (int row : rows) {
        CRecordData record;
        const std::string_view text = document.GetLines().Row(size_t(row));
        if (!CRecordData::Create(record, QByteArrayView(text.data(), qsizetype(text.size())), *table, names, true)) {
            CQoTools::MessageBoxError(QStringLiteral("Can't parse the data line, the web link can't be opened."));
            CLog::Process().Trace(QStringLiteral("failed to create the Record Data from the source line"),
                "QorinTabView", "CQorinTabView::OpenWebLink", 0);
            return;
        }
        records.push_back(std::move(record));
    }
    if (records.empty())
        return;
    const CCfgTypes::_WEB_LINK_LN_CMD& definition = found->second[link];
    CWebLink web(std::move(records), definition.link_base, definition.link_parm);
    web.Open([](const WebLinkAction& action) {
        const OpenResult result =
            action.isUrl ? TheOpener().OpenUrl(action.url) : TheOpener().StartProgram(action.program, action.arguments);
        if (!result.ok)
            CLog::Process().Trace(result.error, "WebLink", "CWebLink::Open", 0);
    });
}

}  // namespace

void OpenDocumentIn(ViewHost& host, int kind, std::shared_ptr<CQorinDocTab> document, const QString& title)
{
    documents::DocumentPayload payload;
    payload.document = std::move(document);
    payload.title = title;
    host.NewDocument(kind, std::move(payload));
}

void ShowTableOf(ViewHost& host, std::shared_ptr<CQorinDocTab> document, const QString& title)
{
    if (DocumentView* table = host.FindView(document.get(), KindTable))
        host.ActivateDocument(table);
    else
        OpenDocumentIn(host, KindTable, std::move(document), title);
}

bool HasSqlToShow(const CQorinDocTab& document)
{
    const CTcpHPResultSql* sql = document.GetResultSql();
    return sql && !sql->m_strSql.isEmpty();
}

bool HasCriteriaToShow(const CQorinDocTab& document)
{
    return document.m_pSearchRequest && document.m_pSearchRequest->m_strSql.isEmpty();
}

// The console stays one object through the attempts, so "Try again" shows the text last confirmed.
void ShowSqlOf(ProgramServices& program, const CQorinDocTab& document, int kind, QWidget* parent)
{
    if (!HasSqlToShow(document))
        return;
    const CTcpHPResultSql* sql = document.GetResultSql();
    // The window may close while a dialog runs: take what the attempts need now.
    const int display = document.GetTPnl() ? document.GetTPnl()->DSPL_ID : 0;
    const int version = document.GetDisplayVersion();
    program.PublishSession();
    CSql console(sql->m_strSql, program.Connected() ? 1 : 0, parent);
    if (document.GetSqlModified())
        console.m_nSourceModified = 1;
    if (console.exec() != QDialog::Accepted)
        return;
    for (;;) {
        CSearchRequest request;
        request.m_nFreeSql = console.m_nChanged;
        request.m_strSql = console.m_strSql;
        const int sent = console.m_nChanged ? 0 : display;
        if (program.RerunSearch(sent, request, kind, version, parent) != ProgramServices::Rerun::TryAgain)
            return;
        if (console.exec() != QDialog::Accepted)
            return;
    }
}

void ShowCriteriaOf(const CQorinDocTab& document, QWidget* parent)
{
    if (!HasCriteriaToShow(document))
        return;
    CShowCriteria dialog(*document.m_pSearchRequest, parent);
    dialog.exec();
}

TabViewServices ResultTableView::Services(ProgramServices& program, TableLayoutStore* layouts)
{
    TabViewServices services;
    services.layouts = layouts;
    services.help = [&program](const QString& topic) { program.ShowHelp(topic); };
    // Sub-tables, groupings and expansions are new documents like any other: the frame logs and keeps them.
    services.openTable = [&program](std::shared_ptr<CQorinDocTab> document, const QString& title) {
        documents::DocumentPayload payload;
        payload.document = std::move(document);
        payload.title = title;
        return dynamic_cast<CQorinTabView*>(program.CreateDocument(KindTable, title, std::move(payload)));
    };
    services.statistics = [&program](const CQorinDocTab& document, QWidget* parent) {
        program.ShowStatistics(document, parent);
    };
    services.rowDetails = [&program](const CQorinDocTab& document, int row, QWidget* parent) {
        program.ShowRowDetails(document, row, parent);
    };
    services.lineCommand = [&program](const CQorinDocTab& document, int command, const std::vector<int>& rows) {
        const CTcpHPTPnl* table = document.GetTPnl();
        const requests::LineCommand request = LineCommandOf(document, command, rows);
        const QString title = document.GetLnCmd() ? document.GetLnCmd()->GetCommandText(command) : QString();
        program.RunLineCommand(request, title, table ? table->HEADER : QString(), nullptr);
    };
    services.showSql = [&program](const CQorinDocTab& document, int kind, QWidget* parent) {
        ShowSqlOf(program, document, kind, parent);
    };
    services.showCriteria = ShowCriteriaOf;
    CCfg& cfg = program.Config();
    CTabGridCtrlVirt::SetTableFont(cfg.TableFont());
    services.tableClass = [&cfg](const QString& display, int version) { return cfg.GetTableClass(display, version); };
    services.hasDefinition = [&cfg](
                                 const QString& display, int version) { return cfg.HasDefinition(display, version); };
    services.webLinks = [&cfg](const QString& display) { return WebLinksOf(cfg, display); };
    services.openWebLink = [&cfg](
                               const QVariant& definition, const CQorinDocTab& document, const std::vector<int>& rows) {
        OpenWebLink(cfg, document, definition.value<size_t>(), rows);
    };
    return services;
}

ResultTableView::ResultTableView(const documents::DocumentPayload& payload, ViewHost& host, ProgramServices& program)
    : SavedLayouts {std::make_unique<CfgLayoutStore>(program.Config())},
      CQorinTabView(payload.document, payload.title, host, Services(program, layouts.get()))
{
}

ResultTableView::~ResultTableView() = default;
