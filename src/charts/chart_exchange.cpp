// The exchange file's tree, its saving and the walk over its displays; the checks of one chart are in
// chart_import.cpp.
#include "charts/chart_exchange.h"

#include "config/attributes.h"
#include "config/chart_settings.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

#include <algorithm>

namespace ChartExchange {

namespace {

CXmlSection& AddSection(CXmlSection& parent, const QString& name)
{
    return static_cast<CXmlSection&>(*parent.AddChild(std::make_unique<CXmlSection>(name)));
}

CXmlSection& AddChart(CXmlSection& parent, const char* element, const QString& name)
{
    CXmlSection& chart = AddSection(parent, QLatin1String(element));
    cfg::AddValue(chart, "name", name);
    return chart;
}

void TraceSkip(const QString& text)
{
    CLog::Process().Trace(text, "ChartLibrary", "CChartLibrary::ImportData", __LINE__);
}

// The attribute without its quotes, doubled quotes made single, and trimmed.
QString NameOf(const CXmlSection& section, const char* attribute)
{
    QString value;
    section.GetAttribute(QLatin1String(attribute), value);
    return value.trimmed();
}

// Names and texts go into the user's settings file, which is text: the first attribute of the element (with
// `deep`, of the element and its descendants) that holds a control character, as a reason; empty when none does.
QString ControlCharacterIn(const CXmlSection& element, bool deep)
{
    std::vector<const CXmlSection*> pending {&element};
    while (!pending.empty()) {
        const CXmlSection& section = *pending.back();
        pending.pop_back();
        for (const auto& attribute : section.Attributes()) {
            QString value;
            section.GetAttribute(attribute.first, value);
            value = value.trimmed();
            if (std::any_of(value.begin(), value.end(), CQoTools::IsControlCharacter))
                return QStringLiteral("the %1 attribute of the %2 section holds a control character")
                    .arg(attribute.first, section.GetName());
        }
        if (deep)
            for (auto child = section.Children().rbegin(); child != section.Children().rend(); ++child)
                if ((*child)->GetType() == CXmlElement::Section)
                    pending.push_back(static_cast<const CXmlSection*>(child->get()));
    }
    return {};
}

// Imports one chart element; empty when it was stored, else why not.
QString ImportChart(const QString& id, const QString& name, const QString& chartName, const CXmlSection& chart,
    int kind, ChartLibrary& charts)
{
    if (QString fault = ControlCharacterIn(chart, true); !fault.isEmpty()) {
        TraceSkip(fault);
        return fault;
    }
    bool stored = false;
    if (kind == KindLine)
        stored = ImportLine(id, name, chartName, chart, charts);
    else if (kind == KindPie)
        stored = ImportPie(id, name, chartName, chart, charts);
    else
        stored = ImportBar(id, name, chartName, chart, kind == KindVBar ? 1 : 0, charts);
    return stored ? QString() : LastRefusal();
}

void ImportDisplay(
    const CXmlSection& display, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut)
{
    const QString id = NameOf(display, "id");
    const QString name = NameOf(display, "name");
    QString displayFault = ControlCharacterIn(display, false);
    if (id.isEmpty() || name.isEmpty())
        displayFault = QStringLiteral("missing or empty id or name attribute of the display section");
    if (!displayFault.isEmpty())
        TraceSkip(displayFault);
    struct Kind {
        const char* element;
        int kind;
    };
    // Each kind in file order, the kinds in this order, whatever order the file mixes them in.
    for (const Kind kind : {Kind {"chart_line", KindLine}, Kind {"chart_pie", KindPie}, Kind {"chart_vbar", KindVBar},
             Kind {"chart_hbar", KindHBar}}) {
        const QString element = QLatin1String(kind.element);
        for (const CXmlSection* chart = CXmlSection::FindSection(display.Children(), element); chart;
             chart = chart->GetNextSection(element)) {
            const QString chartName = NameOf(*chart, "name");
            QString fault = displayFault;
            if (fault.isEmpty() && chartName.isEmpty()) {
                fault = QStringLiteral("missing or empty name attribute of the %1 section").arg(element);
                TraceSkip(fault);
            }
            if (fault.isEmpty())
                fault = ImportChart(id, name, chartName, *chart, kind.kind, charts);
            if (fault.isEmpty())
                imported.push_back({name, chartName, KindText(kind.kind), {}});
            else if (leftOut)
                leftOut->push_back({name, chartName, KindText(kind.kind), fault});
        }
    }
}

void ImportDocument(const CXmlDoc& doc, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut)
{
    const CXmlSection* root = doc.GetRoot();
    if (!root || root->GetName() != QLatin1String("qorin_chart"))
        return;
    const QString display = QStringLiteral("display");
    for (const CXmlSection* entry = CXmlSection::FindSection(root->Children(), display); entry;
         entry = entry->GetNextSection(display))
        ImportDisplay(*entry, imported, charts, leftOut);
}

// A document of the root alone: no declaration before it, nothing after it.
void DocumentOf(const CXmlSection& root, CXmlDoc& doc)
{
    CXmlElements elements;
    elements.push_back(root.Clone());
    doc.SetElements(std::move(elements));
}

template <class R> bool Erase(ChartMap<R>& map, const QString& display, const QString& name)
{
    auto entry = map.find(display);
    if (entry == map.end() || !entry->second.charts.erase(name))
        return false;
    if (entry->second.charts.empty())
        map.erase(entry);
    return true;
}

}  // namespace

QString KindText(int chartKind)
{
    switch (chartKind) {
    case KindLine:
        return QStringLiteral("Line");
    case KindPie:
        return QStringLiteral("Pie");
    case KindVBar:
        return QStringLiteral("Vertical bar");
    case KindHBar:
        return QStringLiteral("Horizontal bar");
    default:
        return {};
    }
}

int KindOfText(const QString& text)
{
    for (int kind : {KindLine, KindPie, KindVBar, KindHBar})
        if (text == KindText(kind))
            return kind;
    return 0;
}

QString DefaultFileName() { return QStringLiteral("chart_definition"); }
QString FileFilter() { return QStringLiteral("XML file (*.xml)"); }
QString ExportTitle() { return QStringLiteral("Export the chart definition"); }
QString ImportTitle() { return QStringLiteral("Import charts to the chart library"); }
QString NothingFound() { return QStringLiteral("No chart definition found in the selected file."); }

std::unique_ptr<CXmlSection> NewRoot() { return std::make_unique<CXmlSection>(QStringLiteral("qorin_chart")); }

CXmlSection& AddDisplay(CXmlSection& root, const QString& id, const QString& name)
{
    CXmlSection& display = AddSection(root, QStringLiteral("display"));
    cfg::AddValue(display, "id", id);
    cfg::AddValue(display, "name", name);
    return display;
}

void ExportLine(CXmlSection& parent, const QString& name, const ChartLineDefinition& chart)
{
    cfg::WriteChartPages(AddChart(parent, "chart_line", name), chart);
}

void ExportPie(CXmlSection& parent, const QString& name, const ChartPieDefinition& chart)
{
    cfg::WriteChartPages(AddChart(parent, "chart_pie", name), chart);
}

void ExportVBar(CXmlSection& parent, const QString& name, const ChartBarDefinition& chart)
{
    ExportBarPages(AddChart(parent, "chart_vbar", name), chart);
}

void ExportHBar(CXmlSection& parent, const QString& name, const ChartBarDefinition& chart)
{
    ExportBarPages(AddChart(parent, "chart_hbar", name), chart);
}

void ExportBarPages(CXmlSection& bar, const ChartBarDefinition& chart) { cfg::WriteChartPages(bar, chart); }

bool ExportChart(
    CXmlSection& parent, const ChartLibrary& charts, int chartKind, const QString& display, const QString& name)
{
    switch (chartKind) {
    case KindLine:
        if (const ChartLineDefinition* chart = FindChart(charts.line, display, name)) {
            ExportLine(parent, name, *chart);
            return true;
        }
        return false;
    case KindPie:
        if (const ChartPieDefinition* chart = FindChart(charts.pie, display, name)) {
            ExportPie(parent, name, *chart);
            return true;
        }
        return false;
    case KindVBar:
        if (const ChartBarDefinition* chart = FindChart(charts.vbar, display, name)) {
            ExportVBar(parent, name, *chart);
            return true;
        }
        return false;
    case KindHBar:
        if (const ChartBarDefinition* chart = FindChart(charts.hbar, display, name)) {
            ExportHBar(parent, name, *chart);
            return true;
        }
        return false;
    default:
        return false;
    }
}

QString ExportText(const CXmlSection& root)
{
    CXmlDoc doc;
    DocumentOf(root, doc);
    return doc.ToText();
}

bool Save(const CXmlSection& root, const QString& path)
{
    CXmlDoc doc;
    DocumentOf(root, doc);
    // A failed write or close counts as much as a file that cannot be opened: the old file stays.
    if (doc.Save(path)) {
        LogMessage(1023, {path});
        return true;
    }
    LogMessage(6019, {path});
    CQoTools::MessageBoxError(QStringLiteral("Failed to export the chart definition."));
    return false;
}

bool ImportData(const QString& path, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut)
{
    CXmlDoc doc;
    if (!doc.Load(path)) {
        LogMessage(6020, {path});
        CQoTools::MessageBoxError(QStringLiteral("Failed to import charts from the selected file."));
        return false;
    }
    ImportDocument(doc, imported, charts, leftOut);
    return true;
}

bool ImportText(const QString& text, ImportedChartList& imported, ChartLibrary& charts, ImportedChartList* leftOut)
{
    CXmlDoc doc;
    if (!doc.Parse(text))
        return false;
    ImportDocument(doc, imported, charts, leftOut);
    return true;
}

std::vector<ChartRow> ChartsOf(const ChartLibrary& charts, const QString& display)
{
    std::vector<ChartRow> rows;
    auto gather = [&](const auto& map, int kind) {
        if (auto entry = map.find(display); entry != map.end())
            for (const auto& chart : entry->second.charts)
                rows.push_back({kind, chart.first});
    };
    gather(charts.line, KindLine);
    gather(charts.pie, KindPie);
    gather(charts.vbar, KindVBar);
    gather(charts.hbar, KindHBar);
    return rows;
}

bool ExportToChosenFile(const CXmlSection& root)
{
    bool any = false;
    for (const auto& display : root.Children())
        any = any ||
            (display->GetType() == CXmlElement::Section &&
                !static_cast<const CXmlSection&>(*display).Children().empty());
    if (!any)
        return false;
    FileChoice choice;
    choice.caption = ExportTitle();
    choice.path = DefaultFileName() + QStringLiteral(".xml");
    choice.filters = {FileFilter()};
    choice.defaultSuffix = QStringLiteral("xml");
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    return !path.isEmpty() && Save(root, path);
}

std::optional<ImportReport> ImportChosenFile(ChartLibrary& charts)
{
    FileChoice choice;
    choice.caption = ImportTitle();
    choice.filters = {FileFilter()};
    choice.defaultSuffix = QStringLiteral("xml");
    const QStringList paths = Prompter::Process().ChooseOpenFiles(choice);
    if (paths.isEmpty())
        return std::nullopt;
    ImportReport report;
    if (!ImportData(paths.front(), report.imported, charts, &report.leftOut))
        return std::nullopt;
    if (report.imported.empty() && report.leftOut.empty()) {
        CQoTools::MessageBoxError(NothingFound());
        return std::nullopt;
    }
    return report;
}

bool DeleteChart(ChartLibrary& charts, int chartKind, const QString& display, const QString& name)
{
    switch (chartKind) {
    case KindLine:
        return Erase(charts.line, display, name);
    case KindPie:
        return Erase(charts.pie, display, name);
    case KindVBar:
        return Erase(charts.vbar, display, name);
    case KindHBar:
        return Erase(charts.hbar, display, name);
    default:
        return false;
    }
}

}  // namespace ChartExchange
