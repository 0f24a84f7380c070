// The strict checks of an imported chart: one table of rules per element, read by one attribute reader. The
// first failed rule refuses the whole chart; nothing reaches the library until every page has passed.
#include "charts/chart_exchange.h"

#include "config/vertical_texts.h"

#include "foundation/dates.h"
#include "foundation/keywords.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/xml.h"

#include <set>
#include <span>
#include <variant>

namespace ChartExchange {

namespace {

// How an attribute is looked up: missing is a fault (Required, Present), keeps the default (Optional), or
// reads as the empty text (Plain).
enum class Way { Required, Present, Optional, Plain };
enum class Check { Free, NotEmpty, Keyword, KeywordOrEmpty, Number, Flag, Colour, FontSize, Time, Legend };

using KeywordReader = bool (*)(const QString&, int&);

template <class R> struct Rule {
    const char* name;
    Way way;
    Check check;
    std::variant<int R::*, QString R::*> field;
    const char* message;
    bool trim = false;
    int low = 0, high = 0, step = 1;
    KeywordReader keyword = nullptr;
    bool (*allowed)(int) = nullptr;  // a further test of a number or keyword code
    bool transparent = false, autoColour = false;
};

template <class R> Rule<R> Text(const char* name, Way way, QString R::*field, bool trim, const char* message = nullptr)
{
    return {name, way, message ? Check::NotEmpty : Check::Free, field, message ? message : "", trim};
}
// Any text, but the attribute must be there when the way says so.
template <class R> Rule<R> Any(const char* name, Way way, QString R::*field, bool trim, const char* message)
{
    return {name, way, Check::Free, field, message, trim};
}
template <class R>
Rule<R> Key(const char* name, Way way, int R::*field, KeywordReader keyword, const char* message, bool orEmpty = false,
    bool (*allowed)(int) = nullptr)
{
    Rule<R> rule {name, way, orEmpty ? Check::KeywordOrEmpty : Check::Keyword, field, message};
    rule.keyword = keyword;
    rule.allowed = allowed;
    return rule;
}
template <class R>
Rule<R> Number(const char* name, Way way, int R::*field, int low, int high, const char* message, int step = 1,
    bool (*allowed)(int) = nullptr)
{
    Rule<R> rule {name, way, Check::Number, field, message};
    rule.low = low;
    rule.high = high;
    rule.step = step;
    rule.allowed = allowed;
    return rule;
}
template <class R> Rule<R> Flag(const char* name, Way way, int R::*field, const char* message)
{
    return {name, way, Check::Flag, field, message};
}
template <class R>
Rule<R> Colour(const char* name, int R::*field, const char* message, bool autoColour = true, bool transparent = false,
    Way way = Way::Required)
{
    Rule<R> rule {name, way, Check::Colour, field, message};
    rule.autoColour = autoColour;
    rule.transparent = transparent;
    return rule;
}
template <class R> Rule<R> FontSize(int R::*field)
{
    return {"fontsize", Way::Optional, Check::FontSize, field, "invalid fontsize in the options section", true};
}

// What rules see beyond the element: the legends that intersections may name.
struct Context {
    const std::set<QString>* legends = nullptr;
};

bool Accept(const Check check, const QString& value, int& code, const Context& context, const auto& rule)
{
    switch (check) {
    case Check::Free:
        return true;
    case Check::NotEmpty:
        return !value.isEmpty();
    case Check::Legend:
        return context.legends && context.legends->count(value);
    case Check::KeywordOrEmpty:
        if (value.isEmpty())
            return true;
        [[fallthrough]];
    case Check::Keyword:
        return rule.keyword(value, code) && (!rule.allowed || rule.allowed(code));
    case Check::Number:
        return CQoTools::Str2Int(value, code) && code >= rule.low && code <= rule.high && code % rule.step == 0 &&
            (!rule.allowed || rule.allowed(code));
    case Check::Flag:
        return CQoTools::Str2Bool(value, code);
    case Check::Colour: {
        int32_t colour = 0;
        const bool ok = CQoTools::Str2Color(value, colour, rule.transparent, rule.autoColour);
        code = colour;
        return ok;
    }
    case Check::FontSize:
        return CQoTools::Str2Int(value, code) &&
            QStringLiteral(";10;11;12;14;16;18;20;24;28;30;36;42;48;56;64;72;80;").contains(u';' + value + u';');
    case Check::Time: {
        int time = 0;
        return value.isEmpty() || CQoTools::Str2HHMMSS(value, time);
    }
    }
    return false;
}

// Reads the rules in order into the record; false with the failed rule's message.
template <class R>
bool Read(const CXmlTag& tag, R& record, std::span<const Rule<R>> rules, QString& message, const Context& context = {})
{
    for (const Rule<R>& rule : rules) {
        QString value;
        if (!tag.GetAttribute(QLatin1String(rule.name), value)) {
            if (rule.way == Way::Optional)
                continue;
            if (rule.way != Way::Plain) {
                message = QLatin1String(rule.message);
                return false;
            }
        }
        if (rule.trim)
            value = value.trimmed();
        int code = 0;
        if (!Accept(rule.check, value, code, context, rule)) {
            message = QLatin1String(rule.message);
            return false;
        }
        if (auto* text = std::get_if<QString R::*>(&rule.field))
            record.*(*text) = value;
        else if (!(rule.check == Check::KeywordOrEmpty && value.isEmpty()))
            record.*std::get<int R::*>(rule.field) = code;
    }
    return true;
}

template <class R>
bool Read(
    const CXmlTag& tag, R& record, std::initializer_list<Rule<R>> rules, QString& message, const Context& context = {})
{
    return Read<R>(tag, record, std::span<const Rule<R>>(rules.begin(), rules.size()), message, context);
}

thread_local QString t_lastRefusal;

bool Refuse(const char* function, const QString& message)
{
    t_lastRefusal = message;
    CLog::Process().Trace(message, "ChartLibrary", function, __LINE__);
    return false;
}

template <class R>
bool Store(ChartMap<R>& map, const QString& id, const QString& displayName, const QString& chartName, R& chart)
{
    chart.options->name = chartName;
    auto [entry, added] = map.try_emplace(id);
    if (added)
        entry->second.name = displayName;
    entry->second.charts.erase(chartName);
    entry->second.charts.emplace(chartName, R(chart));
    t_lastRefusal.clear();
    return true;
}

// Walks an element and its same-named siblings.
template <class F> bool Each(const CXmlSection* first, const F& visit)
{
    const QString name = first ? first->GetName() : QString();
    for (const CXmlSection* entry = first; entry; entry = entry->GetNextSection(name))
        if (!visit(*entry))
            return false;
    return true;
}

bool VirtualFormat(int format)
{
    return format == 2 || format == 7 || format == 8 || (format >= 101 && format <= 104) || format == 106;
}
// Year-first dates and the virtual date columns (30 to 35) as well as the column formats of the wizard.
bool VerticalFormat(int format)
{
    return (format >= 2 && format <= 14) || format == 17 || format == 18 || (format >= 30 && format <= 35);
}
bool NotDashedDotted(int code) { return code != 4; }
bool NotNone(int code) { return code != 1; }

using Line = ChartLineDefinition;
using Pie = ChartPieDefinition;
using Bar = ChartBarDefinition;
constexpr Way Req = Way::Required, Pres = Way::Present, Opt = Way::Optional, Plain = Way::Plain;

}  // namespace

QString LastRefusal() { return t_lastRefusal; }

bool ImportLine(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, ChartLibrary& charts)
{
    static const char* const function = "CChartLibrary::ImportLine";
    const CXmlSection* data = element.GetSection(QStringLiteral("data"));
    const CXmlSection* single = element.GetSection(QStringLiteral("single_curve"));
    const CXmlSection* curves = element.GetSection(QStringLiteral("multi_curve curve"));
    const CXmlSection* constants = element.GetSection(QStringLiteral("const curve"));
    const CXmlSection* areas = element.GetSection(QStringLiteral("intersection area"));
    const CXmlSection* objects = element.GetSection(QStringLiteral("vertical object"));
    const CXmlSection* options = element.GetSection(QStringLiteral("options"));
    if (!data || (!single && !curves) || !options)
        return Refuse(function, QStringLiteral("missing important pages in chart_line definition"));

    Line chart;
    QString message;
    chart.data = std::make_unique<Line::_PAGE_DATA>();
    const char* const empty = "x or y attribute is empty in the data section";
    if (!Read<Line::_PAGE_DATA>(*data, *chart.data,
            {Text("group", Plain, &Line::_PAGE_DATA::group, true), Text("x", Plain, &Line::_PAGE_DATA::x, true, empty),
                Text("y", Plain, &Line::_PAGE_DATA::y, true, empty),
                Key("num_format_x", Req, &Line::_PAGE_DATA::num_format_x, CQoTools::Str2AxisFormat,
                    "invalid x-num_format in the data section", true),
                Key("num_format_y", Req, &Line::_PAGE_DATA::num_format_y, CQoTools::Str2AxisFormat,
                    "invalid y-num_format in the data section", true),
                {"start_time", Plain, Check::Time, &Line::_PAGE_DATA::start_time,
                    "invalid start time in the data section"}},
            message))
        return Refuse(function, message);

    const bool columnsRead =
        Each(element.GetSection(QStringLiteral("virtual_columns virtual_column")), [&](const CXmlSection& entry) {
            VirtualColumnRecord column;
            QString fnc;
            if (!entry.GetAttribute(QStringLiteral("fnc"), fnc) || !column.fnc.Parse(fnc)) {
                message = QStringLiteral("missing or incorrect fnc attribute");
                return false;
            }
            if (!Read<VirtualColumnRecord>(entry, column,
                    {Text("name", Req, &VirtualColumnRecord::name, false, "missing or empty name"),
                        Text("base", Req, &VirtualColumnRecord::baseName, false, "missing or empty base column"),
                        Number("format", Req, &VirtualColumnRecord::format, 2, 106, "missing or incorrect format", 1,
                            VirtualFormat)},
                    message))
                return false;
            column.Restore();
            column.baseColumn = 0;
            chart.data->virtual_columns.push_back(column);
            return true;
        });
    if (!columnsRead)
        return Refuse(function, message);

    std::set<QString> legends;
    if (single) {
        using P = Line::_PAGE_SINGLE_CURVE;
        chart.single_curve = std::make_unique<P>();
        P& page = *chart.single_curve;
        if (!Read<P>(*single, page,
                {Text("legend", Pres, &P::legend, true, "invalid legend in the single_curve section"),
                    Key("lntype", Req, &P::lntype, CQoTools::Str2LineStyle,
                        "invalid lntype in the single_curve section"),
                    Key("lnstyle", Req, &P::lnstyle, CQoTools::Str2CurveType,
                        "invalid lnstyle in the single_curve section"),
                    Number("thickness", Req, &P::thickness, 1, 9, "invalid thickness in the single_curve section"),
                    Colour("lncolor", &P::lncolor, "invalid lncolor in the single_curve section"),
                    Number("mark_size", Req, &P::mark_size, 0, 20, "invalid mark_size in the single_curve section")},
                message))
            return Refuse(function, message);
        if (page.mark_size != 0 &&
            !Read<P>(*single, page,
                {Colour("mark_color", &P::mark_color, "invalid mark_color in the single_curve section"),
                    Key("mark_type", Req, &P::mark_type, CQoTools::Str2Marker,
                        "invalid mark_type in the single_curve section")},
                message))
            return Refuse(function, message);
        legends.insert(page.legend);
    }

    if (curves) {
        using C = Line::_CURVE;
        chart.multi_curve = std::make_unique<Line::_PAGE_MULTI_CURVE>();
        const bool read = Each(curves, [&](const CXmlSection& entry) {
            C curve;
            if (!Read<C>(entry, curve,
                    {Any("legend", Req, &C::legend, false, "invalid legend in the multi_curve section"),
                        Any("value", Req, &C::value, true, "invalid value in the multi_curve section"),
                        Number("thickness", Req, &C::thickness, 1, 9, "invalid thickness in the multi_curve section"),
                        Colour("lncolor", &C::lncolor, "invalid lncolor in the multi_curve section"),
                        Key("lntype", Req, &C::lntype, CQoTools::Str2LineStyle,
                            "invalid lntype in the multi_curve section"),
                        Key("lnstyle", Req, &C::lnstyle, CQoTools::Str2CurveType,
                            "invalid lnstyle in the multi_curve section"),
                        Number("mark_size", Req, &C::mark_size, 0, 20, "invalid mark_size in the multi_curve section")},
                    message))
                return false;
            if (curve.mark_size != 0 &&
                !Read<C>(entry, curve,
                    {Colour("mark_color", &C::mark_color, "invalid mark_color in the multi_curve section"),
                        Key("mark_type", Req, &C::mark_type, CQoTools::Str2Marker,
                            "invalid mark_type in the multi_curve section")},
                    message))
                return false;
            if (curve.value.isEmpty() != curve.legend.isEmpty()) {
                message = QStringLiteral("both value and legend must be entered or both of them must be empty");
                return false;
            }
            legends.insert(curve.legend);
            chart.multi_curve->curves.push_back(curve);
            return true;
        });
        if (!read)
            return Refuse(function, message);
        int valued = 0;
        for (const C& curve : chart.multi_curve->curves)
            valued += curve.value.isEmpty() ? 0 : 1;
        if (valued != 0 && valued != int(chart.multi_curve->curves.size()))
            return Refuse(function,
                QStringLiteral("invalid value in the multi_curve section - both empty and non empty values found"));
    }

    using E = Line::_ELEMENT;
    if (constants) {
        chart.constants = std::make_unique<Line::_PAGE_CONST>();
        const bool read = Each(constants, [&](const CXmlSection& entry) {
            E line;
            if (!Read<E>(entry, line,
                    {Text("legend", Req, &E::legend, true, "invalid legend in the const section"),
                        Text("value", Req, &E::value, true, "invalid value in the const section"),
                        Number("thickness", Req, &E::thickness, 1, 9, "invalid thickness in the const section"),
                        Colour("lncolor", &E::color, "invalid lncolor in the const section"),
                        Key("lntype", Req, &E::type, CQoTools::Str2LineStyle, "invalid lntype in the const section")},
                    message))
                return false;
            legends.insert(line.legend);
            chart.constants->lines.push_back(line);
            return true;
        });
        if (!read)
            return Refuse(function, message);
    }

    if (areas) {
        chart.intersection = std::make_unique<Line::_PAGE_INTERSECTION>();
        const Context context {&legends};
        const bool read = Each(areas, [&](const CXmlSection& entry) {
            E area;
            if (!Read<E>(entry, area,
                    {{"a", Req, Check::Legend, &E::value, "invalid a-curve in the intersection section", true},
                        {"b", Req, Check::Legend, &E::legend, "invalid b-curve in the intersection section", true},
                        Colour("fill_color", &E::color, "invalid fill_color in the intersection section", false),
                        Key("area", Pres, &E::type, CQoTools::Str2IntersectionArea,
                            "invalid area in the intersection section"),
                        Number("opacity", Pres, &E::thickness, 10, 100, "invalid opacity in the intersection section",
                            10)},
                    message, context))
                return false;
            chart.intersection->areas.push_back(area);
            return true;
        });
        if (!read)
            return Refuse(function, message);
    }

    if (objects) {
        using V = Line::_VERTICAL;
        using namespace CWizzChartPageLineVertical;
        chart.vertical = std::make_unique<Line::_PAGE_VERTICAL>();
        const bool read = Each(objects, [&](const CXmlSection& entry) {
            V object;
            if (!Read<V>(entry, object,
                    {Key("type", Pres, &V::type, CQoTools::Str2LineOrBand, "invalid type in the vertical section"),
                        Number("format", Pres, &V::format, 2, 35, "invalid format in the vertical section", 1,
                            VerticalFormat),
                        Key("num_format", Pres, &V::num_format, CQoTools::Str2AxisFormat,
                            "invalid num_format in the vertical section", true)},
                    message))
                return false;
            QString text;
            if (!entry.GetAttribute(QStringLiteral("position"), text) ||
                !ParsePosition(text, object.format, object.num_format, object.position)) {
                message = QStringLiteral("invalid position in the vertical section");
                return false;
            }
            if (!entry.GetAttribute(QStringLiteral("frequency"), text) ||
                !(text.isEmpty() || ParseFrequency(text, object.format, object.num_format, object.frequency))) {
                message = QStringLiteral("invalid frequency in the vertical section");
                return false;
            }
            const bool band = object.type == 2;
            if (!Read<V>(entry, object,
                    {Colour("color", &V::color, "invalid color in the vertical section", false, band, Pres)}, message))
                return false;
            if (!band)
                return Read<V>(entry, object,
                           {Number("thickness", Pres, &V::thickness, 1, 9, "invalid thickness in the vertical section"),
                               Key("lntype", Pres, &V::lntype, CQoTools::Str2LineStyle,
                                   "invalid lntype in the vertical section", false, NotDashedDotted)},
                           message) &&
                    (chart.vertical->objects.push_back(object), true);
            if (!entry.GetAttribute(QStringLiteral("width"), text) ||
                !ParseFrequency(text, object.format, object.num_format, object.width) || object.width <= 0) {
                message = QStringLiteral("invalid width in the vertical section");
                return false;
            }
            if (!Read<V>(entry, object,
                    {Number("opacity", Pres, &V::opacity, 10, 100, "invalid opacity in the vertical section", 10),
                        Flag("zero", Pres, &V::zero, "invalid zero option in the vertical section")},
                    message))
                return false;
            chart.vertical->objects.push_back(object);
            return true;
        });
        if (!read)
            return Refuse(function, message);
    }

    using O = Line::_PAGE_OPTIONS;
    chart.options = std::make_unique<O>();
    if (!Read<O>(*options, *chart.options,
            {Key("legend", Pres, &O::legend, CQoTools::Str2LegendPos, "invalid legend in the options section"),
                Flag("shadow", Pres, &O::shadow, "invalid shadow in the options section"),
                Flag("hmajor", Pres, &O::hmajor, "invalid hmajor in the options section"),
                Flag("hminor", Pres, &O::hminor, "invalid hminor in the options section"),
                Flag("hinterlacing", Pres, &O::hinterlacing, "invalid hinterlacing in the options section"),
                Flag("vmajor", Pres, &O::vmajor, "invalid vmajor in the options section"),
                Flag("vminor", Pres, &O::vminor, "invalid vminor in the options section"),
                Flag("vinterlacing", Pres, &O::vinterlacing, "invalid vinterlacing in the options section"),
                Flag("showdatalabels", Opt, &O::showdatalabels, "invalid showdatalabels in the options section"),
                Number("textanglex", Opt, &O::textanglex, 0, 90, "invalid textanglex in the options section", 15),
                FontSize(&O::fontsize), Text("xaxis", Plain, &O::xaxis, false), Text("yaxis", Plain, &O::yaxis, false),
                Text("title", Plain, &O::title, false)},
            message))
        return Refuse(function, message);
    return Store(charts.line, displayId, displayName, chartName, chart);
}

bool ImportPie(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, ChartLibrary& charts)
{
    static const char* const function = "CChartLibrary::ImportPie";
    const CXmlSection* data = element.GetSection(QStringLiteral("data"));
    const CXmlSection* segments = element.GetSection(QStringLiteral("segments segment"));
    const CXmlSection* options = element.GetSection(QStringLiteral("options"));
    if (!data || !options)
        return Refuse(function, QStringLiteral("missing important pages in chart_pie definition"));

    Pie chart;
    QString message;
    using D = Pie::_PAGE_DATA;
    chart.data = std::make_unique<D>();
    const char* const assignment = "invalid or empty assignment in chart_pie definition";
    if (!Read<D>(*data, *chart.data,
            {Text("sum", Plain, &D::sum, true),
                Text("segment", Plain, &D::segment, true, "the segment field is empty in chart_pie definition"),
                Key("assignment", Req, &D::assignment, CQoTools::Str2ManualAuto, assignment)},
            message))
        return Refuse(function, message);
    if (chart.data->assignment == 2 && !segments)
        return Refuse(function, QLatin1String(assignment));

    if (segments) {
        using S = Pie::_SEGMENT;
        chart.segment = std::make_unique<Pie::_PAGE_SEGMENT>();
        const bool read = Each(segments, [&](const CXmlSection& entry) {
            S segment;
            if (!Read<S>(entry, segment,
                    {Text("legend", Req, &S::legend, true, "invalid legend in chart_pie definition"),
                        Text("value", Req, &S::value, true, "invalid value in chart_pie definition"),
                        Number("explosion", Req, &S::explosion, 0, 50, "invalid explosion in chart_pie definition", 10),
                        Colour("color", &S::color, "invalid color in chart_pie definition")},
                    message))
                return false;
            chart.segment->segments.push_back(segment);
            return true;
        });
        if (!read)
            return Refuse(function, message);
    }

    using O = Pie::_PAGE_OPTIONS;
    chart.options = std::make_unique<O>();
    if (!Read<O>(*options, *chart.options,
            {Key("legend", Req, &O::legend, CQoTools::Str2LegendPos, "invalid legend in chart_pie definition", false,
                 NotNone),
                Flag("style3d", Req, &O::style3d, "invalid style3d in chart_pie definition"),
                Flag("doughnut", Req, &O::doughnut, "invalid doughnut in chart_pie definition"),
                Flag("legend_index", Req, &O::legend_index, "invalid legend_index in chart_pie definition"),
                Flag("legend_value", Req, &O::legend_value, "invalid legend_value in chart_pie definition"),
                Flag("legend_description", Req, &O::legend_description,
                    "invalid legend_description in chart_pie definition"),
                Flag("legend_percent", Req, &O::legend_percent, "invalid legend_percent in chart_pie definition"),
                Flag("label_index", Req, &O::label_index, "invalid label_index in chart_pie definition"),
                Flag("label_value", Req, &O::label_value, "invalid label_value in chart_pie definition"),
                Flag("label_description", Req, &O::label_description,
                    "invalid label_description in chart_pie definition"),
                Flag("label_percent", Req, &O::label_percent, "invalid label_percent in chart_pie definition"),
                FontSize(&O::fontsize), Text("title", Plain, &O::title, false)},
            message))
        return Refuse(function, message);
    return Store(charts.pie, displayId, displayName, chartName, chart);
}

bool ImportBar(const QString& displayId, const QString& displayName, const QString& chartName,
    const CXmlSection& element, int vertical, ChartLibrary& charts)
{
    static const char* const function = "CChartLibrary::ImportBar";
    const CXmlSection* data = element.GetSection(QStringLiteral("data"));
    const CXmlSection* bundles = element.GetSection(QStringLiteral("bundles bundle"));
    const CXmlSection* series = element.GetSection(QStringLiteral("multi_series series"));
    const CXmlSection* single = element.GetSection(QStringLiteral("single_series"));
    const CXmlSection* options = element.GetSection(QStringLiteral("options"));
    if (!data || !options || (!single && !series))
        return Refuse(function, QStringLiteral("missing important pages in chart_bar definition"));

    Bar chart;
    QString message;
    using D = Bar::_PAGE_DATA;
    chart.data = std::make_unique<D>();
    const char* const assignment = "invalid assignment in chart_bar definition";
    if (!Read<D>(*data, *chart.data,
            {Text("sum", Plain, &D::sum, true), Text("series", Plain, &D::series, true),
                Text("bundle", Plain, &D::bundle, true, "empty bundle field in chart_bar definition"),
                Key("assignment", Req, &D::assignment, CQoTools::Str2ManualAuto, assignment)},
            message))
        return Refuse(function, message);
    if (chart.data->assignment == 2 && !bundles)
        return Refuse(function, QLatin1String(assignment));
    if (!Read<D>(*data, *chart.data,
            {Key("bundle_num_format", Req, &D::bundle_num_format, CQoTools::Str2AxisFormat,
                "invalid bundle_num_format in the data section", true)},
            message))
        return Refuse(function, message);

    if (bundles) {
        using B = Bar::_BUNDLE;
        chart.bundle = std::make_unique<Bar::_PAGE_BUNDLE>();
        const bool read = Each(bundles, [&](const CXmlSection& entry) {
            B bundle;
            if (!Read<B>(entry, bundle,
                    {Text("legend", Req, &B::legend, true, "invalid legend in chart_bar definition"),
                        Text("value", Req, &B::value, true, "invalid value in chart_bar definition")},
                    message))
                return false;
            chart.bundle->bundles.push_back(bundle);
            return true;
        });
        if (!read)
            return Refuse(function, message);
    }

    if (series) {
        using S = Bar::_SERIES;
        chart.multi_series = std::make_unique<Bar::_PAGE_MULTI_SERIES>();
        const bool read = Each(series, [&](const CXmlSection& entry) {
            S one;
            Read<S>(
                entry, one, {Text("legend", Plain, &S::legend, true), Text("value", Plain, &S::value, true)}, message);
            if (one.legend.isEmpty() != one.value.isEmpty()) {
                message =
                    QStringLiteral("invalid legend/value combination - both must be empty or both must be specified");
                return false;
            }
            if (!Read<S>(entry, one, {Colour("color", &S::color, "invalid color in chart_bar definition")}, message))
                return false;
            chart.multi_series->series.push_back(one);
            return true;
        });
        if (!read)
            return Refuse(function, message);
        int named = 0;
        for (const S& one : chart.multi_series->series)
            named += one.legend.isEmpty() ? 0 : 1;
        if (named != 0 && named != int(chart.multi_series->series.size()))
            return Refuse(function,
                QStringLiteral("all series must have the legend and value specified or all of them must be empty; a "
                               "mixture is not allowed"));
    }

    if (single) {
        using S = Bar::_PAGE_SINGLE_SERIES;
        chart.single_series = std::make_unique<S>();
        if (!Read<S>(*single, *chart.single_series,
                {Text("legend", Pres, &S::legend, true, "invalid legend in chart_bar definition"),
                    Colour("color", &S::color, "invalid color in chart_bar definition")},
                message))
            return Refuse(function, message);
    }

    using O = Bar::_PAGE_OPTIONS;
    chart.options = std::make_unique<O>();
    if (!Read<O>(*options, *chart.options,
            {Key("legend", Req, &O::legend, CQoTools::Str2LegendPos, "invalid legend in chart_bar definition"),
                Key("bundle_style", Req, &O::bundle_style, CQoTools::Str2BarMode,
                    "invalid bundle_Style in chart_bar definition"),
                Flag("style3d", Req, &O::style3d, "invalid style3d in chart_bar definition"),
                Flag("others", Req, &O::others, "invalid others flag in chart_bar definition"),
                Flag("labels", Req, &O::labels, "invalid labels in chart_bar definition"),
                Text("title", Plain, &O::title, false), Text("xaxis", Plain, &O::xaxis, false),
                Text("yaxis", Plain, &O::yaxis, false)},
            message))
        return Refuse(function, message);
    chart.options->name = chartName;
    chart.options->vertical = vertical;
    if (!Read<O>(*options, *chart.options, {FontSize(&O::fontsize)}, message))
        return Refuse(function, message);
    return Store(vertical == 1 ? charts.vbar : charts.hbar, displayId, displayName, chartName, chart);
}

}  // namespace ChartExchange
