// A window built from the toolkit alone, to look at: ribbon, two tab groups, docked panes, a theme.
// toolkit_demo [--theme ID_THEME_...] [--shot file.png]
#include "toolkit/application_menu.h"
#include "toolkit/busy_flag.h"
#include "toolkit/frame_window.h"
#include "toolkit/icons.h"
#include "toolkit/legend_bar.h"
#include "toolkit/result_data.h"
#include "toolkit/ribbon.h"
#include "toolkit/tab_groups.h"
#include "toolkit/themes.h"
#include "toolkit/widget_prompter.h"

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

struct DemoCommand {
    const char* id;
    const char* label;
    const char* keyTip;
    const char* icon;
};

const DemoCommand kCommands[] = {
    {"ID_FILE_NEW", "&New", "", "new"},
    {"ID_FILE_OPEN", "&Open...", "", "open"},
    {"ID_FILE_SAVE", "&Save", "", "save"},
    {"ID_FILE_SAVE_AS", "Save &As...", "", "save_as"},
    {"ID_EXPORT", "Expo&rt...", "", "export"},
    {"ID_PRINT", "&Print", "", "print"},
    {"ID_FILE_PRINT_PREVIEW", "Print Pre&view", "", "print_preview"},
    {"ID_FILE_PRINT_SETUP", "Printer Set&up", "", "print_setup"},
    {"ID_FILE_CLOSE", "&Close", "", "close"},
    {"ID_CLOSE_ALL", "C&lose All", "", "close_all"},
    {"ID_APP_EXIT", "E&xit", "", "exit"},
    {"ID_LOGON", "Logon", "L", "logon"},
    {"ID_LOGOFF", "Logoff", "F", "logoff"},
    {"ID_SQL", "SQL", "Q", "sql"},
    {"ID_OPTIONS", "", "O", "options"},
    {"ID_HELP_CONTENTS", "Help", "H", "help"},
    {"ID_ABOUT", "About", "A", "about"},
    {"ID_HOME", "Home", "M", "home"},
    {"ID_NOTE", "Note", "N", "note"},
    {"ID_GENERATE_KEY", "Generate key", "", "key"},
    {"ID_TABLE_COPY", "Copy", "C", "copy"},
    {"ID_TABLE_SELECT_ALL", "Select All", "A", "select_all"},
    {"ID_TABLE_TOGGLE_SELECTION", "Toggle Selection", "T", "toggle_selection"},
    {"ID_TABLE_CUSTOMIZE", "Customize", "C", "customize"},
    {"ID_TABLE_GROUP", "Group", "R", "group"},
    {"ID_TABLE_STATISTICS", "Statistics", "S", "statistics"},
    {"ID_TABLE_ALL", "All", "A", "all"},
    {"ID_TABLE_SUBTABLE", "Subtable", "B", "table_from"},
    {"ID_TABLE_GRAPH", "Graph", "G", "graph"},
    {"ID_TABLE_SHOW_SQL", "Show SQL", "Q", "show_sql"},
    {"ID_TABLE_SHOW_CRITERIA", "Show criteria", "C", "show_criteria"},
    {"ID_CHART_NEW", "New", "", "chart_new"},
    {"ID_CHART_LIBRARY", "Library", "", "chart_library"},
    {"ID_CHART_EXPLORER", "Explorer", "", "chart_explorer"},
    {"ID_NETPLAN_FIT_ALL", "Fit All", "F", "fit_all"},
    {"ID_NETPLAN_FIT_SELECTED", "Fit Selected", "E", "fit_selected"},
    {"ID_NETPLAN_SMALLER", "Smaller", "R", "smaller"},
    {"ID_NETPLAN_BIGGER", "Bigger", "I", "bigger"},
    {"ID_NETPLAN_ZOOM_100", "100 %", "1", "zoom_100"},
    {"ID_NETPLAN_SUBNET", "Subnet", "B", "subnet"},
    {"ID_NETPLAN_SEARCH", "Search", "S", "search"},
    {"ID_WINDOW_MANAGER", "Windows", "W", "windows"},
};

