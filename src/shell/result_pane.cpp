#include "shell/result_pane.h"

#include "foundation/texts.h"

namespace results {

QString CopyText(const CResultData& data, const std::vector<int>& ids)
{
    std::vector<QStringList> rows;
    QStringList headings;
    for (const auto& column : data.columns)
        headings << column.heading;
    rows.push_back(headings);
    for (int id : ids)
        if (auto it = data.rows.find(id); it != data.rows.end())
            rows.push_back(it->second);
    std::vector<qsizetype> widths(data.columns.size(), 0);
    for (const QStringList& row : rows)
        for (size_t c = 0; c < widths.size() && qsizetype(c) < row.size(); ++c)
            widths[c] = std::max(widths[c], row[qsizetype(c)].size());
    qsizetype total = 0;
    for (qsizetype width : widths)
        total += width + 2;
    QString text;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < widths.size(); ++c) {
            const QString cell = qsizetype(c) < rows[r].size() ? rows[r][qsizetype(c)] : QString();
            text += data.columns[c].alignment == 1 ? cell.rightJustified(widths[c], ' ')
                                                   : cell.leftJustified(widths[c], ' ');
            text += QStringLiteral("  ");
        }
        text += QStringLiteral("\r\n");
        if (r == 0)
            text += QString(total, '-') + QStringLiteral("\r\n");
    }
    return text;
}

QString LoopKey(const QString& firstColumn)
{
    const QStringList pieces = CQoTools::Split2List(firstColumn, QStringLiteral("."), false);
    return pieces.isEmpty() ? QString() : pieces.front();
}

std::vector<int> LoopMembers(const CResultData& data, const std::vector<int>& order, int id)
{
    auto first = [&](int row) {
        auto it = data.rows.find(row);
        return it == data.rows.end() || it->second.isEmpty() ? QString() : it->second.front();
    };
    const QString key = LoopKey(first(id));
    std::vector<int> members;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (LoopKey(first(*it)) == key)
            members.push_back(*it);
    return members;
}

QString Caption(const CResultData* active)
{
    static const QString caption = QStringLiteral("Search Result");
    return active && !active->title.isEmpty() ? caption + ": " + active->title : caption;
}

}  // namespace results
