#include "tables/document.h"

#include "tables/cell_text.h"
#include "tables/column_format.h"
#include "tables/table_texts.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

namespace {

void Trace(const QString& text, const char* function) { CLog::Process().Trace(text, "QorinDocTab", function, 0); }

}  // namespace

void CQorinDocTab::SetData(std::unique_ptr<CTcpHPLnCmd> lnCmd, std::unique_ptr<CTcpHPResultSql> sql,
    std::unique_ptr<CTcpHPSayLegend> legend, std::unique_ptr<CTcpHPTPnl> table, SharedRows rows, LoadInfo loadInfo,
    int displayVersion, int sqlModified)
{
    m_pTcpHPLnCmd = std::move(lnCmd);
    m_pTcpHPResultSql = std::move(sql);
    m_pTcpHPSayLegend = std::move(legend);
    m_pTcpHPTPnl = std::move(table);
    m_pLines = std::move(rows);
    m_mapLoadInfo = std::move(loadInfo);
    m_nDisplayVersion = displayVersion;
    m_bSqlModified = sqlModified;
}

bool CQorinDocTab::ReadDocument(const QString& path, DocumentParts& parts)
{
    QString error;
    if (ParseDocument(path, parts, error))
        return true;
    Trace(error, "CQorinDocTab::OnOpenDocument");
    LogMessage(6005, {path});
    // Also at the default level, so that a file named on the command line that does not open is said.
    CLog::Process().Error(error);
    CQoTools::MessageBoxError(TableString(TableText::OpenFailed));
    return false;
}

bool CQorinDocTab::OnOpenDocument(const QString& path)
{
    DocumentParts parts;
    if (!ReadDocument(path, parts))
        return false;
    m_pTcpHPTPnl = std::move(parts.m_pTcpHPTPnl);
    m_pTcpHPLnCmd = std::move(parts.m_pTcpHPLnCmd);
    m_pTcpHPSayLegend = std::move(parts.m_pTcpHPSayLegend);
    m_pTcpHPResultSql = std::move(parts.m_pTcpHPResultSql);
    m_pLines = std::move(parts.m_pLines);
    m_bSqlModified = parts.m_bSqlModified;
    m_bNoDisplay = parts.m_bNoDisplay;
    m_nDisplayVersion = parts.m_nDisplayVersion;
    return true;
}

bool CQorinDocTab::OnSaveDocument(const QString& path)
{
    Trace(QString(), "CQorinDocTab::OnSaveDocument");
    ExportFile file(path);
    QString error;
    if (!file.Open()) {
        Trace(QStringLiteral("Failed to open file: ") + path + QStringLiteral(": ") + file.Error(),
            "CQorinDocTab::OnSaveDocument");
        LogMessage(6005, {path});
        CQoTools::MessageBoxError(TableString(TableText::SaveFailed));
        return false;
    }
    const bool written =
        WriteDat(file, GetTPnl(), GetLnCmd(), GetLegend(), GetResultSql(), m_pLines.Span(), m_nDisplayVersion, error);
    const bool committed = written && file.Commit();
    if (!committed) {
        if (error.isEmpty())
            error = file.Error();
        Trace(error, "CQorinDocTab::OnSaveDocument");
        LogMessage(6006, {path});
        CQoTools::MessageBoxError(TableString(TableText::SaveFailed));
        return false;
    }
    Trace(QString(), "CQorinDocTab::OnSaveDocument");
    LogMessage(1010, {path});
    return true;
}

bool CQorinDocTab::GetCellText(std::string_view row, const ColumnDescriptor& column, QString& text)
{
    const ColumnFormat format = ColumnFormat::For(column, 1);
    if (!format.typeKnown) {
        Trace(QStringLiteral("Failed to get the record data"), "CQorinDocTab::GetCellText");
        return false;
    }
    text = format.Text(row);
    return true;
}

bool CQorinDocTab::GetColumnsWidth(const CTcpHPTPnl* table, RowSpan rows, std::vector<int>& widths)
{
    widths.clear();
    if (!table)
        return false;
    std::vector<ColumnFormat> formats;
    for (const auto& [number, column] : table->m_mapColumns) {
        formats.push_back(ColumnFormat::For(column, number));
        widths.push_back(int(column.HEADER.size()));
        if (!formats.back().typeKnown && !rows.empty()) {
            Trace(QStringLiteral("Failed to get the record data"), "CQorinDocTab::GetColumnsWidth");
            return false;
        }
    }
    std::string text;
    for (const CTcpHPResultLine* row : rows)
        for (size_t c = 0; c < formats.size(); ++c) {
            text.clear();
            formats[c].AppendText(row->View(), text);
            widths[c] = std::max(widths[c], int(CellTextLength(text)));
        }
    return true;
}

bool CQorinDocTab::GetAsVector(const CTcpHPTPnl* table, RowSpan rows, TableRows& out)
{
    if (!table)
        return false;
    std::vector<ColumnFormat> formats;
    std::vector<TableCell> header;
    for (const auto& [number, column] : table->m_mapColumns) {
        formats.push_back(ColumnFormat::For(column, number));
        header.push_back({column.HEADER, column.FORMAT == 2});
    }
    out.push_back(std::move(header));
    for (const CTcpHPResultLine* row : rows) {
        std::vector<TableCell> cells;
        for (const ColumnFormat& format : formats) {
            if (!format.typeKnown) {
                Trace(QStringLiteral("Failed to get the record data"), "CQorinDocTab::GetAsVector");
                return false;
            }
            cells.push_back({format.Text(row->View()), format.rightAligned});
        }
        out.push_back(std::move(cells));
    }
    return true;
}

namespace {

template <class Part> std::unique_ptr<Part> CloneOf(const Part* part)
{
    return part ? std::unique_ptr<Part>(part->Clone()) : nullptr;
}

}  // namespace

std::shared_ptr<CQorinDocTab> DocumentOfRows(const CQorinDocTab& source, SharedRows rows, const QString& title)
{
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(CloneOf(source.GetLnCmd()), CloneOf(source.GetResultSql()), CloneOf(source.GetLegend()),
        CloneOf(source.GetTPnl()), std::move(rows), source.m_mapLoadInfo, source.GetDisplayVersion(),
        source.GetSqlModified());
    document->m_bNoDisplay = source.HasNoDisplay();
    document->m_strTitle = title;
    return document;
}
