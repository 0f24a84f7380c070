// One attribute table per page or element; the writer and the lenient reader walk the same rows.
#include "config/chart_settings.h"
#include "config/attributes.h"
#include "config/vertical_texts.h"

#include "foundation/keywords.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/xml.h"

#include <functional>

namespace cfg {

namespace {

using Line = ChartLineDefinition;
using Pie = ChartPieDefinition;
using Bar = ChartBarDefinition;

constexpr Keywords kAxisFormat {CQoTools::Str2AxisFormat, CQoTools::AxisFormat2Str};
constexpr Keywords kMarker {CQoTools::Str2Marker, CQoTools::Marker2Str};
constexpr Keywords kLineStyle {CQoTools::Str2LineStyle, CQoTools::LineStyle2Str};
constexpr Keywords kCurve {CQoTools::Str2CurveType, CQoTools::CurveType2Str};
constexpr Keywords kLegend {CQoTools::Str2LegendPos, CQoTools::LegendPos2Str};
constexpr Keywords kAssignment {CQoTools::Str2ManualAuto, CQoTools::ManualAuto2Str};
constexpr Keywords kBundleStyle {CQoTools::Str2BarMode, CQoTools::BarMode2Str};
constexpr Keywords kArea {CQoTools::Str2IntersectionArea, CQoTools::IntersectionArea2Str};
constexpr Keywords kLineOrBand {CQoTools::Str2LineOrBand, CQoTools::LineOrBand2Str};
constexpr unsigned U = User;

template <class R> using Table = std::vector<Attr<R>>;

const Table<Line::_PAGE_DATA> kLineData = {{"x", Kind::Text, &Line::_PAGE_DATA::x, U},
    {"y", Kind::Text, &Line::_PAGE_DATA::y, U}, {"group", Kind::Text, &Line::_PAGE_DATA::group, U},
    {"num_format_x", Kind::Keyword, &Line::_PAGE_DATA::num_format_x, U, INT_MIN, INT_MAX, kAxisFormat},
    {"num_format_y", Kind::Keyword, &Line::_PAGE_DATA::num_format_y, U, INT_MIN, INT_MAX, kAxisFormat},
    {"start_time", Kind::Text, &Line::_PAGE_DATA::start_time, U}};

const Table<Line::_PAGE_SINGLE_CURVE> kSingleCurve = {{"legend", Kind::Text, &Line::_PAGE_SINGLE_CURVE::legend, U},
    {"thickness", Kind::Int, &Line::_PAGE_SINGLE_CURVE::thickness, U},
    {"mark_size", Kind::Int, &Line::_PAGE_SINGLE_CURVE::mark_size, U},
    {"mark_type", Kind::Keyword, &Line::_PAGE_SINGLE_CURVE::mark_type, U, INT_MIN, INT_MAX, kMarker},
    {"lncolor", Kind::ColourAuto, &Line::_PAGE_SINGLE_CURVE::lncolor, U},
    {"mark_color", Kind::ColourAuto, &Line::_PAGE_SINGLE_CURVE::mark_color, U},
    {"lntype", Kind::Keyword, &Line::_PAGE_SINGLE_CURVE::lntype, U, INT_MIN, INT_MAX, kLineStyle},
    {"lnstyle", Kind::Keyword, &Line::_PAGE_SINGLE_CURVE::lnstyle, U, INT_MIN, INT_MAX, kCurve}};

const Table<Line::_CURVE> kCurveRow = {{"legend", Kind::Text, &Line::_CURVE::legend, U},
    {"value", Kind::Text, &Line::_CURVE::value, U}, {"thickness", Kind::Int, &Line::_CURVE::thickness, U},
    {"mark_size", Kind::Int, &Line::_CURVE::mark_size, U},
    {"mark_type", Kind::Keyword, &Line::_CURVE::mark_type, U, INT_MIN, INT_MAX, kMarker},
    {"lncolor", Kind::ColourAuto, &Line::_CURVE::lncolor, U},
    {"mark_color", Kind::ColourAuto, &Line::_CURVE::mark_color, U},
    {"lntype", Kind::Keyword, &Line::_CURVE::lntype, U, INT_MIN, INT_MAX, kLineStyle},
    {"lnstyle", Kind::Keyword, &Line::_CURVE::lnstyle, U, INT_MIN, INT_MAX, kCurve}};

const Table<Line::_ELEMENT> kConstRow = {{"legend", Kind::Text, &Line::_ELEMENT::legend, U},
    {"value", Kind::Text, &Line::_ELEMENT::value, U}, {"thickness", Kind::Int, &Line::_ELEMENT::thickness, U},
    {"lncolor", Kind::ColourAuto, &Line::_ELEMENT::color, U},
    {"lntype", Kind::Keyword, &Line::_ELEMENT::type, U, INT_MIN, INT_MAX, kLineStyle}};

const Table<Line::_ELEMENT> kAreaRow = {{"a", Kind::Text, &Line::_ELEMENT::value, U},
    {"b", Kind::Text, &Line::_ELEMENT::legend, U}, {"fill_color", Kind::Colour, &Line::_ELEMENT::color, U},
    {"area", Kind::Keyword, &Line::_ELEMENT::type, U, INT_MIN, INT_MAX, kArea},
    {"opacity", Kind::Int, &Line::_ELEMENT::thickness, U}};

const Table<Line::_PAGE_OPTIONS> kLineOptions = {
    {"legend", Kind::Keyword, &Line::_PAGE_OPTIONS::legend, U, INT_MIN, INT_MAX, kLegend},
    {"shadow", Kind::Int, &Line::_PAGE_OPTIONS::shadow, U}, {"hmajor", Kind::Int, &Line::_PAGE_OPTIONS::hmajor, U},
    {"hminor", Kind::Int, &Line::_PAGE_OPTIONS::hminor, U},
    {"hinterlacing", Kind::Int, &Line::_PAGE_OPTIONS::hinterlacing, U},
    {"vmajor", Kind::Int, &Line::_PAGE_OPTIONS::vmajor, U}, {"vminor", Kind::Int, &Line::_PAGE_OPTIONS::vminor, U},
    {"vinterlacing", Kind::Int, &Line::_PAGE_OPTIONS::vinterlacing, U},
    {"xaxis", Kind::Text, &Line::_PAGE_OPTIONS::xaxis, U}, {"yaxis", Kind::Text, &Line::_PAGE_OPTIONS::yaxis, U},
    {"title", Kind::Text, &Line::_PAGE_OPTIONS::title, U},
    {"showdatalabels", Kind::Int, &Line::_PAGE_OPTIONS::showdatalabels, U},
    {"textanglex", Kind::Int, &Line::_PAGE_OPTIONS::textanglex, U},
    {"fontsize", Kind::Int, &Line::_PAGE_OPTIONS::fontsize, U, 1, 200}};

const Table<Pie::_PAGE_DATA> kPieData = {{"segment", Kind::Text, &Pie::_PAGE_DATA::segment, U},
    {"sum", Kind::Text, &Pie::_PAGE_DATA::sum, U},
    {"assignment", Kind::Keyword, &Pie::_PAGE_DATA::assignment, U, INT_MIN, INT_MAX, kAssignment}};

const Table<Pie::_SEGMENT> kSegmentRow = {{"legend", Kind::Text, &Pie::_SEGMENT::legend, U},
    {"value", Kind::Text, &Pie::_SEGMENT::value, U}, {"explosion", Kind::Int, &Pie::_SEGMENT::explosion, U},
    {"color", Kind::ColourAuto, &Pie::_SEGMENT::color, U}};

const Table<Pie::_PAGE_OPTIONS> kPieOptions = {
    {"legend", Kind::Keyword, &Pie::_PAGE_OPTIONS::legend, U, INT_MIN, INT_MAX, kLegend},
    {"style3d", Kind::Int, &Pie::_PAGE_OPTIONS::style3d, U}, {"doughnut", Kind::Int, &Pie::_PAGE_OPTIONS::doughnut, U},
    {"legend_index", Kind::Int, &Pie::_PAGE_OPTIONS::legend_index, U},
    {"legend_value", Kind::Int, &Pie::_PAGE_OPTIONS::legend_value, U},
    {"legend_description", Kind::Int, &Pie::_PAGE_OPTIONS::legend_description, U},
    {"legend_percent", Kind::Int, &Pie::_PAGE_OPTIONS::legend_percent, U},
    {"label_index", Kind::Int, &Pie::_PAGE_OPTIONS::label_index, U},
    {"label_value", Kind::Int, &Pie::_PAGE_OPTIONS::label_value, U},
    {"label_description", Kind::Int, &Pie::_PAGE_OPTIONS::label_description, U},
    {"label_percent", Kind::Int, &Pie::_PAGE_OPTIONS::label_percent, U},
    {"title", Kind::Text, &Pie::_PAGE_OPTIONS::title, U},
    {"fontsize", Kind::Int, &Pie::_PAGE_OPTIONS::fontsize, U, 1, 200}};

const Table<Bar::_PAGE_DATA> kBarData = {{"bundle", Kind::Text, &Bar::_PAGE_DATA::bundle, U},
    {"series", Kind::Text, &Bar::_PAGE_DATA::series, U}, {"sum", Kind::Text, &Bar::_PAGE_DATA::sum, U},
    {"assignment", Kind::Keyword, &Bar::_PAGE_DATA::assignment, U, INT_MIN, INT_MAX, kAssignment},
    {"bundle_num_format", Kind::Keyword, &Bar::_PAGE_DATA::bundle_num_format, U, INT_MIN, INT_MAX, kAxisFormat}};

const Table<Bar::_BUNDLE> kBundleRow = {
    {"legend", Kind::Text, &Bar::_BUNDLE::legend, U}, {"value", Kind::Text, &Bar::_BUNDLE::value, U}};

const Table<Bar::_PAGE_SINGLE_SERIES> kSingleSeries = {{"legend", Kind::Text, &Bar::_PAGE_SINGLE_SERIES::legend, U},
    {"color", Kind::ColourAuto, &Bar::_PAGE_SINGLE_SERIES::color, U}};

const Table<Bar::_SERIES> kSeriesRow = {{"legend", Kind::Text, &Bar::_SERIES::legend, U},
    {"value", Kind::Text, &Bar::_SERIES::value, U}, {"color", Kind::ColourAuto, &Bar::_SERIES::color, U}};

const Table<Bar::_PAGE_OPTIONS> kBarOptions = {
    {"legend", Kind::Keyword, &Bar::_PAGE_OPTIONS::legend, U, INT_MIN, INT_MAX, kLegend},
    {"style3d", Kind::Int, &Bar::_PAGE_OPTIONS::style3d, U}, {"others", Kind::Int, &Bar::_PAGE_OPTIONS::others, U},
    {"labels", Kind::Int, &Bar::_PAGE_OPTIONS::labels, U},
    {"bundle_style", Kind::Keyword, &Bar::_PAGE_OPTIONS::bundle_style, U, INT_MIN, INT_MAX, kBundleStyle},
    {"title", Kind::Text, &Bar::_PAGE_OPTIONS::title, U}, {"xaxis", Kind::Text, &Bar::_PAGE_OPTIONS::xaxis, U},
    {"yaxis", Kind::Text, &Bar::_PAGE_OPTIONS::yaxis, U},
    {"fontsize", Kind::Int, &Bar::_PAGE_OPTIONS::fontsize, U, 1, 200}};

CXmlSection& Add(CXmlSection& parent, const QString& name)
{
    return static_cast<CXmlSection&>(*parent.AddChild(std::make_unique<CXmlSection>(name)));
}

template <class R> void Put(CXmlSection& parent, const char* name, const R& record, const Table<R>& table)
{
    WriteAttrs<R>(Add(parent, QLatin1String(name)), record, table, User);
}

template <class R>
void PutList(CXmlSection& parent, const char* list, const char* item, const std::vector<R>& rows, const Table<R>& table)
{
    CXmlSection& section = Add(parent, QLatin1String(list));
    for (const R& row : rows)
        Put(section, item, row, table);
}

const CXmlSection* Child(const CXmlSection& section, const char* name)
{
    return CXmlSection::FindSection(section.Children(), QLatin1String(name));
}

void ForEach(const CXmlSection& section, const char* name, const std::function<void(const CXmlSection&)>& visit)
{
    for (const CXmlSection* child = Child(section, name); child; child = child->GetNextSection(QLatin1String(name)))
        visit(*child);
}

template <class R> void Get(const CXmlTag& tag, R& record, const Table<R>& table)
{
    ReadContext context;
    ReadAttrs<R>(tag, record, table, User, context);
}

template <class P> std::unique_ptr<P> GetPage(const CXmlSection& element, const char* name, const Table<P>& table)
{
    const CXmlSection* section = Child(element, name);
    if (!section)
        return nullptr;
    auto page = std::make_unique<P>();
    Get(*section, *page, table);
    return page;
}

template <class R>
void GetList(
    const CXmlSection& element, const char* list, const char* item, std::vector<R>& rows, const Table<R>& table)
{
    ForEach(element, item, [&](const CXmlSection& entry) {
        R row;
        Get(entry, row, table);
        rows.push_back(row);
    });
    (void)list;
}

QString Text(const CXmlTag& tag, const char* name)
{
    QString value;
    tag.GetAttribute(QLatin1String(name), value);
    return value;
}

void WriteVertical(CXmlSection& page, const Line::_VERTICAL& v)
{
    using namespace CWizzChartPageLineVertical;
    CXmlSection& object = Add(page, QStringLiteral("object"));
    AddValue(object, "type", CQoTools::LineOrBand2Str(v.type));
    AddValue(object, "color", CQoTools::Color2Str(v.color, v.type == 2, false));
    AddValue(object, "format", QString::number(v.format));
    AddValue(object, "num_format", CQoTools::AxisFormat2Str(v.num_format));
    AddValue(object, "position", FormatPosition(v.position, v.format, v.num_format));
    AddValue(object, "frequency", FormatFrequency(v.frequency, v.format, v.num_format));
    if (v.type == 1) {
        AddValue(object, "lntype", CQoTools::LineStyle2Str(v.lntype));
        AddValue(object, "thickness", QString::number(v.thickness));
    } else if (v.type == 2) {
        AddValue(object, "width", FormatFrequency(v.width, v.format, v.num_format));
        AddValue(object, "opacity", QString::number(v.opacity));
        AddValue(object, "zero", QString::number(v.zero));
    }
}

void ReadVertical(const CXmlSection& object, Line::_VERTICAL& v)
{
    using namespace CWizzChartPageLineVertical;
    auto integer = [&](const char* name, int& field) {
        int value = 0;
        if (CQoTools::Str2IntStrict(Text(object, name).trimmed(), value))
            field = value;
    };
    CQoTools::Str2LineOrBand(Text(object, "type"), v.type);
    int colour = 0;
    if (CQoTools::Str2Color(Text(object, "color").trimmed(), colour, v.type == 2, false))
        v.color = colour;
    integer("format", v.format);
    CQoTools::Str2AxisFormat(Text(object, "num_format"), v.num_format);
    ParsePosition(Text(object, "position"), v.format, v.num_format, v.position);
    ParseFrequency(Text(object, "frequency"), v.format, v.num_format, v.frequency);
    CQoTools::Str2LineStyle(Text(object, "lntype"), v.lntype);
    integer("thickness", v.thickness);
    ParseFrequency(Text(object, "width"), v.format, v.num_format, v.width);
    integer("opacity", v.opacity);
    integer("zero", v.zero);
}

const char* const kSections[] = {"chart_line", "chart_pie", "chart_vbar", "chart_hbar"};

template <class R> void WriteSection(CXmlSection& root, const char* name, const ChartMap<R>& map)
{
    CXmlSection& section = Add(root, QLatin1String(name));
    for (const auto& [id, display] : map) {
        CXmlSection& entry = Add(section, QStringLiteral("display"));
        AddValue(entry, "id", id);
        AddValue(entry, "name", display.name);
        for (const auto& [chartName, chart] : display.charts) {
            CXmlSection& element = Add(entry, QStringLiteral("chart"));
            AddValue(element, "name", chartName);
            WriteChartPages(element, chart);
        }
    }
}

template <class R> void ReadSection(const CXmlSection& root, const char* name, ChartMap<R>& map, int vertical)
{
    const CXmlSection* section = Child(root, name);
    if (!section)
        return;
    // The administrator's charts and the user's meet; a user's chart of the same name wins.
    ForEach(*section, "display", [&](const CXmlSection& entry) {
        const QString id = Text(entry, "id").trimmed();
        if (id.isEmpty())
            return;
        ChartDisplay<R>& display = map[id];
        if (display.name.isEmpty() || !Text(entry, "name").isEmpty())
            display.name = Text(entry, "name");
        ForEach(entry, "chart", [&](const CXmlSection& element) {
            const QString chartName = Text(element, "name").trimmed();
            if (chartName.isEmpty())
                return;
            R chart;
            ReadChartPages(element, chart);
            if (chart.options) {
                chart.options->name = chartName;
                if constexpr (std::is_same_v<R, Bar>)
                    chart.options->vertical = vertical;
            }
            display.charts[chartName] = std::move(chart);
        });
        if (display.charts.empty())
            map.erase(id);
    });
}

}  // namespace

void WriteChartPages(CXmlSection& element, const Line& chart)
{
    if (chart.data) {
        Put(element, "data", *chart.data, kLineData);
        // The virtual columns follow the data page as a page of their own, as the exchange file has them.
        if (!chart.data->virtual_columns.empty()) {
            CXmlSection& list = Add(element, QStringLiteral("virtual_columns"));
            for (const VirtualColumnRecord& column : chart.data->virtual_columns) {
                CXmlSection& entry = Add(list, QStringLiteral("virtual_column"));
                AddValue(entry, "name", column.name);
                AddValue(entry, "fnc", column.fnc.Format());
                AddValue(entry, "base", column.baseName);
                AddValue(entry, "format", QString::number(column.format));
            }
        }
    }
    if (chart.single_curve)
        Put(element, "single_curve", *chart.single_curve, kSingleCurve);
    if (chart.multi_curve)
        PutList(element, "multi_curve", "curve", chart.multi_curve->curves, kCurveRow);
    if (chart.constants)
        PutList(element, "const", "curve", chart.constants->lines, kConstRow);
    if (chart.intersection)
        PutList(element, "intersection", "area", chart.intersection->areas, kAreaRow);
    if (chart.vertical) {
        CXmlSection& page = Add(element, QStringLiteral("vertical"));
        for (const Line::_VERTICAL& object : chart.vertical->objects)
            WriteVertical(page, object);
    }
    if (chart.options)
        Put(element, "options", *chart.options, kLineOptions);
}

void ReadChartPages(const CXmlSection& element, Line& chart)
{
    chart.DeletePages();
    chart.data = GetPage(element, "data", kLineData);
    const CXmlSection* list = Child(element, "virtual_columns");
    if (!list && chart.data)  // where settings files of the first charts kept them
        list = Child(*Child(element, "data"), "virtual_columns");
    if (chart.data && list)
        ForEach(*list, "virtual_column", [&](const CXmlSection& entry) {
            VirtualColumnRecord column;
            column.name = Text(entry, "name").trimmed();
            column.baseName = Text(entry, "base").trimmed();
            int format = 0;
            CQoTools::Str2IntStrict(Text(entry, "format").trimmed(), format);
            column.format = format;
            if (column.name.isEmpty() || !column.fnc.Parse(Text(entry, "fnc"))) {
                QO_TRACE("virtual column skipped, missing or incorrect fnc attribute: " + column.name);
                return;
            }
            column.Restore();
            chart.data->virtual_columns.push_back(column);
        });
    chart.single_curve = GetPage(element, "single_curve", kSingleCurve);
    if (const CXmlSection* page = Child(element, "multi_curve")) {
        chart.multi_curve = std::make_unique<Line::_PAGE_MULTI_CURVE>();
        GetList(*page, "multi_curve", "curve", chart.multi_curve->curves, kCurveRow);
    }
    if (const CXmlSection* page = Child(element, "const")) {
        chart.constants = std::make_unique<Line::_PAGE_CONST>();
        GetList(*page, "const", "curve", chart.constants->lines, kConstRow);
    }
    if (const CXmlSection* page = Child(element, "intersection")) {
        chart.intersection = std::make_unique<Line::_PAGE_INTERSECTION>();
        GetList(*page, "intersection", "area", chart.intersection->areas, kAreaRow);
    }
    if (const CXmlSection* page = Child(element, "vertical")) {
        chart.vertical = std::make_unique<Line::_PAGE_VERTICAL>();
        ForEach(*page, "object", [&](const CXmlSection& object) {
            Line::_VERTICAL v;
            ReadVertical(object, v);
            chart.vertical->objects.push_back(v);
        });
    }
    chart.options = GetPage(element, "options", kLineOptions);
}

void WriteChartPages(CXmlSection& element, const Pie& chart)
{
    if (chart.data)
        Put(element, "data", *chart.data, kPieData);
    if (chart.segment)
        PutList(element, "segments", "segment", chart.segment->segments, kSegmentRow);
    if (chart.options)
        Put(element, "options", *chart.options, kPieOptions);
}

void ReadChartPages(const CXmlSection& element, Pie& chart)
{
    chart.DeletePages();
    chart.data = GetPage(element, "data", kPieData);
    if (const CXmlSection* page = Child(element, "segments")) {
        chart.segment = std::make_unique<Pie::_PAGE_SEGMENT>();
        GetList(*page, "segments", "segment", chart.segment->segments, kSegmentRow);
    }
    chart.options = GetPage(element, "options", kPieOptions);
}

void WriteChartPages(CXmlSection& element, const Bar& chart)
{
    if (chart.data)
        Put(element, "data", *chart.data, kBarData);
    if (chart.bundle)
        PutList(element, "bundles", "bundle", chart.bundle->bundles, kBundleRow);
    if (chart.single_series)
        Put(element, "single_series", *chart.single_series, kSingleSeries);
    if (chart.multi_series)
        PutList(element, "multi_series", "series", chart.multi_series->series, kSeriesRow);
    if (chart.options)
        Put(element, "options", *chart.options, kBarOptions);
}

void ReadChartPages(const CXmlSection& element, Bar& chart)
{
    chart.DeletePages();
    chart.data = GetPage(element, "data", kBarData);
    if (const CXmlSection* page = Child(element, "bundles")) {
        chart.bundle = std::make_unique<Bar::_PAGE_BUNDLE>();
        GetList(*page, "bundles", "bundle", chart.bundle->bundles, kBundleRow);
    }
    chart.single_series = GetPage(element, "single_series", kSingleSeries);
    if (const CXmlSection* page = Child(element, "multi_series")) {
        chart.multi_series = std::make_unique<Bar::_PAGE_MULTI_SERIES>();
        GetList(*page, "multi_series", "series", chart.multi_series->series, kSeriesRow);
    }
    chart.options = GetPage(element, "options", kBarOptions);
}

bool IsChartSection(const QString& name)
{
    for (const char* section : kSections)
        if (name == QLatin1String(section))
            return true;
    return false;
}

void WriteChartSections(CXmlSection& root, const ChartLibrary& charts)
{
    WriteSection(root, "chart_line", charts.line);
    WriteSection(root, "chart_pie", charts.pie);
    WriteSection(root, "chart_vbar", charts.vbar);
    WriteSection(root, "chart_hbar", charts.hbar);
}

void ReadChartSections(const CXmlSection& root, ChartLibrary& charts)
{
    ReadSection(root, "chart_line", charts.line, 0);
    ReadSection(root, "chart_pie", charts.pie, 0);
    ReadSection(root, "chart_vbar", charts.vbar, 1);
    ReadSection(root, "chart_hbar", charts.hbar, 0);
}

}  // namespace cfg
