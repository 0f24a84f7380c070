#include "charts/line_chart.h"
#include "charts/chart_texts.h"
#include "charts/chart_values.h"

#include "foundation/date_input.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/numbers.h"
#include "foundation/ole_dates.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

#include <optional>
#include <set>

namespace {

using Line = ChartLineDefinition;
enum class Read { Ok, Ignore, Fail };

// One curve's style as both curve pages hold it.
struct Style {
    QString value, legend;
    int lncolor = -2, mark_color = -2, lntype = 0, lnstyle = 0, mark_type = 0, thickness = 0, mark_size = 0;
};

double OleOf(const QDateTime& moment)
{
    static const qint64 origin = QDate(1899, 12, 30).toJulianDay();
    return double(moment.date().toJulianDay() - origin) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

bool IsNumberFormat(int f) { return f == 2 || f == 3; }
bool IsTimeFormat(int f) { return f >= 7 && f <= 9; }
bool IsDate(int f)
{
    return (f >= 4 && f <= 6) || (f >= 10 && f <= 14) || f == 17 || f == 18 || (f >= 30 && f <= 35) ||
        (f >= 101 && f <= 106);
}

// A plain integer cell read from its bytes; false for anything else (a blank cell included).
bool IntegerCell(const ColumnDescriptor& column, std::string_view row, double& value)
{
    const qsizetype start = column.START - 1;
    if (start < 0 || column.LEN <= 0 || start + column.LEN > qsizetype(row.size()))
        return false;
    const char* first = row.data() + start;
    const char* last = first + column.LEN;
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    long long n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    if (error != std::errc() || end != last || first == last)
        return false;
    value = double(n);
    return true;
}

// A row's X or Y value in days (dates, durations) or as a number.
Read ReadValue(charts::ColumnReader& reader, std::string_view row, int numFormat, bool x, double& value, QString& text)
{
    const ColumnDescriptor& column = reader.Column();
    const bool integerType = column.TYPE == 1 || column.TYPE == 2 || column.TYPE == 13;
    // The common case of big charts, without a field: an integer column read as a number.
    if (integerType && IsNumberFormat(column.FORMAT) && numFormat < 2 && IntegerCell(column, row, value))
        return Read::Ok;
    const CRecordData::CField* field = reader.Read(row);
    value = 0;
    if (!field) {
        QO_TRACE(
            x ? QStringLiteral("failed to get the X-record data") : QStringLiteral("failed to get the Y-record data"));
        return Read::Fail;
    }
    const int f = reader.Column().FORMAT;
    text = field->GetText();
    if (IsNumberFormat(f)) {
        int64_t n = 0;
        CQoTools::ScanInt64(text, n);
        if (numFormat == 2 || numFormat == 3) {
            if (!x) {
                CQoTools::ScanDouble(text, value);
                return Read::Ok;
            }
            const int y = numFormat == 2 ? int(n / 10000) : int(n / 100);
            const int m = numFormat == 2 ? int(n % 10000 / 100) : int(n % 100);
            const int d = numFormat == 2 ? int(n % 100) : 1;
            if (!CQoTools::IsValidDate(y, m, d))
                return Read::Ignore;
            value = CQoTools::MakeOleDate(y, m, d, 0, 0, 0).days;
            return Read::Ok;
        }
        if (numFormat == 4 || numFormat == 5) {
            const int h = numFormat == 4 ? int(n / 100) : int(n / 10000);
            const int m = numFormat == 4 ? int(n % 100) : int(n % 10000 / 100);
            const int s = numFormat == 4 ? 0 : int(n % 100);
            if (n < 0 || !CQoTools::IsValidTime(h, m, s))
                return Read::Ignore;
            value = (h * 3600 + m * 60 + s) / 86400.0;
            return Read::Ok;
        }
        CQoTools::ScanDouble(text, value);
        return Read::Ok;
    }
    if (IsDate(f)) {
        if (!x)
            return Read::Ok;
        QDateTime moment;
        if (!field->GetDate(moment)) {
            QO_TRACE(QStringLiteral("Failed to get X-value as OleDateTime"));
            return Read::Fail;
        }
        value = OleOf(moment);
        return Read::Ok;
    }
    if (IsTimeFormat(f)) {
        if (!field->GetTime(value)) {
            QO_TRACE(x ? QStringLiteral("Failed to get X-value as OleDateTimeSpan")
                       : QStringLiteral("Failed to get Y-value as OleDateTimeSpan"));
            return Read::Fail;
        }
        return Read::Ok;
    }
    return Read::Ok;
}

plotkit::Dash DashOf(int lineType, bool verticalLine = false)
{
    switch (lineType) {
    case 2:
        return plotkit::Dash::Dashed;
    case 3:
        return plotkit::Dash::Dotted;
    case 4:
        return plotkit::Dash::DashDot;
    default:
        (void)verticalLine;
        return plotkit::Dash::Solid;
    }
}

void ApplyStyle(plotkit::Series& series, const Style& style, bool shadow)
{
    series.color = charts::ColorOf(style.lncolor);
    if (style.mark_size >= 1) {
        series.markerSize = style.mark_size;
        const int markerColour = style.mark_color != -2 ? style.mark_color : style.lncolor;
        series.markerColor = charts::ColorOf(markerColour);
        static const plotkit::Marker markers[] = {
            plotkit::Marker::Circle, plotkit::Marker::Rectangle, plotkit::Marker::Rhombus, plotkit::Marker::Triangle};
        if (style.mark_type >= 1 && style.mark_type <= 4)
            series.marker = markers[style.mark_type - 1];
    }
    static const plotkit::Curve curves[] = {
        plotkit::Curve::Simple, plotkit::Curve::Spline, plotkit::Curve::Step, plotkit::Curve::ReversedStep};
    if (style.lnstyle >= 1 && style.lnstyle <= 4)
        series.curve = curves[style.lnstyle - 1];
    series.dash = DashOf(style.lntype);
    series.width = std::max(1, style.thickness);
    series.shadow = shadow;
}

}  // namespace

struct CLineChart::Curve {
    Style style;
    std::vector<std::pair<double, double>> points;
    QString group;  // the value an automatic curve took
};

// Zero bands take out the points they cover and pull the curve to the day's start at their edges; with a start
// of day, values before it belong to the end of the chart's day.
void CLineChart::AdjustPoints(std::vector<std::pair<double, double>>& points, int startSeconds) const
{
    const ChartLineDefinition& d = *m_definition;
    if (d.vertical) {
        const double lo = points.front().first, hi = points.back().first;
        std::vector<std::pair<double, double>> bands;
        for (const auto& v : d.vertical->objects) {
            if (v.type != 2 || !v.zero)
                continue;
            const double every = v.frequency > 0 ? v.frequency : 0;
            double first = v.position;
            if (every > 0)
                first = v.position + std::ceil((lo - every - v.position) / every) * every;
            for (double p = first; p <= hi; p += every) {
                if (p + v.width >= lo)
                    bands.emplace_back(p, p + v.width);
                if (every <= 0 || bands.size() > 100000)
                    break;
            }
        }
        std::sort(bands.begin(), bands.end());
        if (!bands.empty()) {
            std::vector<std::pair<double, double>> kept;
            size_t b = 0;
            for (const auto& p : points) {
                while (b < bands.size() && bands[b].second < p.first)
                    ++b;
                bool inside = false;
                for (size_t k = b; k < bands.size() && bands[k].first <= p.first; ++k)
                    inside = inside || p.first <= bands[k].second;
                if (!inside)
                    kept.push_back(p);
            }
            const double zero = startSeconds / 86400.0;
            for (const auto& band : bands) {
                kept.emplace_back(band.first, zero);
                kept.emplace_back(band.second, zero);
            }
            std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
            points = std::move(kept);
        }
    }
    if (startSeconds > 0)
        for (auto& p : points) {
            double y = std::round(p.second * 86400);
            if (y < startSeconds)
                y += 86400;
            p.second = (y - startSeconds) / 86400;
        }
}

// A time of day runs from the aligned start to the end; a date from its origin; a number from end to end.
void CLineChart::SetXAxisRange(
    plotkit::Axis& axis, double minimum, double maximum, bool timeOfDay, bool date, double origin, int step)
{
    if (timeOfDay) {
        axis.min = ToAxisSeconds(AlignAxisStart(minimum, step), 8, 0);
        axis.max = ToAxisSeconds(maximum, 8, 0);
        axis.major = GetTimeStepSeconds(step);
        axis.minorCount = GetTimeStepMinorUnits(step);
    } else if (date) {
        axis.min = 0;
        axis.max = ToAxisSeconds(maximum - origin, 8, 0);
        axis.major = GetTimeStepSeconds(step);
    } else {
        axis.min = minimum;
        axis.max = maximum;
    }
    if (axis.max <= axis.min)
        axis.max = axis.min + 1;
}

// From 0 (or below, for negative numbers) to 5 % above the top.
void CLineChart::SetYAxisRange(plotkit::Axis& axis, double minimum, double maximum, bool timeOfDay) const
{
    if (timeOfDay) {
        const double top = std::max(0.0, maximum) * 1.05;
        // After a start of day every value lies within one day from it, so the unit follows the top's time.
        const double span =
            m_startOfDay > 0 ? std::fmod(std::round(maximum * 86400), 86400) / 86400 : maximum - std::max(0.0, minimum);
        const int step = span <= 0 ? 11 : GetTimeStepIndex(span);
        axis.min = 0;
        axis.max = ToAxisSeconds(top, 8, 0);
        axis.major = GetTimeStepSeconds(step);
        axis.minorCount = GetTimeStepMinorUnits(step);
    } else {
        axis.min = minimum < 0 ? minimum * 1.05 : 0;
        axis.max = maximum > 0 ? maximum * 1.05 : 0;
    }
    if (axis.max <= axis.min) {
        axis.min = 0;
        axis.max = 1;
    }
}

bool CLineChart::BuildChart()
{
    if (!m_definition || !m_definition->data || !m_definition->options) {
        QO_TRACE(QStringLiteral("line chart definition without its data or options"));
        return false;
    }
    const Line& d = *m_definition;
    const auto& data = *d.data;
    const auto& options = *d.options;
    std::vector<Curve> curves;
    if (d.single_curve) {
        const auto& s = *d.single_curve;
        curves.push_back(
            {{QString(), s.legend, s.lncolor, s.mark_color, s.lntype, s.lnstyle, s.mark_type, s.thickness, s.mark_size},
                {}, {}});
    } else if (d.multi_curve) {
        for (const auto& c : d.multi_curve->curves)
            curves.push_back({{c.value, c.legend, c.lncolor, c.mark_color, c.lntype, c.lnstyle, c.mark_type,
                                  c.thickness, c.mark_size},
                {}, {}});
    } else {
        QO_TRACE(QStringLiteral("Fatal error, no single nor multi curve exists"));
        return false;
    }
    const CTcpHPTPnl* table = GetTablePanel();
    const SharedRows* rows = GetResultLines();
    if (!table || !rows)
        return false;
    const ColumnDescriptor *xColumn = nullptr, *yColumn = nullptr, *groupColumn = nullptr;
    for (const auto& [number, column] : table->m_mapColumns) {
        if (column.HEADER == data.x)
            xColumn = &column;
        else if (column.HEADER == data.y)
            yColumn = &column;
        else if (column.HEADER == data.group)
            groupColumn = &column;
    }
    if (!xColumn) {
        QO_TRACE(QStringLiteral("X-column not found in TPNL"));
        return false;
    }
    if (!yColumn) {
        QO_TRACE(QStringLiteral("Y-column not found in TPNL"));
        return false;
    }
    if (!d.single_curve && !groupColumn) {
        QO_TRACE(QStringLiteral("Group-column not found in TPNL"));
        return false;
    }
    const int nx = data.num_format_x, ny = data.num_format_y;
    const bool xTime = IsTimeOfDayColumn(*xColumn, nx);
    const bool xDate = !xTime && IsTimeOrNumberColumn(*xColumn, nx);
    const bool yTime = IsTimeOfDayColumn(*yColumn, ny);
    const bool yNumber = IsNumberFormat(yColumn->FORMAT) && !yTime;
    m_startOfDay = 0;
    if (yTime && !data.start_time.isEmpty() && !CQoTools::Str2HHMMSS(data.start_time, m_startOfDay))
        m_startOfDay = 0;
    if (m_startOfDay < 0)
        m_startOfDay = 0;
    const int startSeconds = (m_startOfDay / 10000) * 3600 + (m_startOfDay / 100 % 100) * 60;

    // The rows: the group text of each row once, then X and Y of the rows that belong to a curve.
    charts::ColumnReader xReader(*xColumn), yReader(*yColumn);
    std::optional<charts::ColumnReader> groupReader;
    if (!d.single_curve)
        groupReader.emplace(*groupColumn);
    bool ignored = false;
    std::vector<QString> groups;
    std::vector<QString> distinct;  // non-empty group texts in order of first occurrence
    if (groupReader) {
        std::set<QString> seen;
        groups.reserve(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            const CRecordData::CField* g = groupReader->Read(rows->Row(i));
            if (!g) {
                QO_TRACE(QStringLiteral("failed to get the Group-record data"));
                return false;
            }
            groups.push_back(g->GetText());
            if (!groups.back().isEmpty() && seen.insert(groups.back()).second)
                distinct.push_back(groups.back());
        }
    }
    size_t nextAutomatic = 0;
    std::set<QString> taken;
    for (Curve& curve : curves) {
        QString current;
        if (groupReader && curve.style.value.isEmpty()) {
            while (nextAutomatic < distinct.size() && taken.count(distinct[nextAutomatic]))
                ++nextAutomatic;
            if (nextAutomatic >= distinct.size())
                continue;
            current = distinct[nextAutomatic++];
            taken.insert(current);
            curve.group = current;
        }
        for (size_t i = 0; i < rows->size(); ++i) {
            if (groupReader) {
                const QString& g = groups[i];
                if (curve.style.value.isEmpty() ? g != current : !CQoTools::MatchWildcard(curve.style.value, g))
                    continue;
            }
            const std::string_view row = rows->Row(i);
            double x = 0, y = 0;
            QString text;
            const Read rx = ReadValue(xReader, row, nx, true, x, text);
            if (rx == Read::Fail)
                return false;
            if (rx == Read::Ignore) {
                QO_TRACE("ignoring invalid value on X-Axis: " + text);
                ignored = true;
                continue;
            }
            const Read ry = ReadValue(yReader, row, ny, false, y, text);
            if (ry == Read::Fail)
                return false;
            if (ry == Read::Ignore) {
                QO_TRACE("ignoring invalid value on Y-Axis: " + text);
                ignored = true;
                continue;
            }
            curve.points.emplace_back(x, y);
        }
        std::stable_sort(
            curve.points.begin(), curve.points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // Zero bands and the start of day, in days still.
    for (Curve& curve : curves)
        if (!curve.points.empty())
            AdjustPoints(curve.points, startSeconds);

    // An automatic series drew something, yet the curves are fewer than the group values: some are not shown.
    const bool automaticUsed = groupReader && std::any_of(curves.begin(), curves.end(), [](const Curve& c) {
        return c.style.legend.isEmpty() && !c.points.empty();
    });
    const bool tooManySeries = automaticUsed && curves.size() < distinct.size();
    if (tooManySeries)
        QO_TRACE(QStringLiteral(
            "more series than defined requested; only predefined series will be used - not all data are displayed"));

    // Ranges from the first point on.
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const Curve& curve : curves)
        for (const auto& [x, y] : curve.points) {
            if (!any) {
                xMin = xMax = x;
                yMin = yMax = y;
                any = true;
            }
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    if (any && xMin == xMax) {
        const double widen = xTime || xDate ? 1.0 / 1440 : 1;
        xMin -= widen;
        xMax += widen;
    }
    double origin = 0;
    int xStep = 0;
    if (any) {
        m_fullSpan = m_currentSpan = PaddedSpan(xMin, xMax);
        xStep = GetTimeStepIndex(m_fullSpan);
        if (xDate)
            origin = AlignAxisStart(xMin, xStep);
    }
    auto xAxisValue = [&](double x) {
        if (xTime)
            return ToAxisSeconds(x, xColumn->FORMAT, nx);
        if (xDate)
            return ToAxisSeconds(x - origin, xColumn->FORMAT, nx);
        return x;
    };
    auto yAxisValue = [&](double y) { return yTime ? ToAxisSeconds(y, yColumn->FORMAT, ny) : y; };

    plotkit::Chart chart;
    chart.kind = plotkit::ChartKind::Line;
    chart.title = options.title;
    chart.fontSize = options.fontsize;
    chart.x.title = options.xaxis;
    chart.y.title = options.yaxis;
    chart.x.labelAngle = options.textanglex;
    charts::ApplyLegendPosition(chart, options.legend);
    chart.dataLabels = options.showdatalabels != 0;
    chart.x.interlaced = options.vinterlacing != 0;
    chart.x.majorGrid = options.vmajor != 0;
    chart.x.minorGrid = options.vminor != 0;
    chart.y.interlaced = options.hinterlacing != 0;
    chart.y.majorGrid = options.hmajor != 0;
    chart.y.minorGrid = options.hminor != 0;
    const QString xPattern = XAxisPattern(*xColumn, nx);
    if (xTime)
        chart.x.label = [xPattern](double v) { return TimeAxisXLabel(xPattern, v); };
    else if (xDate)
        chart.x.label = [xPattern, origin](double v) { return TimestampAxisXLabel(xPattern, origin, v); };
    if (yTime) {
        const QString yPattern = YAxisPattern(*yColumn, ny);
        const double offset = startSeconds / 86400.0;
        chart.y.label = [yPattern, offset](double v) { return TimeAxisYLabel(yPattern, offset, v); };
    } else if (yNumber) {
        chart.y.label = [](double v) { return charts::FormatThousands(v); };
    }
    if (any) {
        chart.x.fixed = chart.y.fixed = true;
        SetXAxisRange(chart.x, xMin, xMax, xTime, xDate, origin, xStep);
        SetYAxisRange(chart.y, yMin, yMax, yTime);
    }

    // Curves that share a legend feed one series; the later style wins.
    std::map<QString, size_t> byLegend;
    for (const Curve& curve : curves) {
        const QString name = curve.style.legend.isEmpty() ? curve.group : curve.style.legend;
        if (groupReader && curve.style.value.isEmpty() && curve.group.isEmpty())
            continue;  // an automatic curve that found no group
        auto [at, fresh] = byLegend.emplace(name, chart.series.size());
        if (fresh) {
            plotkit::Series s;
            s.name = name;
            chart.series.push_back(s);
        }
        plotkit::Series& series = chart.series[at->second];
        for (const auto& [x, y] : curve.points) {
            series.x.push_back(xAxisValue(x));
            series.y.push_back(yAxisValue(y));
        }
        if (!curve.points.empty())
            ApplyStyle(series, curve.style, options.shadow != 0);
    }
    for (plotkit::Series& s : chart.series) {
        if (!std::is_sorted(s.x.begin(), s.x.end())) {
            std::vector<size_t> order(s.x.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&s](size_t a, size_t b) { return s.x[a] < s.x[b]; });
            std::vector<double> x, y;
            for (size_t i : order) {
                x.push_back(s.x[i]);
                y.push_back(s.y[i]);
            }
            s.x = std::move(x);
            s.y = std::move(y);
        }
        s.visible = !s.x.empty();
    }

    // Constant lines across the whole X range.
    if (d.constants)
        for (const auto& c : d.constants->lines) {
            int type = yColumn->TYPE, format = yColumn->FORMAT;
            if (IsNumberFormat(format) && ny == 4)
                format = 7, type = 9;
            else if (IsNumberFormat(format) && ny == 5)
                format = 8, type = 9;
            QString normalised = c.value, sent;
            int digits = 0;
            if (!CQoTools::ParseDateInput(normalised, sent, digits, unsigned(type), unsigned(format), false)) {
                QO_TRACE("wrong value of constant: " + c.legend + ", " + c.value);
                return false;
            }
            double v = 0;
            if (yTime) {
                const QStringList parts = normalised.split(QRegularExpression(QStringLiteral("[:./,-]")));
                if (parts.size() == 2)
                    v = parts[0].toInt() * 3600 + parts[1].toInt() * 60;
                else if (parts.size() == 3)
                    v = parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
                if (startSeconds > 0)
                    v = (v < startSeconds ? v + 86400 : v) - startSeconds;
            } else if (IsNumberFormat(yColumn->FORMAT)) {
                CQoTools::ScanDouble(normalised, v);
            }
            plotkit::Series line;
            line.name = c.legend;
            line.x = {chart.x.fixed ? chart.x.min : -1e300, chart.x.fixed ? chart.x.max : 1e300};
            line.y = {v, v};
            Style style;
            style.lncolor = c.color;
            style.lntype = c.type;
            style.thickness = c.thickness;
            ApplyStyle(line, style, options.shadow != 0);
            byLegend.emplace(c.legend, chart.series.size());  // an area may be bounded by a constant line
            chart.series.push_back(line);
        }

    // Fills between two curves. An area on a curve that drew no series of that name (an automatic curve,
    // whose series takes its group's value, or a legend gone since) is left out, and the rest still drawn.
    if (d.intersection)
        for (const auto& area : d.intersection->areas) {
            auto a = byLegend.find(area.value), b = byLegend.find(area.legend);
            if (a == byLegend.end() || b == byLegend.end()) {
                const QString& missing = a == byLegend.end() ? area.value : area.legend;
                QO_TRACE(
                    "interline area left out, no series named \"" + missing + "\": " + area.value + ", " + area.legend);
                continue;
            }
            plotkit::Fill fill;
            fill.upper = int(area.type == 1 ? a->second : b->second);
            fill.lower = int(area.type == 1 ? b->second : a->second);
            fill.color = charts::ColorOf(area.color);
            fill.color.setAlphaF(std::clamp(area.thickness, 0, 100) / 100.0);
            chart.fills.push_back(fill);
        }

    // Vertical lines and bands, repeated while painting.
    if (d.vertical)
        for (const auto& v : d.vertical->objects) {
            if (v.type != 1 && v.type != 2)
                continue;
            plotkit::VerticalMark mark;
            mark.band = v.type == 2;
            auto span = [&](double days) { return xTime || xDate ? std::round(days * 86400) : days; };
            mark.position = xTime ? std::round(v.position * 86400) : xDate ? span(v.position - origin) : v.position;
            mark.every = v.frequency > 0 ? span(v.frequency) : 0;
            mark.width = span(v.width);
            mark.color = charts::ColorOf(v.color);
            if (mark.band)
                mark.color.setAlphaF(std::clamp(v.opacity, 0, 100) / 100.0);
            mark.thickness = std::max(1, v.thickness);
            mark.dash = DashOf(v.lntype, true);
            if (mark.band && v.color == -1)
                continue;
            chart.marks.push_back(mark);
        }

    m_chart = std::move(chart);
    if (ignored)
        CQoTools::MessageBoxWarning(ChartText::IgnoredRecords());
    if (tooManySeries)
        CQoTools::MessageBoxWarning(ChartText::TooManyCurves());
    QO_TRACE(QStringLiteral("line chart created successfully"));
    return true;
}
