// The row services of the control: the search over the shown rows for the search-result pane, and the caption
// and value pairs of a row's details. The search's wildcards are fixed and case-sensitive: "*" any run of
// characters, "?" one character, everything else itself.

#include "timebar/bar_ctrl.h"

#include "foundation/format_types.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/wildcard.h"

const QString CBarCtrl::kNoData = QStringLiteral("No data have been found.");

bool CBarCtrl::MatchSearchText(const QString& pattern, const QString& text)
{
    return CQoTools::ExactGlobMatch(pattern, text);
}

std::unique_ptr<CResultData> CBarCtrl::AllocSearchResultData(const std::map<QString, QString>& criteria)
{
    const TabInfo* info = Table();
    if (!info)
        return nullptr;
    auto result = std::make_unique<CResultData>();
    result->kind = 4;
    result->viewNumber = m_host ? m_host->ViewNumber() : 0;
    result->creatorNumber = m_instance;
    const CTcpHPTPnl* table = GetTablePanel();
    const CTcpHPSayLegend* legend = GetLegend();
    QStringList columns;
    for (const auto& [pos, name] : m_columns) {
        const auto& fields = m_definition.table->search_fields;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
        if (field == fields.end())
            continue;
        const ColumnDescriptor* column = table ? table->Column(pos) : nullptr;
        QString label = field->second;
        if (label.isEmpty() && legend && legend->m_mapLegend.count(pos))
            label = legend->m_mapLegend.at(pos);
        if (label.isEmpty())
            label = column ? column->HEADER : name;
        const bool numeric = column && CQoTools::IsNumericFormat(column->FORMAT);
        result->columns.push_back(
            {label, numeric ? 1 : 0, column ? CQoTools::GetFormatLength(column->FORMAT, column->LEN, false) : 20});
        columns.push_back(name);
    }
    CRecordData record;
    for (const auto& group : info->groups)
        for (const auto& line : group.lines) {
            const std::string_view bytes = GetResultLines().Row(size_t(line.user.row));
            if (!GetRecordData(QByteArrayView(bytes.data(), qsizetype(bytes.size())), m_columns, record)) {
                CLog::Process().Trace(QStringLiteral("Failed to get the record data"), "BarCtrl",
                    "CBarCtrl::AllocSearchResultData", __LINE__);
                break;
            }
            QStringList values;
            bool rejected = false;
            for (const QString& column : columns) {
                const CRecordData::CField* field = record.GetField(column);
                const QString text = field ? field->GetText() : QString();
                if (const auto pattern = criteria.find(column);
                    pattern != criteria.end() && !MatchSearchText(pattern->second, text)) {
                    rejected = true;
                    break;
                }
                values.push_back(text);
            }
            if (!rejected && !values.isEmpty())
                result->AddRow(line.user.row, values);
        }
    if (result->rows.empty()) {
        CQoTools::InfoMessageBox(kNoData);
        return nullptr;
    }
    return result;
}

std::vector<std::pair<QString, QString>> CBarCtrl::RowDetails(int row) const
{
    std::vector<std::pair<QString, QString>> pairs;
    const TabInfo* info = Table();
    const CTcpHPTPnl* table = GetTablePanel();
    if (!info || !table || row < 0 || size_t(row) >= GetResultLines().size())
        return pairs;
    const TabInfo::CCIDataLine* shown = nullptr;
    for (const auto& group : info->groups)
        for (const auto& line : group.lines)
            if (!shown && line.user.row == row)
                shown = &line;
    const auto style = shown && shown->style ? m_definition.table->data_line_styles.find(shown->style->id)
                                             : m_definition.table->data_line_styles.end();
    if (style == m_definition.table->data_line_styles.end())
        return pairs;
    CRecordData record;
    const std::string_view bytes = GetResultLines().Row(size_t(row));
    if (!CRecordData::Create(record, QByteArrayView(bytes.data(), qsizetype(bytes.size())), *table, m_columns, true))
        return pairs;
    const CTcpHPSayLegend* legend = GetLegend();
    auto text = [&](const QString& name) {
        const CRecordData::CField* field = record.GetField(name);
        return field ? field->GetText() : QString();
    };
    const auto& include = style->second.list_fields_include;
    if (include.empty()) {
        for (const auto& [number, column] : table->m_mapColumns) {
            const auto name = m_columns.find(number);
            const QString label =
                legend && legend->m_mapLegend.count(number) ? legend->m_mapLegend.at(number) : column.HEADER;
            pairs.emplace_back(label, name == m_columns.end() ? QString() : text(name->second));
        }
        return pairs;
    }
    for (const auto& [name, label] : include)
        for (const auto& [pos, column] : m_columns)
            if (column == name && legend && legend->m_mapLegend.count(pos))
                pairs.emplace_back(label.isEmpty() ? legend->m_mapLegend.at(pos) : label, text(name));
    return pairs;
}
