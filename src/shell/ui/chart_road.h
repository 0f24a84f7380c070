#pragma once
// The chart road of a new result: when the user has charts offered for result tables, the definitions kept
// for the result's display are gathered (line, pie, upright bars, lying bars; by name within a kind), one is
// taken, and the document goes to that kind's view with its own copy of the definition. A line chart's
// virtual columns join the document's table and rows first.

#include "charts/built_chart.h"
#include "charts/chart_exchange.h"
#include "config/chart_records.h"
#include "tables/document_payload.h"

#include <vector>

namespace documents {

// The chart kind codes, as the chart kinds are named.
constexpr int ChartKindLine = ChartExchange::KindLine;
constexpr int ChartKindPie = ChartExchange::KindPie;
constexpr int ChartKindVBar = ChartExchange::KindVBar;
constexpr int ChartKindHBar = ChartExchange::KindHBar;

struct ChartChoice {
    int chartKind = 0;
    QString name;
    // Set when the library's Edit ran the line wizard: the document takes the wizard's modified display.
    std::optional<BuiltChart::Display> modifiedDisplay;
};

std::vector<ChartChoice> ChartsOf(const ChartLibrary& charts, const QString& display);

// Hands the payload a copy of the chosen definition (virtual columns added to a line chart's document) and
// gives the document kind of its view; 0 when the display keeps no such chart.
int PrepareChart(
    const ChartLibrary& charts, const QString& display, const ChartChoice& choice, DocumentPayload& payload);
// The same for a definition a wizard has just built.
int PrepareChart(const BuiltChart& chart, DocumentPayload& payload);

// The title of a chart made from a table: the table's title and the kind in brackets, a bar chart's by its
// orientation ("Vertical bar", "Horizontal bar").
QString ChartTitle(const QString& title, const DocumentPayload& payload);

}  // namespace documents
