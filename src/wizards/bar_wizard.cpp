#include "wizards/bar_wizard.h"

#include "wizards/element_list.h"
#include "wizards/wizard_columns.h"
#include "wizards/wizard_texts.h"

namespace bar_wizard {

namespace {

enum Control {
    IDC_SUM = 1251,
    IDC_BUNDLE = 1260,
    IDC_FORMAT = 1265,
    IDC_ASSIGNMENT = 1256,
    IDC_SERIES = 1252,
    IDC_VALUE = 1231,
    IDC_DESCRIPTION = 1226,
    IDC_COLOUR = 1252
};

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The value typed for a list element, checked against its column and rewritten into its normal form.
WizardCheck CheckElementValue(QString& value, const ColumnDescriptor* column, const QString& refused)
{
    if (column && wizard_columns::CheckValue(value, *column))
        return std::nullopt;
    return WizardFault {column ? wizard_columns::RefusedValueText(refused, *column) : refused, IDC_VALUE};
}

}  // namespace

WizardCheck ApplyData(const DataInput& input, DataRecord& record)
{
    if (input.sumChosen && input.sumColumn < 0)
        return WizardFault {WizardText::NoBarSumField(), IDC_SUM};
    if (input.bundleColumn < 0)
        return WizardFault {WizardText::NoBundleField(), IDC_BUNDLE};
    if (input.assignmentIndex < 0)
        return WizardFault {WizardText::NoBundleAssignment(), IDC_ASSIGNMENT};
    if (input.seriesChosen && input.seriesColumn < 0)
        return WizardFault {WizardText::NoSeriesField(), IDC_SERIES};
    if (input.formatEnabled && input.formatIndex < 0)
        return WizardFault {WizardText::NoBundleFormat(), IDC_FORMAT};
    record.sumColumn = input.sumChosen ? input.sumColumn : -1;
    record.bundleColumn = input.bundleColumn;
    record.seriesColumn = input.seriesChosen ? input.seriesColumn : -1;
    record.assignment = input.assignmentIndex + 1;
    record.bundleFormat = input.formatEnabled && input.formatIndex >= 0 ? input.formatIndex + 1 : 0;
    return std::nullopt;
}

bool NeedsBundleFormat(const ColumnDescriptor* column)
{
    return column && (column->FORMAT == 2 || column->FORMAT == 3);
}

int NextAfterData(const DataRecord& record)
{
    if (record.assignment == 2)
        return kBundlePage;
    return record.seriesColumn >= 0 ? kMultiSeriesPage : kSingleSeriesPage;
}

int NextAfterBundles(const DataRecord* data)
{
    return data && data->seriesColumn >= 0 ? kMultiSeriesPage : kSingleSeriesPage;
}

WizardCheck CheckBundle(const ElementInput& input, const ColumnDescriptor* column, const std::vector<Bundle>& bundles,
    int skipId, Bundle& bundle)
{
    QString value = input.value.trimmed();
    const QString description = input.legend.trimmed();
    if (value.isEmpty())
        return WizardFault {WizardText::NoValue(), IDC_VALUE};
    if (description.isEmpty())
        return WizardFault {WizardText::NoDescription(), IDC_DESCRIPTION};
    if (WizardCheck refused = CheckElementValue(value, column, WizardText::BundleValueRefused()))
        return refused;
    bundle = {value, description, 0};
    if (wizard_list::AnyOther(bundles, skipId, [&](const Bundle& other) {
            return SameText(other.value, value) || SameText(other.description, description);
        }))
        return WizardFault {WizardText::BundleTwice(), IDC_VALUE};
    return std::nullopt;
}

WizardCheck CheckSeries(const ElementInput& input, const ColumnDescriptor* column, const std::vector<Series>& series,
    int skipId, Series& element)
{
    QString value = input.value.trimmed();
    const QString legend = input.legend.trimmed();
    if (value.isEmpty() != legend.isEmpty())
        return WizardFault {WizardText::ValueAndLegendTogether(), IDC_VALUE};
    if (!input.colourChosen)
        return WizardFault {WizardText::NoColour(), IDC_COLOUR};
    if (value.isEmpty()) {
        element = {QString(), QString(), input.colour, 0};
        return std::nullopt;
    }
    if (WizardCheck refused = CheckElementValue(value, column, WizardText::SeriesValueRefused()))
        return refused;
    element = {value, legend, input.colour, 0};
    if (wizard_list::AnyOther(series, skipId,
            [&](const Series& other) { return SameText(other.value, value) || SameText(other.legend, legend); }))
        return WizardFault {WizardText::SeriesTwice(), IDC_VALUE};
    return std::nullopt;
}

WizardCheck ApplyBundles(const BundleRecord& record)
{
    if (record.bundles.empty())
        return WizardFault {WizardText::NoBundles(), 0};
    return std::nullopt;
}

WizardCheck ApplyMultiSeries(const MultiSeriesRecord& record)
{
    if (record.series.empty())
        return WizardFault {WizardText::NoSeries(), 0};
    const auto empty =
        std::count_if(record.series.begin(), record.series.end(), [](const Series& s) { return s.value.isEmpty(); });
    if (empty != 0 && empty != static_cast<long>(record.series.size()))
        return WizardFault {WizardText::AllValuesOrNone(), 0};
    return std::nullopt;
}

WizardCheck ApplySingleSeries(const ElementInput& input, SingleSeriesRecord& record)
{
    if (!input.colourChosen)
        return WizardFault {WizardText::NoSeriesColour(), IDC_COLOUR};
    if (input.legend.isEmpty())
        return WizardFault {WizardText::NoDescription(), IDC_DESCRIPTION};
    record.colour = input.colour;
    record.legend = input.legend;  // as typed
    return std::nullopt;
}

WizardCheck ApplyOptions(
    const OptionsInput& input, OptionsRecord& record, const Finish& finish, ChartBarDefinition& built)
{
    const QString name = input.values.name.trimmed();
    if (WizardCheck fault = chart_store::CheckOptions(input.legend >= 0, input.fontSize, finish.edited, name))
        return fault;
    ChartMap<ChartBarDefinition>* map = nullptr;
    if (finish.library.charts)
        map = finish.kind == 1 ? &finish.library.charts->vbar : &finish.library.charts->hbar;
    if (!chart_store::PrepareFor(map, finish.layout, name, finish.edited, finish.ask))
        return WizardFault {};
    record = input.values;
    record.name = name;
    record.title = input.values.title.trimmed();
    record.xaxis = input.values.xaxis.trimmed();
    record.yaxis = input.values.yaxis.trimmed();
    record.legend = input.legend;
    record.bundleStyle = input.bundleStyle;
    record.kind = finish.kind;
    record.fontSize = wizard_columns::ParseFontSize(input.fontSize);
    built = Build(finish.path, record, finish.layout);
    chart_store::StoreFor(map, finish.layout, name, built, finish.library.save);
    return std::nullopt;
}

ChartBarDefinition Build(const WizardPath& path, const OptionsRecord& options, const CTcpHPTPnl& layout)
{
    using D = ChartBarDefinition;
    D chart;
    if (const auto* data = path.Find<DataRecord>(kDataPage)) {
        chart.data = std::make_unique<D::_PAGE_DATA>();
        chart.data->sum = wizard_columns::HeaderOf(layout, data->sumColumn);
        chart.data->bundle = wizard_columns::HeaderOf(layout, data->bundleColumn);
        chart.data->series = wizard_columns::HeaderOf(layout, data->seriesColumn);
        chart.data->assignment = data->assignment;
        chart.data->bundle_num_format = data->bundleFormat;
    }
    if (const auto* bundles = path.Find<BundleRecord>(kBundlePage)) {
        chart.bundle = std::make_unique<D::_PAGE_BUNDLE>();
        for (const Bundle& b : bundles->bundles)
            chart.bundle->bundles.push_back({b.value, b.description});
    }
    if (const auto* single = path.Find<SingleSeriesRecord>(kSingleSeriesPage))
        chart.single_series.reset(new D::_PAGE_SINGLE_SERIES {single->colour, single->legend});
    if (const auto* multi = path.Find<MultiSeriesRecord>(kMultiSeriesPage)) {
        chart.multi_series = std::make_unique<D::_PAGE_MULTI_SERIES>();
        for (const Series& s : multi->series)
            chart.multi_series->series.push_back({s.value, s.legend, s.colour});
    }
    auto& o = *(chart.options = std::make_unique<D::_PAGE_OPTIONS>());
    o.name = options.name;
    o.title = options.title;
    o.xaxis = options.xaxis;
    o.yaxis = options.yaxis;
    o.legend = options.legend;
    o.bundle_style = options.bundleStyle;
    o.style3d = options.style3d;
    o.labels = options.labels;
    o.vertical = options.kind;
    o.others = options.others;
    o.fontsize = options.fontSize;
    return chart;
}

}  // namespace bar_wizard
