#include "explorers/explorer_source.h"

#include "explorers/expansion.h"
#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>

namespace {

void Trace(const char* method, const QString& text = {}) { CLog::Process().Trace(text, __FILE__, method, __LINE__); }

struct Program {
    std::vector<bool> flags;  // per category of the table, from the program's first row
    std::vector<int> rows;
};

}  // namespace

CExplorerSource::CExplorerSource(ExplorerHost& host, const ResultSource& document, const SourceLanguage& language)
    : CExplorer(host, document), m_language(language)
{
}

void CExplorerSource::InitAll()
{
    if (!CopyDefinition(m_host.Config().m_def.table_netplan_explorers, m_def, "CExplorerSource::InitAll"))
        return;

    const QStringList fields = m_language.ProgramFields();
    Grouping<Program> groups;
    const bool read = ForEachRecord(fields, "CExplorerSource::InitAll", [&](int row, const CRecordData& record) {
        Program& program =
            groups[Text(record, fields[0])][Text(record, fields[1])][Text(record, fields[2])][Text(record, fields[3])];
        if (program.rows.empty())
            for (int flag = 4; flag < fields.size(); ++flag)
                program.flags.push_back(Text(record, fields[flag]) == QLatin1String("Y"));
        program.rows.push_back(row);
    });
    if (!read)
        return;
    Trace("CExplorerSource::InitAll", QStringLiteral("Data required for building the explorer have been parsed"));
    AddGrouped(groups, ExplorerItem::Place::Last, [&](ExplorerItem& library, const QString& name, const Program& p) {
        ExplorerItem& program = library.Add(MakeItem(4, GetItemText(name), 7, ExplorerItem::Place::Last, p.rows));
        for (size_t c = 0; c < m_language.categories.size(); ++c) {
            if (!p.flags[c])
                continue;
            const SourceCategory& category = m_language.categories[c];
            auto item = MakeItem(
                category.kind, QLatin1String(category.name), category.image, ExplorerItem::Place::Sorted, p.rows);
            item->showsChildren = true;
            program.Add(std::move(item));
        }
    });
    Trace("CExplorerSource::InitAll", QStringLiteral("Explorer created successfully"));
}

bool CExplorerSource::FillMapColumns(std::map<int, QString>& columns, const SourceCategory& category) const
{
    const auto document = m_def.documents.find(QLatin1String(category.name));
    if (document == m_def.documents.end()) {
        Trace("CExplorerSource::FillMapColumns");
        return false;
    }
    const CCfg& cfg = m_host.Config();
    const auto& [graph, version] = document->second;
    // The call net names its columns in its netplan definition, the tables in their dummies.
    const CCfg::_DEF::_COLUMNS* names = nullptr;
    if (category.net) {
        if (const CCfg::_DEF::_NETPLAN* net = cfg.FindNetplanDef(graph, version))
            names = &net->column_names;
    } else if (const CCfg::_DEF::_DUMMY* dummy = cfg.FindDummyDef(graph, version)) {
        names = &dummy->column_names;
    }
    if (!names) {
        Trace(category.net ? "CExplorerSource::FillMapColFromNetplan" : "CExplorerSource::FillMapColFromDummy");
        return false;
    }
    for (const auto& [pos, column] : *names)
        columns[pos] = column.db_name;
    return true;
}

