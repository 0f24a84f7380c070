#include "foundation/date_input.h"

#include "foundation/dates.h"
#include "foundation/format_types.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"

#include <QDateTime>

#include <array>

namespace CQoTools {

namespace {

enum Slot { Year, Month, Day, Hour, Minute, Second };

// Both splitters: parts in text order into the first free output.
template <class ReadPart>
int SplitParts(QString text, std::array<int*, 6> outputs, const QString& separators, bool trimBefore, ReadPart read)
{
    text = text.trimmed();
    for (int* output : outputs)
        *output = -1;
    if (text.isEmpty())
        return 0;
    int filled = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype cut = at;
        while (cut < text.size() && !separators.contains(text[cut]))
            ++cut;
        QString part;
        if (cut == text.size() || cut == at) {
            part = text.mid(at).trimmed();
            at = text.size();
        } else {
            part = text.mid(at, cut - at);
            if (trimBefore)
                part = part.trimmed();
            at = cut + 1;
            while (at < text.size() && text[at] == QLatin1Char(' '))
                ++at;  // the rest is trimmed
        }
        if (filled == 6)
            return 0;
        int value = 0;
        if (!read(part, value))
            return 0;
        *outputs[filled++] = value;
    }
    return filled;
}

struct Layout {
    std::array<Slot, 3> dateOrder;
    QString separators;
};

std::array<Slot, 3> DateOrder(PartOrder order)
{
    switch (order) {
    case PartOrder::DayMonthYear:
        return {Day, Month, Year};
    case PartOrder::MonthDayYear:
        return {Month, Day, Year};
    case PartOrder::Locale:
        return Settings().locale.order == 1 ? std::array {Day, Month, Year}
            : Settings().locale.order == 0  ? std::array {Month, Day, Year}
                                            : std::array {Year, Month, Day};
    default:
        return {Year, Month, Day};
    }
}

QString PartText(int value, int width)
{
    if (value == -2)
        return QStringLiteral("*");
    return width ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) : QString::number(value);
}

bool CheckNumber(const QString& input, QString& value, unsigned dataType, unsigned formatType)
{
    value = input;
    if (formatType != 2 && formatType != 3)
        return false;
    switch (dataType) {
    case 1:
    case 2: {
        int number = 0;
        return ScanInt(input, number);
    }
    case 3: {
        double number = 0;
        return ScanDouble(input, number);
    }
    case 13: {
        int64_t number = 0;
        return ScanInt64(input, number);
    }
    default: {
        QString number;
        return GetNumberText(input, number);
    }
    }
}

