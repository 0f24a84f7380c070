#pragma once
// The entries to the chart wizards for the rest of the program: "New" with its four palette entries and
// "Edit" of a stored chart, each over the columns of a table. The line chart wizard comes in through
// SetLineWizard; until one is set, its entries do nothing and line charts cannot be edited.

#include "wizards/chart_store.h"

#include "charts/built_chart.h"
#include "conversation/answers.h"

#include <functional>
#include <optional>

class QWidget;

namespace chart_wizards {

// The palette entries of "New".
enum NewItem { NewLine = 0, NewPie = 1, NewUprightBars = 2, NewLyingBars = 3 };

// Runs the line chart wizard over the table, on the chart to edit or none; the chart built on Finish.
using LineWizard = std::function<std::optional<BuiltChart>(QWidget* parent, const CTcpHPTPnl& table,
    const CTcpHPSayLegend* legend, const ChartLineDefinition* edit, const WizardLibrary& library)>;
void SetLineWizard(LineWizard wizard);

// Whether charts of that kind code (565, 620, 650, 651) have a wizard.
bool HasWizard(int chartKind);

// The wizard of a palette entry for a new chart; the chart built, nothing when cancelled or unknown.
std::optional<BuiltChart> NewChart(
    QWidget* parent, int item, const CTcpHPTPnl& table, const CTcpHPSayLegend* legend, const WizardLibrary& library);

// The wizard of the chart stored for the table's display under that kind and name, on a copy of it; the
// chart built on Finish (stored under the name it carries), nothing when cancelled or not found.
std::optional<BuiltChart> EditChart(QWidget* parent, int chartKind, const QString& name, const CTcpHPTPnl& table,
    const CTcpHPSayLegend* legend, const WizardLibrary& library);

// The name a built chart carries in its options.
QString NameOf(const BuiltChart& chart);

}  // namespace chart_wizards
