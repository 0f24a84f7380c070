#include "tables/group_request.h"

#include "foundation/numbers.h"

#include <set>

namespace {

bool ReadNumber(const QString& text, int& value) { return CQoTools::Str2IntStrict(text.trimmed(), value); }

int NumberOr(const QString& text, int otherwise)
{
    int value = 0;
    return ReadNumber(text, value) ? value : otherwise;
}

}  // namespace

QString GroupByValueText(const GroupRequest& request)
{
    QStringList groups;
    for (const GroupColumn& group : request.columns)
        groups << (group.HasPart() ? QStringLiteral("%1:%2:%3").arg(group.column).arg(group.start).arg(group.length)
                                   : QString::number(group.column));
    QString text = groups.join(QLatin1Char(';'));
    if (!request.aggregates.empty()) {
        QStringList aggregates;
        for (const AggregateRequest& aggregate : request.aggregates)
            aggregates << QStringLiteral("%1:%2").arg(aggregate.column).arg(aggregate.codes);
        text += QLatin1Char('-') + aggregates.join(QLatin1Char(';'));
    }
    return text;
}

QString AggregateCodes(const QString& text)
{
    QString codes;
    for (QChar code : {QLatin1Char('A'), QLatin1Char('S'), QLatin1Char('X'), QLatin1Char('I')})
        if (text.contains(code))
            codes += code;
    return codes;
}

GroupRequest ParseGroupByValue(const QString& text, int legendCount)
{
    GroupRequest request;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString groupPart = dash < 0 ? text : text.left(dash);
    const QString aggregatePart = dash < 0 ? QString() : text.mid(dash + 1);
    auto entries = [legendCount](const QString& part, auto take) {
        std::set<int> taken;
        for (const QString& entry : part.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            const int column = NumberOr(parts[0], -1);
            if (column < 0 || column > legendCount || !taken.insert(column).second)
                continue;
            take(column, parts);
        }
    };
    entries(groupPart, [&](int column, const QStringList& parts) {
        GroupColumn group {column, 0, 0};
        if (parts.size() == 3) {
            QString length = parts[2];
            while (length.endsWith(QLatin1Char('-')))
                length.chop(1);
            group.start = NumberOr(parts[1], -1);
            group.length = NumberOr(length, -1);
        }
        request.columns.push_back(group);
    });
    entries(aggregatePart, [&](int column, const QStringList& parts) {
        request.aggregates.push_back({column, parts.size() > 1 ? AggregateCodes(parts[1]) : QString()});
    });
    return request;
}

int CheckGroupByRows(const std::vector<GroupByRow>& rows, const CTcpHPTPnl& table, GroupRequest& request)
{
    request = {};
    for (const GroupByRow& row : rows) {
        const ColumnDescriptor* column = table.Column(row.column);
        const int len = column ? column->LEN : 0;
        const QString startText = row.start.trimmed(), lengthText = row.length.trimmed();
        if (startText.isEmpty() != lengthText.isEmpty())
            return 665;
        int start = -1, length = -1;
        if (!startText.isEmpty()) {
            if (!ReadNumber(startText, start) || start < 1 || !ReadNumber(lengthText, length) || length < 1)
                return 666;
            if (int64_t(start) + length - 1 > len)
                return 667;
        }
        if (row.ticked) {
            if (!row.codes.trimmed().isEmpty())
                return 737;
            request.columns.push_back({row.column, start, length});
            continue;
        }
        const QString codes = row.codes.toUpper();
        QString rest = codes;
        for (QChar allowed : {QLatin1Char('A'), QLatin1Char('S'), QLatin1Char('X'), QLatin1Char('I'), QLatin1Char(' ')})
            rest.remove(allowed);
        if (!rest.trimmed().isEmpty())
            return 738;
        const int type = column ? column->TYPE : 0;
        const bool numeric = type == 1 || type == 2 || type == 3 || type == 7 || type == 13;
        if ((codes.contains(QLatin1Char('A')) || codes.contains(QLatin1Char('S'))) && !numeric)
            return 739;
        const QString canonical = AggregateCodes(codes);
        if (!canonical.isEmpty())
            request.aggregates.push_back({row.column, canonical});
    }
    return request.columns.empty() ? 178 : 0;
}

QString GroupByRefusalText(int id)
{
    switch (id) {
    case 665:
        return QStringLiteral("The start position and the length must both be specified or empty.");
    case 666:
        return QStringLiteral("The start position or the length is not valid.");
    case 667:
        return QStringLiteral("The position or length is out of range.");
    case 737:
        return QStringLiteral("Aggregate functions can be used only in unselected columns.");
    case 738:
        return QStringLiteral("Wrong aggregate function code specified. Allowed values are: A,S, X, I.");
    case 739:
        return QStringLiteral("S and A function codes can be used only for columns with numeric values.");
    case 178:
        return QStringLiteral("At least one item must be selected.");
    default:
        return {};
    }
}