bool CExplorerSource::AllocExpandData(ExplorerItem& item)
{
    const SourceCategory* category = m_language.Category(item.kind);
    const CTcpHPLnCmd* commands = m_document.GetLnCmd();
    if (!category || !commands || item.rows.empty())
        return false;
    int number = 0;
    int flag = 0;
    for (const auto& [at, command] : commands->m_mapCommands)
        if (command.name == QLatin1String(category->name)) {
            number = at;
            flag = command.flag;
            break;
        }
    if (number < 1)
        return false;
    const SharedRows& rows = m_document.GetLines();
    const size_t first = size_t(item.rows.front());
    if (first >= rows.size())
        return false;
    requests::LineCommand request;
    request.display = m_document.GetTPnl() ? m_document.GetTPnl()->DSPL_ID : 0;
    request.command = number;
    request.oneRow = flag == 1;
    request.rows.push_back(QByteArray(rows.Row(first).data(), qsizetype(rows.Row(first).size())));
    protocol::Answers answers;
    if (!m_host.RunLineCommand(request, answers))
        return false;
    LogMessage(1007, {QStringLiteral("%1 / %2").arg(request.display).arg(number)});
    LogMessage(1004, {QString::number(answers.rows.size())});
    if (answers.rows.empty()) {
        CQoTools::InfoMessageBox(explorer_texts::kNoData);
        return false;
    }
    CRecordData record;
    if (!GetRecordData(int(first), record, {QLatin1String(m_language.program)}))
        return false;
    const QString name =
        Text(record, QLatin1String(m_language.program)) + QStringLiteral(" - ") + QLatin1String(category->name);
    std::map<int, QString> columns;
    FillMapColumns(columns, *category);  // an empty map leaves every row unreadable, which the builders report
    const auto document = m_def.documents.find(QLatin1String(category->name));
    const int version = document == m_def.documents.end() ? 0 : document->second.second;
    item.expansion = std::make_unique<CExplorerExpansion>(answers, version, std::move(columns), &item, name);
    return true;
}

bool CExplorerSource::GetExpandRecordData(
    const CExplorerExpansion& expansion, size_t row, CRecordData& record, const QStringList& fields) const
{
    const SharedRows& rows = expansion.GetLines();
    if (row < rows.size() &&
        ReadRecord(QByteArrayView(rows.Row(row)), expansion.GetTPnl(), expansion.Columns(), fields, record))
        return true;
    Trace("CExplorerSource::GetExpandRecordData", QStringLiteral("Failed to get expanded record data"));
    CQoTools::MessageBoxError(explorer_texts::kCreateFailed);
    return false;
}

bool CExplorerSource::BuildElements(ExplorerItem& item)
{
    const SourceCategory& category = *m_language.Category(item.kind);
    const CExplorerExpansion& expansion = *item.expansion;
    QStringList fields;
    for (const char* field : category.fields)
        fields << QLatin1String(field);
    if (category.net)
        fields << QStringLiteral("MSPCALLLEVEL");
    const bool padded = fields.size() > 1 && !category.net;
    // Each row is read once; the texts wait for the longest source line.
    struct Row {
        int index;
        QStringList values;
    };
    std::vector<Row> read;
    qsizetype longest = 0;
    CRecordData record;
    const size_t count = expansion.GetLines().size();
    read.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!GetExpandRecordData(expansion, i, record, fields))
            return false;
        if (category.net && Text(record, QStringLiteral("MSPCALLLEVEL")) == QLatin1String("0"))
            continue;
        Row row {int(i), {}};
        for (const char* field : category.fields)
            row.values << Text(record, QLatin1String(field));
        if (padded)
            longest = std::max(longest, row.values.last().size());
        read.push_back(std::move(row));
    }
    std::vector<std::unique_ptr<ExplorerItem>> elements;
    elements.reserve(read.size());
    for (Row& row : read) {
        if (padded)
            row.values.last() = row.values.last().rightJustified(longest, QLatin1Char('0'));
        QString text = row.values[0];
        if (row.values.size() == 2)
            text = QStringLiteral("%1 (%2)").arg(row.values[0], row.values[1]);
        else if (row.values.size() == 3)
            text = QStringLiteral("%1, %2 (%3)").arg(row.values[0], row.values[1], row.values[2]);
        elements.push_back(MakeItem(
            item.kind + m_language.elementOffset, text, kElementImage, ExplorerItem::Place::Sorted, {row.index}));
    }
    std::stable_sort(elements.begin(), elements.end(),
        [](const auto& a, const auto& b) { return QString::compare(a->text, b->text, Qt::CaseInsensitive) < 0; });
    item.AddInOrder(std::move(elements));
    m_host.ChildrenAdded(item);
    return true;
}

bool CExplorerSource::HandleFirstExpand(ExplorerItem& item)
{
    const SourceCategory* category = m_language.Category(item.kind);
    if (!category || item.expandedOnce)
        return true;
    if (!item.expansion && !AllocExpandData(item)) {
        Trace("CExplorerSource::HandleFirstExpand");
        RemoveItem(item);
        return false;
    }
    if (!BuildElements(item)) {
        Trace("CExplorerSource::HandleFirstExpand");
        RemoveItem(item);
        return false;
    }
    item.expandedOnce = true;
    Render(item, category->net);
    return true;
}

