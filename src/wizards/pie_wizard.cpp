#include "wizards/pie_wizard.h"

#include "wizards/element_list.h"
#include "wizards/wizard_columns.h"
#include "wizards/wizard_texts.h"

namespace pie_wizard {

namespace {
// Control ids of the faults' focus.
enum Control {
    IDC_SUM = 1251,
    IDC_SEGMENT = 1255,
    IDC_ASSIGNMENT = 1256,
    IDC_VALUE = 1231,
    IDC_DESCRIPTION = 1226,
    IDC_COLOUR = 1252,
    IDC_EXPLOSION = 1253
};
}  // namespace

WizardCheck ApplyData(const DataInput& input, DataRecord& record)
{
    if (input.sumChosen && input.sumColumn < 0)
        return WizardFault {WizardText::NoSumField(), IDC_SUM};
    if (input.segmentColumn < 0)
        return WizardFault {WizardText::NoSegmentField(), IDC_SEGMENT};
    if (input.assignmentIndex < 0)
        return WizardFault {WizardText::NoSegmentAssignment(), IDC_ASSIGNMENT};
    record.sumColumn = input.sumChosen ? input.sumColumn : -1;
    record.segmentColumn = input.segmentColumn;
    record.assignment = input.assignmentIndex + 1;
    return std::nullopt;
}

int NextAfterData(const DataRecord& record) { return record.assignment == 2 ? kSegmentPage : kOptionsPage; }

WizardCheck CheckSegment(const SegmentInput& input, const ColumnDescriptor* column,
    const std::vector<Segment>& segments, int skipId, Segment& segment)
{
    QString value = input.value.trimmed();
    const QString description = input.description.trimmed();
    if (value.isEmpty())
        return WizardFault {WizardText::NoValue(), IDC_VALUE};
    if (description.isEmpty())
        return WizardFault {WizardText::NoDescription(), IDC_DESCRIPTION};
    if (!input.colourChosen)
        return WizardFault {WizardText::NoColour(), IDC_COLOUR};
    if (input.explosionIndex < 0)
        return WizardFault {WizardText::NoExplosion(), IDC_EXPLOSION};
    if (!column || !wizard_columns::CheckValue(value, *column))
        return WizardFault {column ? wizard_columns::RefusedValueText(WizardText::SegmentValueRefused(), *column)
                                   : WizardText::SegmentValueRefused(),
            IDC_VALUE};
    segment = {value, description, input.colour, input.explosionIndex * 10, 0};
    const bool twice = wizard_list::AnyOther(segments, skipId, [&](const Segment& other) {
        return other.value.compare(value, Qt::CaseInsensitive) == 0 ||
            other.description.compare(description, Qt::CaseInsensitive) == 0;
    });
    if (twice)
        return WizardFault {WizardText::SegmentTwice(), IDC_VALUE};
    return std::nullopt;
}

WizardCheck ApplySegments(const SegmentRecord& record)
{
    if (record.segments.empty())
        return WizardFault {WizardText::NoSegments(), 0};
    return std::nullopt;
}

WizardCheck ApplyOptions(
    const OptionsInput& input, OptionsRecord& record, const Finish& finish, ChartPieDefinition& built)
{
    const QString name = input.values.name.trimmed();
    const QString title = input.values.title.trimmed();
    if (WizardCheck fault = chart_store::CheckOptions(input.legend >= 0, input.fontSize, finish.edited, name))
        return fault;
    ChartMap<ChartPieDefinition>* map = finish.library.charts ? &finish.library.charts->pie : nullptr;
    if (!chart_store::PrepareFor(map, finish.layout, name, finish.edited, finish.ask))
        return WizardFault {};
    record = input.values;
    record.name = name;
    record.title = title;
    record.legend = input.legend;
    record.fontSize = wizard_columns::ParseFontSize(input.fontSize);
    built = Build(finish.path, record, finish.layout);
    // Automatic assignment skips the segment page, yet the segments of a chart edited with automatic
    // assignment still colour and explode the data segments of their names: they are kept, not dropped. A
    // manual chart turned automatic loses its list, as a new one does.
    const bool editedAutomatic = finish.edited && finish.edited->data && finish.edited->data->assignment == 1;
    if (!built.segment && editedAutomatic && finish.edited->segment)
        built.segment = std::make_unique<ChartPieDefinition::_PAGE_SEGMENT>(*finish.edited->segment);
    chart_store::StoreFor(map, finish.layout, name, built, finish.library.save);
    return std::nullopt;
}

ChartPieDefinition Build(const WizardPath& path, const OptionsRecord& options, const CTcpHPTPnl& layout)
{
    ChartPieDefinition chart;
    if (const auto* data = path.Find<DataRecord>(kDataPage)) {
        chart.data = std::make_unique<ChartPieDefinition::_PAGE_DATA>();
        chart.data->sum = wizard_columns::HeaderOf(layout, data->sumColumn);
        chart.data->segment = wizard_columns::HeaderOf(layout, data->segmentColumn);
        chart.data->assignment = data->assignment;
    }
    if (const auto* segments = path.Find<SegmentRecord>(kSegmentPage)) {
        chart.segment = std::make_unique<ChartPieDefinition::_PAGE_SEGMENT>();
        for (const Segment& s : segments->segments)
            chart.segment->segments.push_back({s.value, s.description, s.colour, s.explosion});
    }
    auto& o = *(chart.options = std::make_unique<ChartPieDefinition::_PAGE_OPTIONS>());
    o.name = options.name;
    o.title = options.title;
    o.legend = options.legend;
    o.style3d = options.style3d;
    o.doughnut = options.doughnut;
    o.label_index = options.labelIndex;
    o.label_description = options.labelDescription;
    o.label_value = options.labelValue;
    o.label_percent = options.labelPercent;
    o.legend_index = options.legendIndex;
    o.legend_description = options.legendDescription;
    o.legend_value = options.legendValue;
    o.legend_percent = options.legendPercent;
    o.fontsize = options.fontSize;
    return chart;
}

}  // namespace pie_wizard
