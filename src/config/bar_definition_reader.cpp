// Reading one <barchart> of the embedded definitions, with the checks the control relies on: names of
// columns and styles resolve, every condition compiles, a bar has an end or a duration, and the histogram's
// graphs name its own styles. The histogram part is read whole here, so nothing reads the element twice.

#include "config/bar_definitions.h"
#include "config/definitions.h"
#include "foundation/keywords.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

using Bar = CCfgTypes::_DEF::_BARCHART;

struct Reading {
    std::set<QString> columns;
    QString& error;

    bool Fail(const QString& text)
    {
        if (error.isEmpty())
            error = text;
        return false;
    }

    template <class R> bool Read(const CXmlSection& element, R& record)
    {
        ReadContext context;
        context.strict = true;
        context.columns = &columns;
        if (!ReadAttrs<R>(element, record, R::Attributes(), Definition, context))
            return Fail(QStringLiteral("<%1> %2").arg(element.GetName(), context.error));
        return true;
    }

    // An id that is not empty and not given twice in `map`.
    template <class M> bool Id(const CXmlSection& element, const M& map, QString& id)
    {
        element.GetAttribute(QStringLiteral("id"), id);
        if (id.isEmpty())
            return Fail(QStringLiteral("<%1> without id").arg(element.GetName()));
        if (map.count(id))
            return Fail(QStringLiteral("<%1> %2 is given twice").arg(element.GetName(), id));
        return true;
    }

    bool Column(const QString& name, const char* where)
    {
        return columns.count(name) ? true : Fail(QStringLiteral("%1 names the unknown column %2").arg(where, name));
    }
};

const CXmlSection* Child(const CXmlSection& section, const char* name)
{
    return CXmlSection::FindSection(section.Children(), QLatin1String(name));
}

template <class Visit> bool Each(const CXmlSection& section, const char* name, Visit visit)
{
    for (const auto& child : section.Children())
        if (child->GetType() == CXmlElement::Section) {
            const auto& element = static_cast<const CXmlSection&>(*child);
            if (element.GetName() == QLatin1String(name) && !visit(element))
                return false;
        }
    return true;
}

QStringList ColumnList(const CXmlSection* element, const char* attribute)
{
    QString text;
    QStringList list;
    if (element && element->GetAttribute(QLatin1String(attribute), text))
        for (const QString& piece : CQoTools::Split2List(text, QStringLiteral(";"), false))
            if (!piece.trimmed().isEmpty())
                list.push_back(piece.trimmed());
    return list;
}

bool ReadStyles(const CXmlSection& table, Bar::_TABLE& part, Reading& r)
{
    if (const CXmlSection* header = Child(table, "header")) {
        QString colour;
        if (header->GetAttribute(QStringLiteral("lncolor"), colour) &&
            !CQoTools::Str2Color(colour.trimmed(), part.header_lncolor, false, false))
            return r.Fail(QStringLiteral("<header> lncolor ") + colour);
        if (!Each(*header, "field", [&](const CXmlSection& element) {
                Bar::_TABLE::_HEADER_FIELD field;
                if (!r.Read(element, field))
                    return false;
                part.header_fields.push_back(std::move(field));
                return true;
            }))
            return false;
    }
    return Each(table, "group_style",
               [&](const CXmlSection& element) {
                   Bar::_TABLE::_GROUP_STYLE style;
                   if (!r.Id(element, part.group_styles, style.id) || !r.Read(element, style))
                       return false;
                   part.group_styles.emplace(style.id, std::move(style));
                   return true;
               }) &&
        Each(table, "data_line_style", [&](const CXmlSection& element) {
            Bar::_TABLE::_DATA_LINE_STYLE style;
            if (!r.Id(element, part.data_line_styles, style.id) || !r.Read(element, style))
                return false;
            part.data_line_styles.emplace(style.id, std::move(style));
            return true;
        });
}

bool ReadTable(const CXmlSection& table, Bar::_TABLE& part, Reading& r)
{
    if (!r.Read(table, part) || !ReadStyles(table, part, r))
        return false;
    const CXmlSection* groups = Child(table, "groups");
    if (groups) {
        groups->GetAttribute(QStringLiteral("tab_title_format"), part.tab_title_format);
        groups->GetAttribute(QStringLiteral("bar_title_format"), part.bar_title_format);
        part.group_by = ColumnList(groups, "group_by");
        for (const QString& column : part.group_by)
            if (!r.Column(column, "group_by"))
                return false;
        if (!Each(*groups, "group", [&](const CXmlSection& element) {
                Bar::_TABLE::_GROUP group;
                if (!r.Read(element, group))
                    return false;
                if (!part.group_styles.count(group.group_style))
                    return r.Fail(QStringLiteral("<group> names the unknown group style ") + group.group_style);
                part.groups.push_back(std::move(group));
                return true;
            }))
            return false;
    }
    const CXmlSection* lines = Child(table, "data_lines");
    part.columns = ColumnList(lines, "columns");
    for (const QString& column : part.columns)
        if (!r.Column(column, "columns"))
            return false;
    return !lines || Each(*lines, "data_line", [&](const CXmlSection& element) {
        Bar::_TABLE::_DATA_LINE line;
        if (!r.Read(element, line))
            return false;
        if (!part.data_line_styles.count(line.data_line_style))
            return r.Fail(QStringLiteral("<data_line> names the unknown style ") + line.data_line_style);
        if (!Each(element, "bar", [&](const CXmlSection& barElement) {
                Bar::_TABLE::_BAR bar;
                if (!r.Read(barElement, bar) || !r.Column(bar.start_time, "start_time"))
                    return false;
                if (bar.end_time.isEmpty() == bar.duration.isEmpty())
                    return r.Fail(QStringLiteral("<bar> needs exactly one of end_time and duration"));
                if (!r.Column(bar.end_time.isEmpty() ? bar.duration : bar.end_time, "end_time or duration"))
                    return false;
                line.bars.push_back(std::move(bar));
                return true;
            }))
            return false;
        part.data_lines.push_back(std::move(line));
        return true;
    });
}

