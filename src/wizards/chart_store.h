#pragma once
// The storing of a finished chart in the user's chart library, shared by the wizards' final pages: the
// display's entry is made on its first chart, a chart of the same name is replaced after a question (none
// when the edited chart keeps its name), and the settings are saved once the chart is in. Names compare with
// case; an edited chart saved under a new name leaves the old one in place.

#include "wizards/wizard_path.h"

#include "config/chart_records.h"
#include "conversation/answers.h"

#include <QString>

#include <functional>
#include <optional>

// What the wizards need of the program: the chart maps and how to save them.
struct WizardLibrary {
    ChartLibrary* charts = nullptr;
    std::function<void()> save;
};

namespace chart_store {

// "There already exists a chart with the same name. Do you want to overwrite it?" (561)
QString OverwriteQuestion();
// Asks the question through the message box; true for Yes.
bool AskOverwrite();

// Before the chart is built: makes the display's entry (with the layout's header as its title) or, when it
// exists and holds `name` under another chart than the one edited (`editedName`, none for a new chart or an
// edited one without options), asks whether to overwrite; false when the user declined. Then removes the chart
// stored under `name`.
template <class R>
bool Prepare(ChartMap<R>& map, const QString& display, const QString& header, const QString& name,
    const std::optional<QString>& editedName, const std::function<bool()>& ask = AskOverwrite)
{
    auto entry = map.find(display);
    if (entry == map.end()) {
        map[display].name = header;
        return true;
    }
    auto& charts = entry->second.charts;
    const bool exists = charts.count(name) > 0;
    const bool itself = editedName && *editedName == name;
    if (exists && !itself && !ask())
        return false;
    charts.erase(name);
    return true;
}

// After the chart is built: a copy of it goes under `name` and the settings are saved.
template <class R>
void Store(
    ChartMap<R>& map, const QString& display, const QString& name, const R& chart, const std::function<void()>& save)
{
    map[display].charts.insert_or_assign(name, R(chart));
    if (save)
        save();
}

// What every final page checks first: a legend position (1235), a font size (1172), and a name (1081) when a
// chart is edited.
WizardCheck CheckOptions(bool legendChosen, const QString& fontSize, bool editing, const QString& name);

// Prepare for the chart `name` of the layout's display in `map` (none: nothing stored); `edited` is the chart
// edited, or none. An empty name stores nothing.
template <class R>
bool PrepareFor(ChartMap<R>* map, const CTcpHPTPnl& layout, const QString& name, const R* edited,
    const std::function<bool()>& ask = AskOverwrite)
{
    if (!map || name.isEmpty())
        return true;
    std::optional<QString> editedName;
    if (edited && edited->options)
        editedName = edited->options->name;
    return Prepare(*map, layout.DSPL_NAME, layout.HEADER, name, editedName, ask);
}

// Stores the built chart under its name, when it has one and there is a map.
template <class R>
void StoreFor(
    ChartMap<R>* map, const CTcpHPTPnl& layout, const QString& name, const R& chart, const std::function<void()>& save)
{
    if (map && !name.isEmpty())
        Store(*map, layout.DSPL_NAME, name, chart, save);
}

}  // namespace chart_store