bool CheckLayout(QString& input, QString& value, int& digits, const FormatTypeInfo& info, bool wildcards)
{
    const bool timeOnly = info.order == PartOrder::TimeOnly;
    const LocaleDateSettings& locale = Settings().locale;
    QString separators = timeOnly ? QStringLiteral("/.,:")
        : info.timeParts          ? QStringLiteral(".,-:/ ")
                                  : QStringLiteral("/.,-");
    if (info.order == PartOrder::Locale)
        separators += locale.dateSeparator + locale.timeSeparator;

    std::array<Slot, 6> order {Hour, Minute, Second, Second, Second, Second};
    if (!timeOnly) {
        const std::array<Slot, 3> date = DateOrder(info.order);
        order = {date[0], date[1], date[2], Hour, Minute, Second};
    }
    int raw[6];
    const int count = SplitDateTimeParts(input, raw[0], raw[1], raw[2], raw[3], raw[4], raw[5], separators, wildcards);
    if (count == 0)
        return false;
    int parts[6] = {-1, -1, -1, -1, -1, -1};
    for (int i = 0; i < count; ++i)
        parts[order[i]] = raw[i];

    const int bounds[6] = {info.twoDigitYear ? 99 : 9999, 12, 31, 23, 59, 59};
    for (int i = 0; i < 6; ++i)
        if (parts[i] > bounds[i])
            return false;
    if (count < info.minParts || count > info.maxParts)
        return false;
    // Type 11 never takes a wildcard minute; the server refuses it.
    if (info.type == 11 && parts[Minute] == -2)
        return false;
    if (timeOnly) {
        for (int i = Hour + count; i <= Second; ++i)
            parts[i] = 0;
    } else {
        for (int i = Hour + (count - 3); i <= Second; ++i)
            parts[i] = 0;
    }

    bool anyWildcard = false;
    for (int part : parts)
        anyWildcard = anyWildcard || part == -2;
    if (anyWildcard) {
        bool valid = true;
        IsValidDateTime(valid, parts[Year], parts[Month], parts[Day], parts[Hour], parts[Minute], parts[Second]);
        if (!valid)
            return false;
    } else if (!timeOnly) {
        const int year = info.twoDigitYear ? 2000 + parts[Year] : parts[Year];
        if (!IsValidDate(year, parts[Month], parts[Day]) || !IsValidTime(parts[Hour], parts[Minute], parts[Second]))
            return false;
    }

    QString form;
    const int clockParts = info.timeParts;
    const QString timeSeparator = info.order == PartOrder::Locale ? locale.timeSeparator : QStringLiteral(":");
    if (!timeOnly) {
        const std::array<Slot, 3> date = DateOrder(info.order);
        const QString join =
            info.order == PartOrder::Locale ? locale.dateSeparator : QString(QChar::fromLatin1(info.dateJoin));
        form = PartText(parts[date[0]], 0) + join + PartText(parts[date[1]], 0) + join + PartText(parts[date[2]], 0);
        if (clockParts)
            form += QChar::fromLatin1(info.dateTimeJoin);
    }
    if (clockParts) {
        form += PartText(parts[Hour], 2) + timeSeparator + PartText(parts[Minute], 2);
        if (clockParts == 3)
            form += timeSeparator + PartText(parts[Second], 2);
    }
    input = form;
    value = form;
    digits = info.digits;
    return true;
}

}  // namespace

int SplitDateTimeParts(QString text, int& first, int& second, int& third, int& fourth, int& fifth, int& sixth,
    QString separators, bool wildcards)
{
    if (separators.isEmpty())
        separators = QStringLiteral("/.,-:");
    return SplitParts(text, {&first, &second, &third, &fourth, &fifth, &sixth}, separators, true,
        [wildcards](const QString& part, int& value) {
            if (wildcards && part == QLatin1String("*")) {
                value = -2;
                return true;
            }
            // A negative part is no date or time part: it would pass for a wildcard or a gap.
            return Str2IntStrict(part, value) && value >= 0;
        });
}

int SplitDateParts(
    QString text, int& first, int& second, int& third, int& fourth, int& fifth, int& sixth, QString separators)
{
    if (separators.isEmpty())
        separators = QStringLiteral("/.,-");
    return SplitParts(text, {&first, &second, &third, &fourth, &fifth, &sixth}, separators, false,
        [](const QString& part, int& value) { return ScanInt(part, value) && value >= 0; });
}

bool ParseDateInput(QString& input, QString& value, int& digits, unsigned dataType, unsigned formatType, bool wildcards)
{
    digits = 0;
    if (dataType == 1 || dataType == 2 || dataType == 3 || dataType == 7 || dataType == 13)
        return CheckNumber(input, value, dataType, formatType);
    if (formatType == 1 || formatType == 15 || formatType == 16) {
        if (formatType != 16)
            input = input.toUpper();
        value = input;
        return true;
    }
    const FormatTypeInfo* info = FindFormatType(int(formatType));
    if (!info || info->order == PartOrder::None)
        return false;
    if (info->order != PartOrder::TimeOnly) {
        QString rest = input;
        const RelativeDate relative = ParseRelativeDate(rest, int(formatType));
        if (!relative.keyword.isEmpty()) {
            if (rest.trimmed().isEmpty()) {
                input = relative.keyword;
                value = relative.dateTime;
                digits = info->timeParts ? 8 : info->digits;
                return true;
            }
            if (!info->timeParts)
                return false;
            QString joined = relative.date.trimmed() + rest.trimmed();
            QString joinedValue;
            int joinedDigits = 0;
            if (!ParseDateInput(joined, joinedValue, joinedDigits, dataType, formatType, wildcards))
                return false;
            input = relative.keyword + rest.trimmed();
            value = joinedValue;
            digits = joinedDigits;
            return true;
        }
    }
    return CheckLayout(input, value, digits, *info, wildcards);
}

}  // namespace CQoTools
