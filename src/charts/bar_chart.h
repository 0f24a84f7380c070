#pragma once
// A bar chart of a result: one category per bundle value, one bar series per series value or configured
// series, each bar the sum of its rows' values (or their count). Bundles and series come from the data or
// from value patterns of the definition.

#include "charts/chart_base.h"
#include "config/chart_records.h"

#include <map>

class CBarChart : public charts::ChartBase {
public:
    // Sums per series name, by bundle (text, sort text).
    using SeriesSums = std::map<QString, double>;
    struct BundleKey {
        QString text;
        QString sort;
        bool operator<(const BundleKey& o) const { return text != o.text ? text < o.text : sort < o.sort; }
    };
    using BundleData = std::map<BundleKey, SeriesSums>;
    using BundleList = std::vector<std::pair<QString, SeriesSums>>;

    CBarChart(const ResultSource* source, const ChartBarDefinition* definition)
        : ChartBase(source), m_definition(definition)
    {
    }
    void SetDefinition(const ChartBarDefinition* definition) { m_definition = definition; }
    const ChartBarDefinition* Definition() const { return m_definition; }

    bool BuildChart() override;
    bool CreateData(BundleData& data);
    BundleList OrderBundles(const BundleData& data, const ColumnDescriptor* bundleColumn) const;
    QString FormatBundleValue(const QString& text) const;

private:
    bool Consistent() const;
    bool AutomaticSeries() const;

    const ChartBarDefinition* m_definition;
};
