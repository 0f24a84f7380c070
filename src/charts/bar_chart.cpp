#include "charts/bar_chart.h"
#include "charts/chart_texts.h"
#include "charts/chart_values.h"

#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr size_t kBundleLimit = 401;  // more automatic bundles are merged
constexpr size_t kBundlesKept = 400;

bool Match(const QString& pattern, const QString& text) { return CQoTools::MatchWildcard(pattern, text); }

}  // namespace

bool CBarChart::AutomaticSeries() const
{
    const auto* multi = m_definition->multi_series.get();
    return multi && !multi->series.empty() && multi->series.front().value.isEmpty();
}

// The pages a chart can draw from: exactly one series page, a series column exactly with the multi-series page.
bool CBarChart::Consistent() const
{
    const ChartBarDefinition& d = *m_definition;
    if (!d.data || !d.options || bool(d.single_series) == bool(d.multi_series))
        return false;
    return d.data->series.isEmpty() != bool(d.multi_series);
}

bool CBarChart::CreateData(BundleData& data)
{
    const CTcpHPTPnl* table = GetTablePanel();
    const SharedRows* rows = GetResultLines();
    if (!table || !rows)
        return false;
    const auto& page = *m_definition->data;
    const ColumnDescriptor *sumColumn = nullptr, *seriesColumn = nullptr;
    if (!charts::OptionalColumn(*table, page.sum, "Sum-column not found in TPNL", sumColumn) ||
        !charts::OptionalColumn(*table, page.series, "Series-column not found in TPNL", seriesColumn))
        return false;
    const ColumnDescriptor* bundleColumn = charts::FindColumn(*table, page.bundle, true);
    if (!bundleColumn) {
        QO_TRACE(QStringLiteral("Bundle-column not found in TPNL"));
        return false;
    }
    std::optional<charts::ColumnReader> sum, series;
    if (sumColumn)
        sum.emplace(*sumColumn);
    if (seriesColumn)
        series.emplace(*seriesColumn);
    charts::ColumnReader bundle(*bundleColumn);
    const bool manual = page.assignment == 2 && m_definition->bundle;
    const bool automaticSeries = AutomaticSeries();
    const QString singleLegend = m_definition->single_series ? m_definition->single_series->legend : QString();
    for (size_t i = 0; i < rows->size(); ++i) {
        const std::string_view row = rows->Row(i);
        const CRecordData::CField* field = bundle.Read(row);
        if (!field) {
            QO_TRACE(QStringLiteral("failed to get the bundle record data"));
            return false;
        }
        BundleKey key {field->GetText(), field->GetExportText()};
        if (manual) {
            const auto& bundles = m_definition->bundle->bundles;
            auto found =
                std::find_if(bundles.begin(), bundles.end(), [&](const auto& b) { return Match(b.value, key.text); });
            if (found == bundles.end())
                continue;
            key = {found->legend, QString()};
        }
        double value = 0;
        if (!charts::RowValue(sum ? &*sum : nullptr, row, value)) {
            QO_TRACE(QStringLiteral("failed to get the sum record data"));
            return false;
        }
        SeriesSums& sums = data[key];
        if (series) {
            const CRecordData::CField* s = series->Read(row);
            if (!s) {
                QO_TRACE(QStringLiteral("failed to get the series record data"));
                return false;
            }
            const QString name = s->GetText();
            if (automaticSeries)
                sums[name] += value;
            else
                for (const auto& entry : m_definition->multi_series->series)
                    if (Match(entry.value, name))
                        sums[entry.legend] += value;
        } else {
            sums[singleLegend] += value;
        }
    }
    if (m_definition->options->others && page.assignment == 1 && data.size() > kBundleLimit) {
        charts::KeepBiggest<BundleKey, SeriesSums>(
            data, kBundlesKept, {ChartText::OtherBundles(), QString()},
            [](const SeriesSums& sums) {
                double total = 0;
                for (const auto& [name, v] : sums)
                    total += v;
                return total;
            },
            [](SeriesSums& into, const SeriesSums& from) {
                for (const auto& [name, v] : from)
                    into[name] += v;
            });
        CQoTools::InfoMessageBox(ChartText::TooManyBundles().arg(kBundlesKept));
    }
    return true;
}

CBarChart::BundleList CBarChart::OrderBundles(const BundleData& data, const ColumnDescriptor* bundleColumn) const
{
    BundleList list;
    const auto& page = *m_definition->data;
    if (page.assignment == 2 && m_definition->bundle) {
        for (const auto& b : m_definition->bundle->bundles) {
            auto found = data.find({b.legend, QString()});
            if (found != data.end()) {
                list.emplace_back(found->first.text, found->second);
                continue;
            }
            SeriesSums zero;
            if (m_definition->single_series)
                zero[m_definition->single_series->legend] = 0;
            else if (m_definition->multi_series)
                for (const auto& s : m_definition->multi_series->series)
                    zero[s.legend] = 0;
            list.emplace_back(b.legend, zero);
        }
        return list;
    }
    // Number columns sort by the value written with nine digits, others by the sort text; of two entries with
    // the same sort key only the first in key order stays ("7" and "07" are one bundle).
    const bool numeric = bundleColumn && (bundleColumn->FORMAT == 2 || bundleColumn->FORMAT == 3);
    const BundleKey othersKey {ChartText::OtherBundles(), QString()};
    std::map<QString, BundleData::const_iterator> sorted;
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        if (it->first.text == othersKey.text && it->first.sort.isEmpty())
            continue;
        QString key = it->first.sort;
        if (numeric) {
            qint64 n = 0;
            charts::LeadingInteger(it->first.text, n);
            key = QString::asprintf("%09lld", static_cast<long long>(n));
        }
        sorted.try_emplace(std::move(key), it);
    }
    for (const auto& [key, at] : sorted)
        list.emplace_back(at->first.text, at->second);
    auto others = data.find(othersKey);
    if (others != data.end())
        list.emplace_back(others->first.text, others->second);
    return list;
}

