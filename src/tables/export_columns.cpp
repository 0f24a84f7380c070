#include "tables/export_columns.h"

#include "tables/cell_text.h"
#include "tables/table_settings.h"

#include "foundation/log.h"

TableSettings& TablesConfig()
{
    static TableSettings settings;
    return settings;
}

QString RecordDataFailure() { return QStringLiteral("Failed to get the record data"); }

bool ExportColumns::Resolve(
    const CTcpHPTPnl* table, const std::vector<int>& numbers, const HeaderNames* names, bool withRows, QString& error)
{
    m_columns.clear();
    if (!table) {
        error = QStringLiteral("no table description");
        return false;
    }
    for (int number : numbers) {
        const ColumnDescriptor* column = table->Column(number);
        if (!column) {
            error = QStringLiteral("An exception while saving document: no column %1").arg(number);
            return false;
        }
        QString header = column->HEADER;
        if (names) {
            auto name = names->find(column->HEADER);
            if (name == names->end()) {
                error = QStringLiteral("An exception while saving document: no name for ") + column->HEADER;
                return false;
            }
            header = name->second;
        }
        // A name that repeats the HEADER is the received text still (the scripts map every header).
        m_columns.push_back({ColumnFormat::For(*column, number), header, header != column->HEADER});
        if (withRows && !m_columns.back().format.typeKnown) {
            error = RecordDataFailure();
            return false;
        }
    }
    return true;
}

QString ShownHeader(const ExportColumn& column)
{
    return column.named ? column.header : ConvertReceivedText(column.header);
}

bool FinishWrite(const ExportFile& file, QString& error, const char* success, const char* function)
{
    if (file.Failed()) {
        error = file.Error();
        return false;
    }
    CLog::Process().Trace(QString::fromLatin1(success), "QorinDocTab", function, __LINE__);
    return true;
}

void ExportColumns::Cells(std::string_view row, std::vector<std::string>& cells) const
{
    cells.resize(m_columns.size());
    for (size_t at = 0; at < m_columns.size(); ++at) {
        cells[at].clear();
        m_columns[at].format.AppendText(row, cells[at]);
    }
}

bool DistinctRows::Admit(const std::vector<std::string>& cells)
{
    if (!m_on)
        return true;
    std::string key;
    for (const std::string& cell : cells) {
        key += std::to_string(cell.size());
        key += ':';
        key += cell;
    }
    return m_seen.insert(std::move(key)).second;
}
