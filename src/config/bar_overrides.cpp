// The user's overrides of time-bar displays: read from and written to section `barcharts` of the settings
// files, and merged into a copy of the built-in definition. The merge rebuilds the bars of the first data line
// in the order of the saved expressions, so the data page's order and conditions take effect.

#include "config/bar_overrides.h"
#include "config/cfg.h"
#include "config/user_attributes.h"
#include "foundation/log.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

using namespace cfg;
using USR = CCfgTypes::_USR;
using Styles = USR::_BARCHART::_STYLES;
using Bar = CCfgTypes::_DEF::_BARCHART;

namespace {

constexpr unsigned U = User;
constexpr Keywords kLineStyle {CQoTools::Str2LineStyle, CQoTools::LineStyle2Str};

const Attr<Styles::_BAR> kBar[] = {
    {"bgcolor", Kind::ColourOrNone, &Styles::_BAR::bgcolor, U},
    {"lncolor", Kind::ColourOrNone, &Styles::_BAR::lncolor, U},
    {"lntype", Kind::Keyword, &Styles::_BAR::lntype, U, 0, 0, kLineStyle},
    {"percent_height", Kind::Int, &Styles::_BAR::percent_height, U, 0, 100},
};

const Attr<Styles::_CURVE> kCurve[] = {
    {"bgcolor", Kind::ColourOrNone, &Styles::_CURVE::bgcolor, U},
    {"lncolor", Kind::Colour, &Styles::_CURVE::lncolor, U},
};

const Attr<Styles> kStyles[] = {
    {"bgcolor", Kind::ColourOrNone, &Styles::bgcolor, U},
    {"gridline", Kind::Int, &Styles::gridline, U, 0, 1},
    {"sort", Kind::Text, &Styles::sort, U},
};

CXmlSection& Add(CXmlSection& parent, const char* name)
{
    return static_cast<CXmlSection&>(*parent.AddChild(std::make_unique<CXmlSection>(QLatin1String(name))));
}

QString Attribute(const CXmlTag& tag, const char* name)
{
    QString value;
    tag.GetAttribute(QLatin1String(name), value);
    return value;
}

template <class Visit> void Each(const CXmlSection& section, const char* name, Visit visit)
{
    for (const auto& child : section.Children())
        if (child->GetType() == CXmlElement::Section) {
            const auto& element = static_cast<const CXmlSection&>(*child);
            if (element.GetName() == QLatin1String(name))
                visit(element);
        }
}

// A value that does not read is skipped and the field keeps its default, as everywhere in the settings files.
template <class R> void Read(const CXmlTag& tag, R& record, ReadContext& context)
{
    context.error.clear();
    ReadAttrs<R>(tag, record, R::Attributes(), User, context);
    if (!context.error.isEmpty())
        QO_TRACE(QStringLiteral("Setting skipped in barcharts: ") + context.error);
}

Styles ReadStyles(const CXmlSection& element, ReadContext& context)
{
    Styles styles;
    Read(element, styles, context);
    Each(element, "bar", [&](const CXmlSection& bar) {
        Styles::_BAR entry;
        Read(bar, entry, context);
        if (const QString id = Attribute(bar, "id"); !id.isEmpty())
            styles.bars[id] = entry;
    });
    Each(element, "curve", [&](const CXmlSection& curve) {
        Styles::_CURVE entry;
        Read(curve, entry, context);
        if (const QString id = Attribute(curve, "id"); !id.isEmpty())
            styles.curves[id] = entry;
    });
    return styles;
}

USR::_BARCHART::_DATA ReadData(const CXmlSection& element)
{
    USR::_BARCHART::_DATA data;
    if (const CXmlSection* groups = CXmlSection::FindSection(element.Children(), QStringLiteral("groups"))) {
        data.tab_title_format = Attribute(*groups, "tab_title_format");
        for (const QString& column : CQoTools::Split2List(Attribute(*groups, "group_by"), QStringLiteral(";"), false))
            if (!column.trimmed().isEmpty())
                data.group_by.push_back(column.trimmed());
    }
    Each(element, "expression", [&](const CXmlSection& expression) {
        USR::_BARCHART::_EXPRESSION entry;
        entry.style = Attribute(expression, "style");
        // The columns are the definition's; the merge checks the names against them.
        if (!entry.expr.Parse(Attribute(expression, "expr").trimmed()))
            entry.expr = CLogExpr();
        data.expressions.push_back(std::move(entry));
    });
    return data;
}

// The user's condition when it compiles with the display's columns; otherwise the built-in one.
CLogExpr UserCondition(const CLogExpr& user, const CLogExpr& builtIn, const std::set<QString>& columns)
{
    CLogExpr checked;
    if (!user.GetExpression().isEmpty() && checked.Parse(user.GetExpression(), &columns))
        return checked;
    return builtIn;
}

void MergeData(Bar& barchart, const USR::_BARCHART::_DATA& data)
{
    Bar::_TABLE& table = *barchart.table;
    const std::set<QString> columns = barchart.ColumnSet();
    table.tab_title_format = data.tab_title_format;
    table.group_by = data.group_by;
    for (const QString& column : data.group_by)
        if (!columns.count(column)) {
            table.tab_title_format.clear();
            table.group_by.clear();
            break;
        }
    if (table.data_lines.empty() || data.expressions.size() != table.data_lines.front().bars.size())
        return;
    auto& bars = table.data_lines.front().bars;
    std::vector<Bar::_TABLE::_BAR> rebuilt;
    for (const auto& entry : data.expressions) {
        const auto builtIn = std::find_if(
            bars.begin(), bars.end(), [&entry](const Bar::_TABLE::_BAR& bar) { return bar.bar_style == entry.style; });
        if (builtIn == bars.end())
            continue;
        Bar::_TABLE::_BAR bar = *builtIn;
        bar.expr = UserCondition(entry.expr, builtIn->expr, columns);
        rebuilt.push_back(std::move(bar));
    }
    bars = std::move(rebuilt);
}

void MergeStyles(Bar& barchart, const Styles& styles)
{
    if (barchart.area) {
        barchart.area->bgcolor = styles.bgcolor;
        barchart.area->gridline = styles.gridline;
        barchart.area->sort = styles.sort;
        for (auto& [id, style] : barchart.area->bar_styles)
            if (const auto user = styles.bars.find(id); user != styles.bars.end()) {
                style.bgcolor = user->second.bgcolor;
                style.lncolor = user->second.lncolor;
                style.lntype = user->second.lntype;
                style.percent_height = user->second.percent_height;
            }
    }
    if (barchart.histogram) {
        // A sheet left to the program leaves the histogram its own background, which its texts are made for.
        if (styles.bgcolor >= 0 || !barchart.area)
            barchart.histogram->bgcolor = styles.bgcolor;
        for (auto& [id, style] : barchart.histogram->curve_styles)
            if (const auto user = styles.curves.find(id); user != styles.curves.end()) {
                style.bgcolor = user->second.bgcolor;
                style.lncolor = user->second.lncolor;
            }
    }
}

}  // namespace