void CExplorerSource::RenderNetplan(ExplorerItem& category) { Render(category, true); }

void CExplorerSource::RenderTable(ExplorerItem& category) { Render(category, false); }

void CExplorerSource::Render(ExplorerItem& item, bool net)
{
    if (!item.expansion) {
        const bool ok = AllocExpandData(item);
        Trace(net ? "CExplorerSource::RenderNetplan" : "CExplorerSource::RenderTable",
            QStringLiteral("Allocating expanded data, rc=") + (ok ? QLatin1Char('1') : QLatin1Char('0')));
    }
    DestroyRenderers();
    if (item.expansion) {
        const bool shown = net ? m_host.ShowNet(*item.expansion, QLatin1String(m_language.netClass))
                               : m_host.ShowGrid(*item.expansion);
        if (shown)
            SetShown(net ? Shown::Net : Shown::Grid, &item);
    }
    m_host.RefreshPanes();
}

bool CExplorerSource::HandleSelChange(ExplorerItem& item)
{
    const SourceCategory* category = m_language.ElementCategory(item.kind);
    if (!category || !item.parent || item.rows.empty())
        return true;
    ExplorerItem& parent = *item.parent;
    if (!category->net) {
        if (!Shows(Shown::Grid, &parent))
            RenderTable(parent);
        return true;
    }
    if (Shows(Shown::Grid, &parent))
        return true;
    if (!Shows(Shown::Net, &parent))
        RenderNetplan(parent);
    if (ShownKind() == Shown::Net)
        m_host.MarkNetRow(item.rows.front());
    return true;
}

bool CExplorerSource::HandleDblClk(ExplorerItem& item)
{
    if (!IsElement(item.kind))
        return false;
    ShowDetails(item);
    return true;
}

bool CExplorerSource::ShowDetails(const ExplorerItem& element)
{
    if (!element.parent || !element.parent->expansion || element.rows.empty())
        return false;
    const CExplorerExpansion& expansion = *element.parent->expansion;
    CRecordData record;
    if (!GetExpandRecordData(expansion, size_t(element.rows.front()), record)) {
        Trace("CExplorerSource::ShowDetails");
        return false;
    }
    m_host.ShowDetails(DetailPairs(expansion.Columns(), expansion.GetLegend(), record));
    return true;
}

ExplorerMenu CExplorerSource::MenuFor(const ExplorerItem& item) const
{
    ExplorerMenu menu;
    if (item.kind == 4) {
        menu.commands = m_document.GetLnCmd();
    } else if (const SourceCategory* category = m_language.Category(item.kind)) {
        if (category->net)
            menu.entries.emplace_back(kExplorerCreateNetplan, QStringLiteral("&Create Netplan"));
        menu.entries.emplace_back(kExplorerCreateTable, QStringLiteral("&Create Table"));
        if (item.expansion)
            menu.commands = item.expansion->GetLnCmd();
    } else if (IsElement(item.kind)) {
        menu.entries.emplace_back(kExplorerDetails, QStringLiteral("&Details..."));
    }
    return menu;
}

void CExplorerSource::HandleMenuCommand(ExplorerItem& item, int command)
{
    if (command == kExplorerDetails) {
        HandleDblClk(item);
    } else if (command == kExplorerCreateNetplan || command == kExplorerCreateTable) {
        if (!IsCategory(item.kind))
            return;
        if (!item.expansion && !AllocExpandData(item)) {
            Trace("CExplorerSource::HandleRClk");
            RemoveItem(item);
            return;
        }
        Render(item, command == kExplorerCreateNetplan);
    } else if (command > kExplorerLineCommandBase) {
        // Only a chosen line command acts; closing the menu gives 0.
        if (item.kind == 4)
            m_host.RunDocumentLineCommand(command - kExplorerLineCommandBase, item.rows);
        else if (IsCategory(item.kind) && item.expansion)
            m_host.RunSourceLineCommand(command - kExplorerLineCommandBase, {0}, *item.expansion);
    }
}
