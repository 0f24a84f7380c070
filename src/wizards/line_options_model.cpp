#include "wizards/line_options_model.h"

#include "foundation/numbers.h"
#include "wizards/chart_store.h"
#include "wizards/line_wizard_texts.h"
#include "wizards/wizard_columns.h"

namespace linewizard {

namespace {

using wizard_columns::HeaderOf;

int NumberOrMinusOne(const QString& text)
{
    int value = 0;
    return CQoTools::Str2Int(text, value) ? value : -1;
}

}  // namespace

const QStringList& OptionsModel::Rotations()
{
    static const QStringList list = {QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("30"),
        QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("75"), QStringLiteral("90")};
    return list;
}

const QStringList& OptionsModel::FontSizes() { return wizard_columns::FontSizes(); }

void OptionsModel::Init(const ChartLineDefinition* chart, const DataRecord* data, const CTcpHPTPnl& working)
{
    const QString xHeader = data ? HeaderOf(working, data->x) : QString();
    const QString yHeader = data ? HeaderOf(working, data->y) : QString();
    xaxis = xHeader;
    yaxis = yHeader;
    title = working.HEADER;
    if (!chart || !chart->options) {
        legend = 4;  // Right-Top
        rotation = QStringLiteral("0");
        fontSize = QStringLiteral("14");
        return;
    }
    const ChartLineDefinition::_PAGE_OPTIONS& o = *chart->options;
    shadow = o.shadow;
    hmajor = o.hmajor;
    hminor = o.hminor;
    hinterlacing = o.hinterlacing;
    vmajor = o.vmajor;
    vminor = o.vminor;
    vinterlacing = o.vinterlacing;
    showdatalabels = o.showdatalabels;
    rotation = Rotations().contains(QString::number(o.textanglex)) ? QString::number(o.textanglex) : QString();
    fontSize = FontSizes().contains(QString::number(o.fontsize)) ? QString::number(o.fontsize) : QString();
    name = o.name;
    title = o.title;
    if (chart->data && xHeader == chart->data->x)
        xaxis = o.xaxis;
    if (chart->data && yHeader == chart->data->y)
        yaxis = o.yaxis;
    legend = o.legend >= 1 && o.legend <= 6 ? o.legend - 1 : -1;
}

std::optional<Fault> OptionsModel::Check(bool editing) const
{
    // The rotation's check comes between the legend's and the font size's.
    if (legend >= 0 && rotation.isEmpty())
        return Refuse(734, kRotation);
    return chart_store::CheckOptions(legend >= 0, fontSize, editing, name.trimmed());
}

OptionsRecord OptionsModel::Record() const
{
    OptionsRecord r;
    r.xaxis = xaxis.trimmed();
    r.yaxis = yaxis.trimmed();
    r.title = title.trimmed();
    r.name = name.trimmed();
    r.shadow = shadow;
    r.hmajor = hmajor;
    r.hminor = hminor;
    r.hinterlacing = hinterlacing;
    r.vmajor = vmajor;
    r.vminor = vminor;
    r.vinterlacing = vinterlacing;
    r.showdatalabels = showdatalabels;
    r.textanglex = NumberOrMinusOne(rotation);
    r.fontsize = NumberOrMinusOne(fontSize);
    r.legend = legend + 1;
    return r;
}

ChartLineDefinition BuildLineChart(const LinePath& path, const OptionsRecord& o, const CTcpHPTPnl& working)
{
    using Line = ChartLineDefinition;
    Line chart;
    if (const DataRecord* d = path.data) {
        chart.data = std::make_unique<Line::_PAGE_DATA>();
        chart.data->x = HeaderOf(working, d->x);
        chart.data->y = HeaderOf(working, d->y);
        chart.data->group = d->group == -1 ? QString() : HeaderOf(working, d->group);
        chart.data->start_time = d->start_time;
        chart.data->num_format_x = d->num_format_x;
        chart.data->num_format_y = d->num_format_y;
        chart.data->virtual_columns = d->virtual_columns;
        for (VirtualColumnRecord& column : chart.data->virtual_columns)
            for (const auto& [number, own] : working.m_mapColumns)
                if (own.HEADER == column.name) {
                    column.start = own.START;
                    break;
                }
    }
    if (const SingleCurveRecord* s = path.single) {
        const CurveAttributes& a = s->attributes;
        chart.single_curve = std::make_unique<Line::_PAGE_SINGLE_CURVE>(Line::_PAGE_SINGLE_CURVE {
            s->legend, a.lncolor, a.mark_color, a.lntype, a.lnstyle, a.mark_type, a.thickness, a.mark_size});
    }
    if (path.multi && !path.multi->curves.empty()) {
        chart.multi_curve = std::make_unique<Line::_PAGE_MULTI_CURVE>();
        for (const CurveEntry& c : path.multi->curves) {
            const CurveAttributes& a = c.attributes;
            chart.multi_curve->curves.push_back({c.value, c.legend, a.lntype, a.lnstyle, a.mark_type, a.lncolor,
                a.mark_color, a.thickness, a.mark_size});
        }
    }
    if (path.constants && !path.constants->lines.empty()) {
        chart.constants = std::make_unique<Line::_PAGE_CONST>();
        for (const ConstLine& l : path.constants->lines)
            chart.constants->lines.push_back({l.value, l.legend, l.lntype, l.color, l.thickness});
    }
    if (path.intersection && !path.intersection->areas.empty()) {
        chart.intersection = std::make_unique<Line::_PAGE_INTERSECTION>();
        for (const Area& a : path.intersection->areas)
            chart.intersection->areas.push_back({a.a, a.b, a.region, a.color, a.opacity});
    }
    if (path.vertical && !path.vertical->objects.empty()) {
        chart.vertical = std::make_unique<Line::_PAGE_VERTICAL>();
        for (const VerticalObject& v : path.vertical->objects)
            chart.vertical->objects.push_back({v.type, v.lntype, v.position, v.frequency, v.width, v.color, v.opacity,
                v.thickness, v.zero, v.format, v.num_format});
    }
    chart.options = std::make_unique<Line::_PAGE_OPTIONS>(
        Line::_PAGE_OPTIONS {o.name, o.xaxis, o.yaxis, o.title, o.shadow, o.hmajor, o.hminor, o.hinterlacing, o.vmajor,
            o.vminor, o.vinterlacing, o.showdatalabels, o.textanglex, o.fontsize, o.legend});
    return chart;
}

std::optional<Fault> FinishLineChart(const OptionsModel& page, const ChartLineDefinition* edited, const LinePath& path,
    CTcpHPTPnl& working, LineChartStore store, ChartLineDefinition& built)
{
    if (auto fault = page.Check(edited != nullptr))
        return fault;
    const OptionsRecord options = page.Record();
    // Keeping an edited chart's own name asks nothing; names compare with case.
    if (!chart_store::PrepareFor(&store.library, working, options.name, edited,
            store.askOverwrite ? store.askOverwrite : std::function<bool()>([] { return false; })))
        return Fault {};
    // The edited chart may have been the one removed; it is not read after this point.
    built = BuildLineChart(path, options, working);
    chart_store::StoreFor(&store.library, working, options.name, built, store.save);
    working.DSPL_ID = 2000;
    working.DSPL_NAME += QStringLiteral(", Modified");
    working.HEADER += QStringLiteral(", Modified");
    return std::nullopt;
}

}  // namespace linewizard
