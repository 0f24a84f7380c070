#include "options/bar_options.h"

#include "foundation/log.h"
#include "options/opt_display_tree.h"

#include <algorithm>

namespace baropt {

namespace {

using Styles = CCfg::_USR::_BARCHART::_STYLES;

QString Variable(const QString& column) { return QLatin1Char('$') + column + QLatin1Char('.'); }

QString ColumnAt(const CCfg::_DEF::_COLUMNS& columns, int position)
{
    const auto found = columns.find(position);
    return found == columns.end() ? QString() : found->second.db_name;
}

bool SameCurves(const Bar::_HISTOGRAM& a, const Bar::_HISTOGRAM& b)
{
    return std::equal(a.curve_styles.begin(), a.curve_styles.end(), b.curve_styles.begin(), b.curve_styles.end(),
        [](const auto& x, const auto& y) {
            return x.first == y.first && x.second.bgcolor == y.second.bgcolor && x.second.lncolor == y.second.lncolor &&
                x.second.legend_text == y.second.legend_text;
        });
}

}  // namespace

std::vector<OptDisplay> BarchartDisplays(const CCfg& cfg)
{
    std::vector<std::pair<QString, QString>> labels;
    for (const auto& [graphId, versions] : cfg.m_def.barcharts)
        if (!versions.empty())
            labels.emplace_back(versions.rbegin()->second.label, graphId);
    return ArrangeDisplays({labels});
}

std::vector<Bar::_TABLE::_BAR>* FirstBars(Bar& barchart)
{
    if (!barchart.table || barchart.table->data_lines.empty())
        return nullptr;
    return &barchart.table->data_lines.front().bars;
}

const std::vector<Bar::_TABLE::_BAR>* FirstBars(const Bar& barchart) { return FirstBars(const_cast<Bar&>(barchart)); }

std::optional<CLogExpr> ValidCondition(const QString& text, const std::set<QString>& columns)
{
    const QString trimmed = text.trimmed();
    CLogExpr condition;
    if (trimmed.isEmpty() || !condition.Parse(trimmed, &columns))
        return std::nullopt;
    return condition;
}

bool SwapBars(Bar& working, int a, int b)
{
    auto* bars = FirstBars(working);
    const int count = bars ? int(bars->size()) : 0;
    if (a < 0 || b < 0 || a >= count || b >= count)
        return false;
    std::swap((*bars)[a].expr, (*bars)[b].expr);
    std::swap((*bars)[a].bar_style, (*bars)[b].bar_style);
    return true;
}

std::optional<CLogExpr> DefaultCondition(const Bar& builtIn, const QString& barStyle)
{
    std::optional<CLogExpr> found;
    if (const auto* bars = FirstBars(builtIn))
        for (const auto& bar : *bars)
            if (bar.bar_style == barStyle)
                found = bar.expr;
    return found;
}

QString AutoFillTitle(const std::vector<bool>& ticked, const CCfg::_DEF::_COLUMNS& columns)
{
    QStringList parts;
    for (std::size_t row = 2; row < ticked.size(); ++row)
        if (ticked[row])
            parts.push_back(Variable(ColumnAt(columns, int(row) + 1)));
    if (parts.isEmpty())
        for (std::size_t row = 0; row < std::min<std::size_t>(2, ticked.size()); ++row)
            if (ticked[row])
                parts.push_back(Variable(ColumnAt(columns, int(row) + 1)));
    return parts.join(QStringLiteral(" - "));
}

QStringList GroupByOf(const std::vector<bool>& ticked, const CCfg::_DEF::_COLUMNS& columns)
{
    QStringList groupBy;
    for (std::size_t row = 0; row < ticked.size(); ++row)
        if (ticked[row])
            groupBy.push_back(ColumnAt(columns, int(row) + 1));
    return groupBy;
}

bool DataUnchanged(const Bar& working, const Bar& snapshot, const std::vector<int>& rowData)
{
    const auto* now = FirstBars(working);
    const auto* then = FirstBars(snapshot);
    for (std::size_t row = 0; row < rowData.size(); ++row) {
        if (rowData[row] != int(row) || !now || !then || row >= now->size() || row >= then->size())
            return false;
        if ((*now)[row].expr.GetExpression().trimmed() != (*then)[row].expr.GetExpression().trimmed())
            return false;
    }
    if (!working.table || !snapshot.table)
        return working.table.has_value() == snapshot.table.has_value();
    return working.table->group_by == snapshot.table->group_by &&
        working.table->tab_title_format == snapshot.table->tab_title_format;
}

bool StylesUnchanged(const Bar& working, const Bar& snapshot)
{
    if (working.area && snapshot.area) {
        const auto& a = *working.area;
        const auto& b = *snapshot.area;
        if (a.bar_styles != b.bar_styles || a.bgcolor != b.bgcolor || a.gridline != b.gridline || a.sort != b.sort)
            return false;
    }
    if (working.histogram && snapshot.histogram) {
        if (!SameCurves(*working.histogram, *snapshot.histogram) ||
            working.histogram->bgcolor != snapshot.histogram->bgcolor)
            return false;
    }
    return true;
}

void WriteBarData(CCfg& cfg, const QString& graphId, const Bar& working)
{
    CLog::Process().Trace(
        QStringLiteral("Writing bar data options for barchart: ") + graphId, __FILE__, "COptBarData::Write", __LINE__);
    auto& data = cfg.m_usr.barcharts[graphId].data;
    data.emplace();
    if (working.table) {
        data->tab_title_format = working.table->tab_title_format;
        data->group_by = working.table->group_by;
    }
    if (const auto* bars = FirstBars(working))
        for (const auto& bar : *bars)
            data->expressions.push_back({bar.expr, bar.bar_style});
    cfg.SaveUserXml();
}

void WriteBarStyles(CCfg& cfg, const QString& graphId, const Bar& working)
{
    CLog::Process().Trace(
        QStringLiteral("Writing style options for barchart: ") + graphId, __FILE__, "COptBarStyles::Write", __LINE__);
    auto& styles = cfg.m_usr.barcharts[graphId].styles;
    if (!styles)
        styles.emplace();
    styles->bars.clear();
    styles->curves.clear();
    if (working.area) {
        styles->bgcolor = working.area->bgcolor;
        styles->gridline = working.area->gridline;
        styles->sort = working.area->sort;
        for (const auto& [id, style] : working.area->bar_styles)
            styles->bars[id] = {style.bgcolor, style.lncolor, style.lntype, style.percent_height};
    } else {
        styles->bgcolor = working.histogram ? working.histogram->bgcolor : 0xFFFFFF;
        styles->gridline = 0;
        styles->sort.clear();
    }
    if (working.histogram)
        for (const auto& [id, style] : working.histogram->curve_styles)
            styles->curves[id] = {style.bgcolor, style.lncolor};
    cfg.SaveUserXml();
}

int StepHeight(const QString& text, bool up)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return 1;
    return std::clamp(value + (up ? 1 : -1), 0, 100);
}

void SetSheetBackground(Bar& working, int colour)
{
    if (working.area)
        working.area->bgcolor = colour;
    if (working.histogram)
        working.histogram->bgcolor = colour;
}

}  // namespace baropt