bool ReadArea(const CXmlSection& area, Bar::_AREA& part, Reading& r)
{
    return r.Read(area, part) && Each(area, "bar_style", [&](const CXmlSection& element) {
        QString id;
        Bar::_AREA::_BAR_STYLE style;
        if (!r.Id(element, part.bar_styles, id) || !r.Read(element, style))
            return false;
        part.bar_styles.emplace(id, std::move(style));
        return true;
    });
}

bool ReadHistogram(const CXmlSection& histogram, Bar::_HISTOGRAM& part, Reading& r)
{
    const bool read = r.Read(histogram, part) &&
        Each(histogram, "curve_style",
            [&](const CXmlSection& element) {
                QString id;
                Bar::_HISTOGRAM::_CURVE_STYLE style;
                if (!r.Id(element, part.curve_styles, id) || !r.Read(element, style))
                    return false;
                part.curve_styles.emplace(id, std::move(style));
                return true;
            }) &&
        Each(histogram, "graph_style",
            [&](const CXmlSection& element) {
                QString id;
                Bar::_HISTOGRAM::_GRAPH_STYLE style;
                if (!r.Id(element, part.graph_styles, id) || !r.Read(element, style))
                    return false;
                part.graph_styles.emplace(id, std::move(style));
                return true;
            }) &&
        Each(histogram, "graph", [&](const CXmlSection& element) {
            Bar::_HISTOGRAM::_GRAPH graph;
            element.GetAttribute(QStringLiteral("graph_style"), graph.graph_style);
            element.GetAttribute(QStringLiteral("group_name"), graph.group_name);
            if (!part.graph_styles.count(graph.graph_style))
                return r.Fail(QStringLiteral("<graph> names the unknown graph style ") + graph.graph_style);
            if (!Each(element, "curve", [&](const CXmlSection& curveElement) {
                    Bar::_HISTOGRAM::_CURVE curve;
                    curveElement.GetAttribute(QStringLiteral("curve_style"), curve.curve_style);
                    if (!part.curve_styles.count(curve.curve_style))
                        return r.Fail(QStringLiteral("<curve> names the unknown curve style ") + curve.curve_style);
                    for (const QString& style : ColumnList(&curveElement, "accepted_bar_styles"))
                        curve.accepted_bar_styles.insert(style);
                    graph.curves.push_back(std::move(curve));
                    return true;
                }))
                return false;
            part.graphs.push_back(std::move(graph));
            return true;
        });
    if (!read)
        return false;
    if (part.curve_styles.empty() || part.graph_styles.empty() || part.graphs.empty())
        return r.Fail(QStringLiteral("<histogram> needs a curve style, a graph style and a graph"));
    return true;
}

// Bar styles of the table resolve in the area.
bool CheckBarStyles(const Bar& barchart, Reading& r)
{
    if (!barchart.table)
        return true;
    auto known = [&](const QString& style) { return barchart.area && barchart.area->bar_styles.count(style); };
    for (const auto& group : barchart.table->groups)
        if (!group.bar_style.isEmpty() && !known(group.bar_style))
            return r.Fail(QStringLiteral("<group> names the unknown bar style ") + group.bar_style);
    for (const auto& line : barchart.table->data_lines)
        for (const auto& bar : line.bars)
            if (!known(bar.bar_style))
                return r.Fail(QStringLiteral("<bar> names the unknown bar style ") + bar.bar_style);
    return true;
}

}  // namespace

bool ReadBarchart(const CXmlSection& element, Bar& barchart, QString& error)
{
    Reading r {{}, error};
    element.GetAttribute(QStringLiteral("label"), barchart.label);
    element.GetAttribute(QStringLiteral("bar_class"), barchart.bar_class);
    if (!ReadColumns(element, barchart.column_names, error))
        return false;
    r.columns = barchart.ColumnSet();
    if (const CXmlSection* table = Child(element, "table"))
        if (!ReadTable(*table, barchart.table.emplace(), r))
            return false;
    if (const CXmlSection* area = Child(element, "area"))
        if (!ReadArea(*area, barchart.area.emplace(), r))
            return false;
    if (const CXmlSection* histogram = Child(element, "histogram"))
        if (!ReadHistogram(*histogram, barchart.histogram.emplace(), r))
            return false;
    if (!barchart.table && !barchart.histogram)
        return r.Fail(QStringLiteral("a bar definition needs a table or a histogram"));
    if (barchart.area && !barchart.area->sort.isEmpty() && !r.Column(barchart.area->sort, "sort"))
        return false;
    return CheckBarStyles(barchart, r);
}

}  // namespace cfg