QTableView* JobTable(const QString& plan)
{
    auto* model = new QStandardItemModel(0, 6);
    model->setHorizontalHeaderLabels({"Job", "Plan", "Start", "End", "Run time", "Status"});
    const char* statuses[] = {"Ended", "Ended", "Running", "Waiting", "Ended", "Failed"};
    for (int i = 0; i < 60; ++i) {
        QList<QStandardItem*> row;
        row << new QStandardItem(QStringLiteral("PAY%1").arg(100 + i * 7)) << new QStandardItem(plan)
            << new QStandardItem(QStringLiteral("2026-12-28 %1:%2")
                                     .arg(2 + i / 6, 2, 10, QChar('0'))
                                     .arg(i * 7 % 60, 2, 10, QChar('0')))
            << new QStandardItem(QStringLiteral("2026-12-28 %1:%2")
                                     .arg(3 + i / 6, 2, 10, QChar('0'))
                                     .arg(i * 11 % 60, 2, 10, QChar('0')))
            << new QStandardItem(QStringLiteral("%1:%2").arg(i % 4).arg(i * 13 % 60, 2, 10, QChar('0')))
            << new QStandardItem(statuses[i % 6]);
        row[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(row);
    }
    auto* view = new QTableView;
    view->setModel(model);
    model->setParent(view);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->resizeColumnsToContents();
    view->selectRow(2);
    return view;
}

class DemoView : public DocumentView {
public:
    DemoView(QString title, QWidget* widget, QString icon)
        : m_title(std::move(title)), m_widget(widget), m_icon(std::move(icon)), m_number(NextObjectNumber())
    {
    }
    QWidget* Widget() override { return m_widget; }
    int Kind() const override { return KindTable; }
    QString Title() const override { return m_title; }
    QIcon Icon() const override { return Icons::Get(m_icon); }
    QString RibbonCategory() const override { return QStringLiteral("Table"); }
    int ObjectNumber() const override { return m_number; }
    bool HandlesCommand(const QString& id) const override { return id.startsWith("ID_TABLE_"); }
    CommandState CommandStatus(const QString& id) const override { return {true, id == "ID_TABLE_LAYOUT_DEFAULT"}; }
    void RunCommand(const QString&) override { }

private:
    QString m_title;
    QWidget* m_widget;
    QString m_icon;
    int m_number;
};

void BuildRibbon(FrameWindow& frame)
{
    CommandTable& c = frame.Commands();
    for (const DemoCommand& command : kCommands) {
        c.Add({command.id, command.label, command.keyTip, {}, {}, command.icon});
        if (!QString(command.id).startsWith("ID_TABLE_") && QString(command.id) != "ID_LOGON")
            c.SetHandler(command.id, {[] {}});
    }
    c.SetHandler("ID_LOGOFF", {[] {}, [] { return false; }});
    c.Add({"ID_TABLE_INVERSE_FILTER", "Inverse Filter", {}, {}, {}, {}, CommandKind::Check});
    c.Add({"ID_TABLE_LAYOUT_DEFAULT", "Use Default", {}, {}, {}, {}, CommandKind::Radio});
    c.Add({"ID_TABLE_LAYOUT_CUSTOM", "Use Custom", {}, {}, {}, {}, CommandKind::Radio});
    c.SetHandler("ID_TABLE_LAYOUT_DEFAULT", {[] {}, {}, [] { return true; }});
    c.SetHandler("ID_TABLE_LAYOUT_CUSTOM", {[] {}, {}, [] { return false; }});
    c.SetHandler("ID_TABLE_INVERSE_FILTER", {[] {}});
    for (const char* id : {"ID_VIEW_WORKSPACE_TREE", "ID_VIEW_OUTPUT", "ID_VIEW_LEGEND"})
        c.Add({id, QString(id).mid(8).replace('_', ' '), {}, {}, {}, {}, CommandKind::Check});

    Ribbon& ribbon = frame.GetRibbon();
    ApplicationMenu* menu = ribbon.MainMenu();
    for (const char* id : {"ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "ID_FILE_SAVE_AS", "ID_EXPORT"})
        menu->AddCommand(id);
    menu->AddSplitCommand("ID_PRINT", "w", "Preview and print the document", {"ID_PRINT", "ID_FILE_PRINT_PREVIEW"});
    menu->AddCommand("ID_FILE_PRINT_SETUP");
    menu->AddSeparator();
    for (const char* id : {"ID_FILE_CLOSE", "ID_CLOSE_ALL", "ID_APP_EXIT"})
        menu->AddCommand(id);
    menu->SetRecentTitle("Recent Documents");
    menu->SetRecentDocuments({"/data/plans/payroll.dat", "/data/plans/nightly.dat"});

    RibbonCategory* home = ribbon.AddCategory("&Home");
    RibbonPanel* connect = home->AddPanel("Connect");
    for (const char* id : {"ID_LOGON", "ID_LOGOFF", "ID_SQL"})
        connect->AddLarge(id);
    home->AddPanel("Options")->AddLarge("ID_OPTIONS");
    RibbonPanel* help = home->AddPanel("Help");
    for (const char* id : {"ID_HELP_CONTENTS", "ID_ABOUT", "ID_HOME", "ID_NOTE", "ID_GENERATE_KEY"})
        help->AddLarge(id);

    RibbonCategory* table = ribbon.AddCategory("&Table");
    RibbonPanel* edit = table->AddPanel("Edit");
    edit->AddMenuButton("ID_TABLE_COPY", false);
    edit->AddSmall("ID_TABLE_SELECT_ALL");
    edit->AddSmall("ID_TABLE_TOGGLE_SELECTION");
    RibbonPanel* layout = table->AddPanel("Table Layout");
    layout->AddSmall("ID_TABLE_CUSTOMIZE");
    layout->AddRadio("ID_TABLE_LAYOUT_DEFAULT");
    layout->AddRadio("ID_TABLE_LAYOUT_CUSTOM");
    RibbonPanel* functions = table->AddPanel("Table Functions");
    functions->AddSmall("ID_TABLE_GROUP");
    functions->AddSmall("ID_TABLE_STATISTICS");
    functions->AddMenuButton("ID_TABLE_ALL", false);
    functions->AddLarge("ID_TABLE_SUBTABLE");
    functions->AddLarge("ID_TABLE_GRAPH");
    RibbonPanel* tools = table->AddPanel("Tools");
    tools->AddSmall("ID_TABLE_SHOW_SQL");
    tools->AddSmall("ID_TABLE_SHOW_CRITERIA");
    tools->AddCheck("ID_TABLE_INVERSE_FILTER");
    RibbonPanel* chart = table->AddPanel("Chart");
    chart->AddGallery("ID_CHART_NEW",
        {Icons::Get("chart_line"), Icons::Get("chart_pie"), Icons::Get("chart_bar_vertical"),
            Icons::Get("chart_bar_horizontal")},
        QSize(48, 48));
    chart->AddLarge("ID_CHART_LIBRARY");
    chart->AddLarge("ID_CHART_EXPLORER");

    RibbonCategory* net = ribbon.AddCategory("&Netplan");
    RibbonPanel* graph = net->AddPanel("Graph");
    graph->AddLarge("ID_NETPLAN_FIT_ALL");
    graph->AddLarge("ID_NETPLAN_FIT_SELECTED");
    graph->AddSmall("ID_NETPLAN_SMALLER");
    graph->AddSmall("ID_NETPLAN_BIGGER");
    graph->AddSmall("ID_NETPLAN_ZOOM_100");
    graph->AddLarge("ID_NETPLAN_SUBNET");
    graph->AddLarge("ID_NETPLAN_SEARCH");
    RibbonCategory* view = ribbon.AddCategory("&View");
    RibbonPanel* windows = view->AddPanel("Windows");
    for (const char* id : {"ID_VIEW_WORKSPACE_TREE", "ID_VIEW_OUTPUT", "ID_VIEW_LEGEND"})
        windows->AddCheck(id);
    windows->AddSeparator();
    windows->AddLarge("ID_WINDOW_MANAGER");
    ribbon.AddTabRowButton("Style", "s", frame.BuildThemeMenu());
}

QWidget* WorkspaceTree()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    struct Leaf {
        const char* folder;
        const char* sub;
        const char* name;
        const char* icon;
    };
    const Leaf leaves[] = {{"Jobs", "Plan", "Net", "net"}, {"Jobs", "Plan", "Run times", "table"},
        {"Jobs", "Plan", "Time bars", "timebar"}, {"Jobs", nullptr, "Job list", "table"},
        {"Sources", nullptr, "Call explorer", "explorer"}, {"Sources", nullptr, "Copy members", "table"}};
    std::map<QString, QTreeWidgetItem*> folders;
    auto folder = [&](const QString& path, QTreeWidgetItem* parent) {
        auto& item = folders[path];
        if (!item) {
            item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
            item->setText(0, path.section('/', -1));
            item->setIcon(0, Icons::Get("folder"));
            item->setExpanded(true);
        }
        return item;
    };
    for (const Leaf& leaf : leaves) {
        QTreeWidgetItem* parent = folder(leaf.folder, nullptr);
        if (leaf.sub)
            parent = folder(QString(leaf.folder) + "/" + leaf.sub, parent);
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, leaf.name);
        item->setIcon(0, Icons::Get(leaf.icon));
    }
    tree->expandAll();
    return tree;
}

QWidget* OutputPane()
{
    auto* tabs = new QTabWidget;
    tabs->setTabPosition(QTabWidget::South);
    tabs->setDocumentMode(true);
    auto* log = new QListWidget;
    log->setFont(QFont("DejaVu Sans Mono", 9));
    const std::pair<char, const char*> lines[] = {{'K', "19:02:11 I1001 Connected to ULMIX01 as OPER1"},
        {'K', "19:02:14 I1012 Display \"Jobs - Plan - Net\" opened, 1,204 rows"},
        {'B', "19:03:40 W4003 The result was cut at 50,000 lines"}, {'R', "19:04:02 E6021 Job PAY177 ended with RC=12"},
        {'G', "19:04:05 I1015 Shortcut \"Night run\" saved"}};
    for (auto [colour, text] : lines) {
        auto* item = new QListWidgetItem(text, log);
        item->setForeground(LogColour(colour));
    }
    tabs->addTab(log, "  Log  ");
    tabs->addTab(new QListWidget, "  Script  ");
    return tabs;
}

CLegendBar* Legend()
{
    auto* bar = new CLegendBar;
    CLegendBar::CTextLegendDescriptor texts;
    texts.pairs = {{"JOBNAME", "Job name"}, {"STATUS", "Ended, running, waiting or failed"}, {"RC", "Return code"}};
    bar->SetLegend({&texts});
    return bar;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString themeId = "ID_THEME_VS2013_DARK";
    QString shot;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--theme")
            themeId = args[i + 1];
        if (args[i] == "--shot")
            shot = args[i + 1];
    }
    const Theme* theme = FindTheme(themeId);
    ApplyTheme(theme ? *theme : Themes().front());
    WidgetPrompter prompter;
    Prompter::SetProcess(&prompter);

    BusyFlag busy;
    ViewRegistry registry;
    FrameWindow frame(busy, registry);
    frame.setWindowTitle("Qorin");
    BuildRibbon(frame);
    frame.AddPane("ID_VIEW_WORKSPACE_TREE", "Workspace Tree", "workspace_tree", WorkspaceTree(), Qt::LeftDockWidgetArea,
        {260, 300});
    frame.AddPane("ID_VIEW_OUTPUT", "Output", "output", OutputPane(), Qt::BottomDockWidgetArea, {600, 150});
    CLegendBar* legendBar = Legend();
    QDockWidget* legend =
        frame.AddPane("ID_VIEW_LEGEND", "Legend", "legend", legendBar, Qt::BottomDockWidgetArea, {300, 150});
    frame.splitDockWidget(frame.Pane("ID_VIEW_OUTPUT"), legend, Qt::Horizontal);
    frame.SetLegendBar(legendBar);
    frame.AddDocument(std::make_unique<DemoView>("Jobs - Plan - Run times", JobTable("NIGHTLY"), "table"));
    frame.AddDocument(std::make_unique<DemoView>("Job list", JobTable("PAYROLL"), "table"));
    frame.AddDocument(std::make_unique<DemoView>("Copy members", JobTable("SOURCES"), "table"));
    frame.Tabs().NewGroup(true);
    frame.SetStatusTexts({"Connected as: OPER1, file: ULMIX01"});
    frame.SetStatusPanes({"Rows: 60", "Filter##TOOLTIP:\nStatus = Ended"});
    frame.ShowCaptionBar("Too many records have been generated. The resulting table is incomplete.", {});
    frame.GetRibbon().SetActiveCategory(frame.GetRibbon().Category("Table"));
    frame.resize(1366, 768);
    frame.show();
    if (args.contains("--keytips")) {
        frame.GetRibbon().SetActiveCategory(frame.GetRibbon().Category("Home"));
        QTimer::singleShot(300, [&] {
            frame.GetRibbon().ShowKeyTips();
            QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "h");
            QApplication::sendEvent(&frame, &h);
        });
    }
    if (!shot.isEmpty()) {
        QTimer::singleShot(700, [&] {
            frame.grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}