std::span<const Attr<Styles::_BAR>> Styles::_BAR::Attributes() { return kBar; }
std::span<const Attr<Styles::_CURVE>> Styles::_CURVE::Attributes() { return kCurve; }
std::span<const Attr<Styles>> Styles::Attributes() { return kStyles; }

namespace cfg {

void ReadBarOverride(const CXmlSection& display, USR::_BARCHART& override, ReadContext& context)
{
    const CXmlSection* styles = CXmlSection::FindSection(display.Children(), QStringLiteral("styles"));
    if (styles && !context.IsLocked(kGroupBarStyles))
        override.styles = ReadStyles(*styles, context);
    const CXmlSection* data = CXmlSection::FindSection(display.Children(), QStringLiteral("data"));
    if (data && !context.IsLocked(kGroupBarData))
        override.data = ReadData(*data);
}

void WriteBarOverrides(CXmlSection& root, const std::map<QString, USR::_BARCHART>& overrides)
{
    CXmlSection& section = Add(root, "barcharts");
    for (const auto& [id, override] : overrides) {
        CXmlSection& display = Add(section, "display");
        AddValue(display, "id", id);
        if (override.styles) {
            CXmlSection& styles = Add(display, "styles");
            WriteAttrs<Styles>(styles, *override.styles, kStyles, User);
            for (const auto& [style, bar] : override.styles->bars) {
                CXmlSection& element = Add(styles, "bar");
                AddValue(element, "id", style);
                WriteAttrs<Styles::_BAR>(element, bar, kBar, User);
            }
            for (const auto& [style, curve] : override.styles->curves) {
                CXmlSection& element = Add(styles, "curve");
                AddValue(element, "id", style);
                WriteAttrs<Styles::_CURVE>(element, curve, kCurve, User);
            }
        }
        if (override.data) {
            CXmlSection& data = Add(display, "data");
            CXmlSection& groups = Add(data, "groups");
            AddValue(groups, "group_by", override.data->group_by.join(QLatin1Char(';')));
            AddValue(groups, "tab_title_format", override.data->tab_title_format);
            for (const auto& expression : override.data->expressions) {
                CXmlSection& element = Add(data, "expression");
                AddValue(element, "style", expression.style);
                AddValue(element, "expr", expression.expr.GetExpression());
            }
        }
    }
}

void MergeBarOverride(Bar& barchart, const USR::_BARCHART& override)
{
    if (override.styles)
        MergeStyles(barchart, *override.styles);
    if (override.data && barchart.table)
        MergeData(barchart, *override.data);
}

}  // namespace cfg
