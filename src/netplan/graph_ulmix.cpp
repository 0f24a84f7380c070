#include "netplan/graph_ulmix.h"
#include "netplan/net_sample.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"

namespace {

// The fields of each annotation column: the line commands above, the join pairs below.
const std::pair<const char*, const char*> kColumns[] = {
    {"MM4LCKEY", "_NUM_LEFT"}, {"MM4LCLONGD", "_TXT_LEFT"}, {"MM4LCKEY2", "_NUM_RIGHT"}, {"MM4LCLONGD2", "_TXT_RIGHT"}};

QString Text(const CRecordData& record, const QString& column)
{
    const CRecordData::CField* field = record.GetField(column);
    return field ? field->GetText() : QString();
}

}  // namespace

void CNetCtrlGraphUlmix::AddDerivedFields(CRecordData& record) const
{
    QString numbers, left, right;
    for (int i = 1; i <= 9; ++i) {
        const QString digit = QString::number(i);
        const QString from = Text(record, QStringLiteral("MM4TABF") + digit) + QLatin1Char('.') +
            Text(record, QStringLiteral("MM4COLF") + digit);
        const QString to = Text(record, QStringLiteral("MM4TABT") + digit) + QLatin1Char('.') +
            Text(record, QStringLiteral("MM4COLT") + digit);
        if (from == QLatin1String(".") && to == QLatin1String("."))
            continue;
        numbers += digit + QLatin1Char('\n');
        left += from + QLatin1Char('\n');
        right += to + QLatin1Char('\n');
    }
    for (QString* text : {&numbers, &left, &right})
        while (!text->isEmpty() && text->back().isSpace())
            text->chop(1);
    const std::pair<const char*, const QString*> fields[] = {
        {"_NUM_LEFT", &numbers}, {"_TXT_LEFT", &left}, {"_NUM_RIGHT", &numbers}, {"_TXT_RIGHT", &right}};
    for (const auto& [name, text] : fields) {
        CRecordData::CStringField field;
        field.m_nType = 4;
        field.Create(*text);
        record.AddField(QLatin1String(name), field);
    }
}

bool CNetCtrlGraphUlmix::GetLinkFormat(
    TextMeasurer& measurer, const CRecordData& record, CNetFormat& format, CLinkAttr& attr, const QString& typeId)
{
    if (!CNetCtrl::GetLinkFormat(measurer, record, format, attr, typeId))
        return false;
    const Netplan::_LINK* link = nullptr;
    for (const Netplan::_LINK& candidate : m_def.links)
        if (candidate.id == format.id)
            link = &candidate;
    if (!link)
        return true;
    // A column is as wide as the widest line of its two fields.
    const QFont font = FontFromPixels(link->font);
    auto widest = [&](const QString& text) {
        double width = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, measurer.Width(font, line + QLatin1Char('X')));
        return width;
    };
    std::vector<double> columns;
    for (const auto& [top, bottom] : kColumns)
        columns.push_back(
            std::max(widest(Text(record, QLatin1String(top))), widest(Text(record, QLatin1String(bottom)))));
    for (const QStringList& row : link->layout.m_rows)
        for (int at = 0; at < row.size(); ++at) {
            const CRecordData::CField* field = record.GetField(row[at]);
            if (!field) {
                CLog::Process().Error(QStringLiteral("Failed to find data field: ") + row[at]);
                CQoTools::MessageBoxError(kFailedToCreate);
                return false;
            }
            CNetFieldFormat& entry = format.fields[row[at]];
            entry.alignment = 1;
            entry.lines = static_cast<int>(field->GetText().count(QLatin1Char('\n'))) + 1;
            // A fifth field of a row takes the width of its own text.
            if (at < static_cast<int>(columns.size()))
                entry.width = static_cast<int>(std::lround(netplan::kMeasuredWidth * columns[at]));
        }
    return true;
}
