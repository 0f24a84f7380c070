// Ranks: the time ruler of a net whose definition has a rank record. Each node's layer is dictated by the
// date of its rank column, one layer per step of the time unit; only occupied steps become layers, so a net of
// seconds over a year has as many layers as it has distinct seconds, not thirty million.

#include "netplan/net_ctrl.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/settings.h"

using netplan::RankValue;

namespace {

// The rank date format of a column's format code, written with D, M, Y for the date and h, m, s for the time.
QString RankDateFormat(int format, const LocaleDateSettings& locale)
{
    switch (format) {
    case 4:
        return QStringLiteral("DD.MM.YY");
    case 5:
        return QStringLiteral("DD.MM.YYYY");
    case 6:
        return QStringLiteral("YYYY-MM-DD-hh:mm:ss");
    case 7:
        return QStringLiteral("hh:mm");
    case 8:
        return QStringLiteral("hh:mm:ss");
    case 10:
    case 17:
        return QStringLiteral("DD.MM.YYYY hh:mm:ss");
    case 11:
        return QStringLiteral("DD.MM.YYYY hh:mm");
    case 12:
    case 18:
        return QStringLiteral("MM/DD/YYYY hh:mm:ss");
    case 13:
        return QStringLiteral("MM/DD/YYYY hh:mm");
    case 14:
        return QStringLiteral("MM/DD/YYYY");
    case 30:
        return QStringLiteral("YY.MM.DD");
    case 31:
        return QStringLiteral("YYYY.MM.DD");
    case 32:
        return QStringLiteral("YYYY.MM.DD hh:mm:ss");
    case 33:
        return QStringLiteral("YYYY.MM.DD hh:mm");
    case 34:
        return QStringLiteral("YYYY/MM/DD hh:mm:ss");
    case 35:
        return QStringLiteral("YYYY/MM/DD hh:mm");
    default:
        break;
    }
    if (format < 101 || format > 105)
        return {};
    const QString& d = locale.dateSeparator;
    const QString year = format == 101 ? QStringLiteral("YY") : QStringLiteral("YYYY");
    const QString date = locale.order == 0 ? QStringLiteral("MM") + d + QStringLiteral("DD") + d + year
        : locale.order == 1                ? QStringLiteral("DD") + d + QStringLiteral("MM") + d + year
                                           : year + d + QStringLiteral("MM") + d + QStringLiteral("DD");
    const QString& t = locale.timeSeparator;
    if (format == 103)
        return date + QStringLiteral(" hh") + t + QStringLiteral("mm");
    if (format >= 104)
        return date + QStringLiteral(" hh") + t + QStringLiteral("mm") + t + QStringLiteral("ss");
    return date;
}

// The rank date format as a pattern of QDateTime::toString.
QString QtPattern(const QString& format)
{
    QString pattern;
    for (QChar c : format) {
        if (c == u'D')
            pattern += u'd';
        else if (c == u'Y')
            pattern += u'y';
        else if (c == u'h')
            pattern += u'H';
        else if (c.isLetter() && c != u'M' && c != u'm' && c != u's')
            pattern += QStringLiteral("'") + c + QStringLiteral("'");
        else
            pattern += c;
    }
    return pattern;
}

// A title for ranks whose column has a format without a date layout of its own.
QString FallbackFormat(int unit, bool hasDate)
{
    switch (unit) {
    case 1:
        return hasDate ? QStringLiteral("DD.MM.YYYY hh:mm:ss") : QStringLiteral("hh:mm:ss");
    case 2:
    case 3:
        return hasDate ? QStringLiteral("DD.MM.YYYY hh:mm") : QStringLiteral("hh:mm");
    case 6:
        return QStringLiteral("MM.YYYY");
    case 7:
        return QStringLiteral("YYYY");
    default:
        return QStringLiteral("DD.MM.YYYY");
    }
}

// Date, time and timestamp columns give a rank value, and text columns in a date or time format; nothing else.
std::optional<RankValue> RankValueOf(const CRecordData::CField& field)
{
    const bool timeKind = dynamic_cast<const CRecordData::CTimestampField*>(&field) ||
        dynamic_cast<const CRecordData::CStringField*>(&field);
    if (!timeKind)
        return std::nullopt;
    QDateTime moment;
    if (field.GetDate(moment) && moment.isValid())
        return RankValue {moment, true};
    double days = 0;
    if (field.GetTime(days) && days >= 0 && days < 1) {
        const int seconds = static_cast<int>(days * 86400 + 1e-6);
        return RankValue {QDateTime(QDate(2000, 1, 1), QTime(0, 0).addSecs(seconds)), false};
    }
    return std::nullopt;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool CNetCtrl::TakeRankValue(const CRecordData::CField& field, netplan::DataContainer& data)
{
    const auto value = RankValueOf(field);
    if (!value) {
        m_rankingEnabled = false;
        return true;
    }
    data.rank = value;
    data.Set(1, field.GetText());
    m_rankHasDate = value->hasDate;
    const QString format = RankDateFormat(field.m_nFormat, Settings().locale);
    if (!format.isEmpty())
        m_rankDateFormat = format;
    return true;
}

int64_t CNetCtrl::RankOf(const RankValue& value) const
{
    const QDate date = value.moment.date();
    const int64_t day = value.hasDate ? date.toJulianDay() : 0;
    const int64_t seconds = day * 86400 + value.moment.time().msecsSinceStartOfDay() / 1000;
    switch (m_def.rank ? m_def.rank->time_unit : 1) {
    case 2:
        return FloorDiv(seconds, 60);
    case 3:
        return FloorDiv(seconds, 3600);
    case 4:
        return day;
    case 5:
        // Julian day 0 is a Monday: weeks run Monday to Sunday.
        return FloorDiv(day, 7);
    case 6:
        return value.hasDate ? date.year() * 12LL + date.month() - 1 : 0;
    case 7:
        return value.hasDate ? date.year() : 0;
    default:
        return seconds;
    }
}

QString CNetCtrl::RankTitle(int64_t rank) const
{
    const int unit = m_def.rank ? m_def.rank->time_unit : 1;
    int64_t seconds = 0;
    QDate date;
    switch (unit) {
    case 2:
        seconds = rank * 60;
        break;
    case 3:
        seconds = rank * 3600;
        break;
    case 4:
        seconds = rank * 86400;
        break;
    case 5:
        seconds = rank * 7 * 86400;
        break;
    case 6:
        date = QDate(static_cast<int>(FloorDiv(rank, 12)), static_cast<int>(rank - FloorDiv(rank, 12) * 12) + 1, 1);
        break;
    case 7:
        date = QDate(static_cast<int>(rank), 1, 1);
        break;
    default:
        seconds = rank;
        break;
    }
    QTime time(0, 0);
    if (!date.isValid()) {
        date = m_rankHasDate ? QDate::fromJulianDay(FloorDiv(seconds, 86400)) : QDate(2000, 1, 1);
        time = QTime(0, 0).addSecs(static_cast<int>(seconds - FloorDiv(seconds, 86400) * 86400));
    }
    const QString format = m_rankDateFormat.isEmpty() ? FallbackFormat(unit, m_rankHasDate) : m_rankDateFormat;
    return QDateTime(date, time).toString(QtPattern(format));
}

bool CNetCtrl::CreateRankBox(TextMeasurer& /*measurer*/)
{
    if (!m_def.rank)
        return true;
    SetProgressText(kCreatingRanks, -1, -1);
    Pump();
    m_ranked = m_rankingEnabled;
    if (!m_rankingEnabled) {
        CLog::Process().Trace(
            QStringLiteral("Failed to create the rank"), "NetCtrl", "CNetCtrl::CreateRankBox", __LINE__);
        CQoTools::MessageBoxError(kRankDisabled);
    }
    return true;
}