QString CBarChart::FormatBundleValue(const QString& text) const
{
    const int format = m_definition->data ? m_definition->data->bundle_num_format : 0;
    if (format < 2 || format > 5)
        return text;
    const QString t = text.trimmed();
    const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    static const char* const names[] = {"YYYYMMDD", "YYYYMM", "HHMM", "HHMMSS"};
    auto invalid = [&] {
        QO_TRACE(QStringLiteral("invalid %1 value: ").arg(QLatin1String(names[format - 2])) + text);
        return text;
    };
    if (!digits && !t.isEmpty())
        return text;  // a legend or the others' text: no number, so no date
    int n = 0;
    switch (format) {
    case 2:
        return CQoTools::Str2Date(t, n) ? CQoTools::Date2LocaleStr(n) : invalid();
    case 3:
        return CQoTools::Str2YYYYMM(t, n) ? CQoTools::Date2LocaleYearMonth(n) : invalid();
    case 4:
        if (!CQoTools::Str2HHMM(t, n))
            return invalid();
        return n < 0 ? QString()
                     : QStringLiteral("%1:%2")
                           .arg(n / 10000, 2, 10, QLatin1Char('0'))
                           .arg(n / 100 % 100, 2, 10, QLatin1Char('0'));
    default:
        if (!CQoTools::Str2HHMMSS(t, n))
            return invalid();
        return n < 0 ? QString()
                     : QStringLiteral("%1:%2:%3")
                           .arg(n / 10000, 2, 10, QLatin1Char('0'))
                           .arg(n / 100 % 100, 2, 10, QLatin1Char('0'))
                           .arg(n % 100, 2, 10, QLatin1Char('0'));
    }
}

bool CBarChart::BuildChart()
{
    if (!m_definition || !Consistent()) {
        QO_TRACE(QStringLiteral("failed to build the chart - the definition lacks or mixes its pages"));
        return false;
    }
    BundleData data;
    if (!CreateData(data)) {
        QO_TRACE(QStringLiteral("failed to build the chart - to create the data"));
        return false;
    }
    const auto& options = *m_definition->options;
    const CTcpHPTPnl& table = *GetTablePanel();
    plotkit::Chart chart;
    chart.kind = plotkit::ChartKind::Bar;
    chart.stacking = options.bundle_style == 2 ? plotkit::Stacking::Stacked
        : options.bundle_style == 3            ? plotkit::Stacking::Percent
                                               : plotkit::Stacking::Cluster;
    chart.vertical = options.vertical != 0;
    chart.threeD = options.style3d != 0;
    chart.title = options.title;
    charts::ApplyLegendPosition(chart, options.legend);
    chart.x.title = options.xaxis;
    chart.x.interlaced = true;
    chart.y.title = options.yaxis;
    chart.y.majorGrid = true;
    chart.fontSize = options.fontsize;
    const ColumnDescriptor* sumColumn =
        m_definition->data->sum.isEmpty() ? nullptr : charts::FindColumn(table, m_definition->data->sum, true);
    const int sumFormat = sumColumn ? sumColumn->FORMAT : 0;
    if (sumColumn)
        chart.y.label = [sumFormat](double v) { return charts::SumText(sumFormat, v); };

    // The series, in the order they are drawn; the table maps names to places.
    std::map<QString, size_t> seriesTable;
    auto addSeries = [&](const QString& name, int colour) {
        plotkit::Series s;
        s.name = name;
        s.color = charts::ColorOf(colour);
        seriesTable.emplace(name, chart.series.size());
        chart.series.push_back(s);
    };
    if (m_definition->single_series) {
        addSeries(m_definition->single_series->legend, m_definition->single_series->color);
    } else if (AutomaticSeries()) {
        const auto& styles = m_definition->multi_series->series;
        size_t next = 0;
        bool stop = false;
        for (const auto& [key, sums] : data) {
            for (const auto& [name, v] : sums) {
                if (seriesTable.count(name))
                    continue;
                if (next >= styles.size()) {
                    CQoTools::InfoMessageBox(ChartText::TooManySeries());
                    stop = true;
                    break;
                }
                addSeries(name, styles[next++].color);
            }
            if (stop)
                break;
        }
    } else {
        for (const auto& s : m_definition->multi_series->series)
            if (!seriesTable.count(s.legend))
                addSeries(s.legend, s.color);
    }
    // Drawn in name order, as the series table holds them.
    std::vector<plotkit::Series> ordered;
    for (const auto& [name, at] : seriesTable)
        ordered.push_back(chart.series[at]);
    chart.series = std::move(ordered);

    const BundleList bundles = OrderBundles(data, charts::FindColumn(table, m_definition->data->bundle, true));
    for (const auto& [text, sums] : bundles) {
        chart.categories.push_back(FormatBundleValue(text));
        for (plotkit::Series& s : chart.series) {
            auto v = sums.find(s.name);
            const double value = v == sums.end() ? 0 : v->second;
            s.y.push_back(value);
            s.labels.push_back(options.labels && sumColumn ? charts::SumText(sumFormat, value) : QString());
        }
    }
    chart.dataLabels = options.labels != 0;
    if (chart.dataLabels && !sumColumn)
        for (plotkit::Series& s : chart.series)
            for (size_t i = 0; i < s.y.size(); ++i)
                s.labels[qsizetype(i)] = charts::FormatThousands(s.y[i]);
    m_chart = std::move(chart);
    QO_TRACE(QStringLiteral("bar chart created successfully"));
    return true;
}
