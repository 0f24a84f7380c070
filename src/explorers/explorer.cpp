#include "explorers/explorer.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"

namespace explorer_texts {
const QString kNoData = QStringLiteral("No data have been found.");
const QString kDefinitionNotFound = QStringLiteral("The setting of this graphical display was not found. Please make "
                                                   "sure that you are using the latest version of the application.");
const QString kCreateFailed = QStringLiteral("Failed to create the explorer.");
const QString kEmpty = QStringLiteral("Empty");
const QString kNoExplorerNet = QStringLiteral("Failed to find the graphical display of the explorer.");
const QString kAllocationFailed = QStringLiteral("Failed to allocate resources.");
const QString kRecordFailed = QStringLiteral("Failed to get the record data.");
}  // namespace explorer_texts

CExplorer::CExplorer(ExplorerHost& host, const ResultSource& document) : m_host(host), m_document(document) { }

CExplorer::~CExplorer() = default;

bool CExplorer::ReadRecord(QByteArrayView row, const CTcpHPTPnl* table, const std::map<int, QString>& columns,
    const QStringList& fields, CRecordData& record)
{
    record.Clear();
    if (!table || !CRecordData::Create(record, row, *table, columns, true))
        return false;
    for (const QString& field : fields)
        if (!record.GetField(field))
            return false;
    return true;
}

QString CExplorer::Text(const CRecordData& record, const QString& field)
{
    const CRecordData::CField* found = record.GetField(field);
    return found ? found->GetText() : QString();
}

std::vector<std::pair<QString, QString>> CExplorer::DetailPairs(
    const std::map<int, QString>& columns, const CTcpHPSayLegend* legend, const CRecordData& record)
{
    std::vector<std::pair<QString, QString>> pairs;
    if (!legend)
        return pairs;
    for (const auto& [pos, name] : columns) {
        const auto text = legend->m_mapLegend.find(pos);
        const CRecordData::CField* field = record.GetField(name);
        if (text != legend->m_mapLegend.end() && field)
            pairs.emplace_back(text->second, field->GetText());
    }
    return pairs;
}

bool CExplorer::GetRecordData(int row, CRecordData& record, const QStringList& fields) const
{
    const SharedRows& rows = m_document.GetLines();
    if (row >= 0 && size_t(row) < rows.size() &&
        ReadRecord(QByteArrayView(rows.Row(size_t(row))), m_document.GetTPnl(), m_mapColumns, fields, record))
        return true;
    CLog::Process().Trace(QStringLiteral("Failed to get record data"), __FILE__, "CExplorer::GetRecordData", __LINE__);
    CQoTools::MessageBoxError(explorer_texts::kRecordFailed);
    return false;
}

void CExplorer::DefinitionMissing(const char* method)
{
    CQoTools::MessageBoxError(explorer_texts::kDefinitionNotFound);
    TraceEmpty(method);
}

void CExplorer::TraceEmpty(const char* method) { CLog::Process().Trace(QString(), __FILE__, method, __LINE__); }

QString CExplorer::GetItemText(const QString& text)
{
    return text.isEmpty() ? QLatin1Char('<') + explorer_texts::kEmpty + QLatin1Char('>') : text;
}

void CExplorer::DestroyRenderers()
{
    m_host.ClearControls();
    SetShown(Shown::None, nullptr);
}

void CExplorer::SetShown(Shown kind, const ExplorerItem* item)
{
    m_shown = kind;
    m_shownItem = kind == Shown::None ? nullptr : item;
}

void CExplorer::RemoveItem(ExplorerItem& item)
{
    if (m_shownItem) {
        for (const ExplorerItem* at = m_shownItem; at; at = at->parent)
            if (at == &item) {
                DestroyRenderers();
                m_host.RefreshPanes();
                break;
            }
    }
    m_host.ItemRemoving(item);
    ExplorerItem* parent = item.parent;
    const int at = parent ? parent->IndexOf(&item) : -1;
    if (at >= 0)
        parent->children.erase(parent->children.begin() + at);
}
