#pragma once
// The storing of a finished chart in the user's chart library, shared by the wizards' final pages: the
// display's entry is made on its first chart, a chart of the same name is replaced after a question (none
// when the edited chart keeps its name), and the settings are saved once the chart is in. Names compare with
// case; an edited chart saved under a new name leaves the old one in place.

#include "config/chart_records.h"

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

}  // namespace chart_store
