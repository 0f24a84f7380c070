// The main window's commands and the ribbon that shows them: File, Home, Table, Netplan, Barchart, Chart,
// Script and View. Commands of the result and script views go to the active view; a command that nothing
// handles stays disabled, which is how the commands of subsystems not in this build appear.

#include "shell/ui/main_frame.h"

#include "toolkit/application_menu.h"
#include "toolkit/busy_flag.h"
#include "toolkit/icons.h"
#include "toolkit/ribbon.h"

#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QStatusBar>

namespace {

struct Command {
    const char* id;
    const char* label;
    const char* keyTip;
    const char* icon;
    CommandKind kind = CommandKind::Button;
    const char* description = "";
};

// Every command of the ribbon, its label, key tip and picture.
const Command kCommands[] = {
    {"ID_FILE_NEW", "&New", "", "new", CommandKind::Button, "Create a new document\nNew"},
    {"ID_FILE_OPEN", "&Open...", "", "open", CommandKind::Button, "Open an existing document\nOpen"},
    {"ID_FILE_SAVE", "&Save", "", "save", CommandKind::Button, "Save the active document\nSave"},
    {"ID_FILE_SAVE_AS", "Save &As...", "", "save_as", CommandKind::Button,
        "Save the active document with a new name\nSave As"},
    {"ID_EXPORT", "Expo&rt...", "", "export"},
    {"ID_PRINT", "&Print", "p", "print", CommandKind::Button, "Print the active document\nPrint"},
    {"ID_FILE_PRINT_PREVIEW", "Print Pre&view", "", "print_preview", CommandKind::Button,
        "Display full pages\nPrint Preview"},
    {"ID_FILE_PRINT_SETUP", "Printer Set&up", "", "print_setup", CommandKind::Button,
        "Change the printer and printing options\nPrint Setup"},
    {"ID_FILE_CLOSE", "&Close", "", "close", CommandKind::Button, "Close the active document\nClose"},
    {"ID_CLOSE_ALL", "C&lose All", "", "close_all"},
    {"ID_APP_EXIT", "E&xit", "", "exit", CommandKind::Button, "Quit the application; prompts to save documents\nExit"},
    {"ID_LOGON", "Logon", "L", "logon"},
    {"ID_LOGOFF", "Logoff", "F", "logoff"},
    {"ID_SQL", "SQL", "Q", "sql"},
    {"ID_OPTIONS", "", "o", "options"},
    {"ID_HELP_CONTENTS", "Help", "h", "help"},
    {"ID_ABOUT", "About", "a", "about"},
    {"ID_HOME", "Home", "M", "home"},
    {"ID_NOTE", "Note", "N", "note"},
    {"ID_GENERATE_KEY", "Generate key", "", "key"},
    {"ID_TABLE_COPY", "Copy", "C", "copy"},
    {"ID_TABLE_COPY_TEXT", "As plain text", "", ""},
    {"ID_TABLE_COPY_HTML", "As HTML table", "", ""},
    {"ID_TABLE_SELECT_ALL", "Select All", "A", "select_all"},
    {"ID_TABLE_TOGGLE_SELECTION", "Toggle Selection", "T", "toggle_selection"},
    {"ID_TABLE_CUSTOMIZE", "Customize", "C", "customize"},
    {"ID_TABLE_LAYOUT_DEFAULT", "Use Default", "", "", CommandKind::Radio},
    {"ID_TABLE_LAYOUT_CUSTOM", "Use Custom", "", "", CommandKind::Radio},
    {"ID_TABLE_GROUP", "Group", "R", "group"},
    {"ID_TABLE_STATISTICS", "Statistics", "S", "statistics"},
    {"ID_TABLE_ALL", "All", "A", "all"},
    {"ID_TABLE_SUBTABLE", "Subtable", "B", "table_from"},
    {"ID_TABLE_GRAPH", "Graph", "G", "graph"},
    {"ID_TABLE_SHOW_SQL", "Show SQL", "Q", "show_sql"},
    {"ID_TABLE_SHOW_CRITERIA", "Show criteria", "C", "show_criteria"},
    {"ID_TABLE_INVERSE_FILTER", "Inverse Filter", "", "", CommandKind::Check},
    {"ID_CHART_NEW", "New", "", "chart_new"},
    {"ID_CHART_LIBRARY", "Library", "", "chart_library"},
    {"ID_CHART_EXPLORER", "Explorer", "", "chart_explorer"},
    {"ID_NETPLAN_COPY", "Copy", "C", "copy"},
    {"ID_NETPLAN_SELECT_ALL", "Select All", "A", "select_all"},
    {"ID_NETPLAN_TOGGLE_SELECTION", "Toggle Selection", "T", "toggle_selection"},
    {"ID_NETPLAN_FIT_ALL", "Fit All", "F", "fit_all"},
    {"ID_NETPLAN_FIT_SELECTED", "Fit Selected", "E", "fit_selected"},
    {"ID_NETPLAN_SMALLER", "Smaller", "R", "smaller"},
    {"ID_NETPLAN_BIGGER", "Bigger", "I", "bigger"},
    {"ID_NETPLAN_ZOOM_100", "100 %", "1", "zoom_100"},
    {"ID_NETPLAN_LEFT_TO_RIGHT", "Left to Right", "", "", CommandKind::Radio},
    {"ID_NETPLAN_TOP_TO_BOTTOM", "Top to Bottom", "", "", CommandKind::Radio},
    {"ID_NETPLAN_SUBNET", "Subnet", "B", "subnet"},
    {"ID_NETPLAN_TABLE", "Table", "L", "table"},
    {"ID_NETPLAN_SEARCH", "Search", "S", "search"},
    {"ID_NETPLAN_SHOW_SQL", "Show SQL", "Q", "show_sql"},
    {"ID_NETPLAN_SHOW_CRITERIA", "Show criteria", "C", "show_criteria"},
    {"ID_BARCHART_SMALLER", "Smaller", "R", "smaller"},
    {"ID_BARCHART_BIGGER", "Bigger", "I", "bigger"},
    {"ID_BARCHART_SUBCHART", "Subchart", "B", "subchart"},
    {"ID_BARCHART_TABLE", "Table", "L", "table"},
    {"ID_BARCHART_SEARCH", "Search", "S", "search"},
    {"ID_BARCHART_SHOW_SQL", "Show SQL", "Q", "show_sql"},
    {"ID_BARCHART_SHOW_CRITERIA", "Show criteria", "C", "show_criteria"},
    {"ID_CHART_TABLE", "Table", "L", "table"},
    {"ID_CHART_FIT_ALL", "Fit All", "F", "fit_all"},
    {"ID_CHART_SMALLER", "Smaller", "R", "smaller"},
    {"ID_CHART_BIGGER", "Bigger", "I", "bigger"},
    {"ID_CHART_ROTATE_LEFT", "", "", "arrow_left", CommandKind::Button, "Rotate left\nLeft"},
    {"ID_CHART_ROTATE_UP", "", "", "arrow_up", CommandKind::Button, "Rotate up\nUp"},
    {"ID_CHART_ROTATE_CENTRE", "", "", "centre", CommandKind::Button, "Initial rotation\nCentre"},
    {"ID_CHART_ROTATE_DOWN", "", "", "arrow_down", CommandKind::Button, "Rotate down\nDown"},
    {"ID_CHART_ROTATE_RIGHT", "", "", "arrow_right", CommandKind::Button, "Rotate right\nRight"},
    {"ID_RIBBON_BLANK", "", "", "blank"},
    {"ID_SCRIPT_PASTE", "Paste", "V", "paste"},
    {"ID_SCRIPT_CUT", "Cut", "X", "cut"},
    {"ID_SCRIPT_COPY", "Copy", "C", "copy"},
    {"ID_SCRIPT_SELECT_ALL", "Select All", "A", "select_all"},
    {"ID_SCRIPT_UNDO", "Undo", "Z", "undo"},
    {"ID_SCRIPT_REDO", "Redo", "Y", "redo"},
    {"ID_SCRIPT_FIND", "Find", "F", "find"},
    {"ID_SCRIPT_REPLACE", "Replace", "R", "replace"},
    {"ID_SCRIPT_UNMARK", "Unmark", "U", "unmark"},
    {"ID_SCRIPT_VARIABLE_SET", "", "", ""},
    {"ID_SCRIPT_VARIABLE_MANAGER", "", "", "add", CommandKind::Button, "Variable Manager\nVariable Manager"},
    {"ID_SCRIPT_CHECK", "Check", "h", "check"},
    {"ID_SCRIPT_RUN", "Run", "R", "run"},
    {"ID_VIEW_WORKSPACE_TREE", "Workspace Tree", "t", "workspace_tree", CommandKind::Check,
        "Show or hide the workspace tree\nToggle Workspace Tree"},
    {"ID_VIEW_WORKSPACE_LIST", "Workspace List", "l", "workspace_list", CommandKind::Check,
        "Show or hide the workspace list\nToggle Workspace List"},
    {"ID_VIEW_FAVOURITES", "Favourites", "f", "favourites", CommandKind::Check},
    {"ID_VIEW_SHORTCUTS", "Shortcuts", "S", "shortcuts", CommandKind::Check},
    {"ID_VIEW_OUTPUT", "Output", "o", "output", CommandKind::Check, "Show or hide the output bar\nToggle Output"},
    {"ID_VIEW_LEGEND", "Legend", "g", "legend", CommandKind::Check},
    {"ID_VIEW_STATUS_BAR", "Status Bar", "s", "", CommandKind::Check, "Show or hide the status bar\nToggle StatusBar"},
    {"ID_VIEW_SEARCH_RESULT", "Search Result", "r", "search_result", CommandKind::Check},
    {"ID_WINDOW_MANAGER", "Windows", "w", "windows", CommandKind::Button,
        "Manages the currently opened window\nWindow List"},
    {"ID_CLOSE_DOCUMENT", "Close document", "", "", CommandKind::Button},
    {"ID_NEW_HORZ_TAB_GROUP", "New &Horizontal Tab Group", "", ""},
    {"ID_NEW_VERT_TAB_GROUP", "New &Vertical Tab Group", "", ""},
    {"ID_MOVE_TO_NEXT_TAB_GROUP", "Move to Ne&xt Tab Group", "", ""},
    {"ID_MOVE_TO_PREV_TAB_GROUP", "Move to P&revious Tab Group", "", ""},
};

}  // namespace

void CMainFrame::RegisterCommands()
{
    CommandTable& table = Commands();
    for (const Command& command : kCommands) {
        const QString description = QString::fromLatin1(command.description);
        CommandSpec spec;
        spec.id = QString::fromLatin1(command.id);
        spec.label = QString::fromLatin1(command.label);
        spec.keyTip = QString::fromLatin1(command.keyTip);
        spec.icon = QString::fromLatin1(command.icon);
        spec.kind = command.kind;
        spec.description = description.section('\n', 0, 0);
        spec.toolTip = description.section('\n', 1);
        table.Add(spec);
    }
    table.Action(QStringLiteral("ID_CLOSE_DOCUMENT"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    table.Action(QStringLiteral("ID_FILE_OPEN"))->setShortcut(QKeySequence::Open);
    table.Action(QStringLiteral("ID_FILE_NEW"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    for (const char* id : {"ID_CLOSE_DOCUMENT", "ID_FILE_OPEN", "ID_FILE_NEW"})
        addAction(table.Action(QString::fromLatin1(id)));
}

void CMainFrame::CreateRibbon()
{
    Ribbon& ribbon = GetRibbon();
    ribbon.SetMainButtonText(QStringLiteral("File"));
    ApplicationMenu* menu = ribbon.MainMenu();
    for (const char* id : {"ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "ID_FILE_SAVE_AS", "ID_EXPORT"})
        menu->AddCommand(QString::fromLatin1(id));
    menu->AddSplitCommand(QStringLiteral("ID_PRINT"), QStringLiteral("w"),
        QStringLiteral("Preview and print the document"),
        {QStringLiteral("ID_PRINT"), QStringLiteral("ID_FILE_PRINT_PREVIEW")});
    menu->AddCommand(QStringLiteral("ID_FILE_PRINT_SETUP"));
    menu->AddSeparator();
    for (const char* id : {"ID_FILE_CLOSE", "ID_CLOSE_ALL", "ID_APP_EXIT"})
        menu->AddCommand(QString::fromLatin1(id));
    menu->SetRecentTitle(QStringLiteral("Recent Documents"));
    menu->SetRecentDocuments(LoadRecentDocuments());
    connect(menu, &ApplicationMenu::recentDocumentChosen, this, [this](const QString& path) {
        if (!Busy().IsBusy())
            OpenFiles({path}, nullptr, false);
    });

    RibbonCategory* home = ribbon.AddCategory(QStringLiteral("&Home"));
    RibbonPanel* connect = home->AddPanel(QStringLiteral("Connect"));
    for (const char* id : {"ID_LOGON", "ID_LOGOFF", "ID_SQL"})
        connect->AddLarge(QString::fromLatin1(id));
    home->AddPanel(QStringLiteral("Options"))->AddLarge(QStringLiteral("ID_OPTIONS"));
    RibbonPanel* help = home->AddPanel(QStringLiteral("Help"));
    for (const char* id : {"ID_HELP_CONTENTS", "ID_ABOUT", "ID_HOME", "ID_NOTE", "ID_GENERATE_KEY"})
        help->AddLarge(QString::fromLatin1(id));

    RibbonCategory* table = ribbon.AddCategory(QStringLiteral("&Table"));
    RibbonPanel* edit = table->AddPanel(QStringLiteral("Edit"));
    CRibbonButtonEx* copy = edit->AddMenuButton(QStringLiteral("ID_TABLE_COPY"), false);
    copy->setMenu(new QMenu(copy));
    copy->menu()->addAction(Commands().Action(QStringLiteral("ID_TABLE_COPY_TEXT")));
    copy->menu()->addAction(Commands().Action(QStringLiteral("ID_TABLE_COPY_HTML")));
    edit->AddSmall(QStringLiteral("ID_TABLE_SELECT_ALL"));
    edit->AddSmall(QStringLiteral("ID_TABLE_TOGGLE_SELECTION"));
    RibbonPanel* layout = table->AddPanel(QStringLiteral("Table Layout"));
    layout->AddSmall(QStringLiteral("ID_TABLE_CUSTOMIZE"));
    layout->AddRadio(QStringLiteral("ID_TABLE_LAYOUT_DEFAULT"));
    layout->AddRadio(QStringLiteral("ID_TABLE_LAYOUT_CUSTOM"));
    RibbonPanel* functions = table->AddPanel(QStringLiteral("Table Functions"));
    functions->AddSmall(QStringLiteral("ID_TABLE_GROUP"));
    functions->AddSmall(QStringLiteral("ID_TABLE_STATISTICS"));
    functions->AddMenuButton(QStringLiteral("ID_TABLE_ALL"), false);
    functions->AddLarge(QStringLiteral("ID_TABLE_SUBTABLE"));
    functions->AddLarge(QStringLiteral("ID_TABLE_GRAPH"));
    RibbonPanel* tools = table->AddPanel(QStringLiteral("Tools"));
    tools->AddSmall(QStringLiteral("ID_TABLE_SHOW_SQL"));
    tools->AddSmall(QStringLiteral("ID_TABLE_SHOW_CRITERIA"));
    tools->AddCheck(QStringLiteral("ID_TABLE_INVERSE_FILTER"));
    RibbonPanel* chart = table->AddPanel(QStringLiteral("Chart"));
    chart->AddGallery(QStringLiteral("ID_CHART_NEW"),
        {Icons::Get(QStringLiteral("chart_line")), Icons::Get(QStringLiteral("chart_pie")),
            Icons::Get(QStringLiteral("chart_bar_vertical")), Icons::Get(QStringLiteral("chart_bar_horizontal"))},
        QSize(48, 48));
    chart->AddLarge(QStringLiteral("ID_CHART_LIBRARY"));
    chart->AddLarge(QStringLiteral("ID_CHART_EXPLORER"));

    RibbonCategory* net = ribbon.AddCategory(QStringLiteral("&Netplan"));
    RibbonPanel* netEdit = net->AddPanel(QStringLiteral("Edit"));
    for (const char* id : {"ID_NETPLAN_COPY", "ID_NETPLAN_SELECT_ALL", "ID_NETPLAN_TOGGLE_SELECTION"})
        netEdit->AddSmall(QString::fromLatin1(id));
    RibbonPanel* graph = net->AddPanel(QStringLiteral("Graph"));
    graph->AddLarge(QStringLiteral("ID_NETPLAN_FIT_ALL"));
    graph->AddLarge(QStringLiteral("ID_NETPLAN_FIT_SELECTED"));
    for (const char* id : {"ID_NETPLAN_SMALLER", "ID_NETPLAN_BIGGER", "ID_NETPLAN_ZOOM_100"})
        graph->AddSmall(QString::fromLatin1(id));
    graph->AddSeparator();
    graph->AddRadio(QStringLiteral("ID_NETPLAN_LEFT_TO_RIGHT"));
    graph->AddRadio(QStringLiteral("ID_NETPLAN_TOP_TO_BOTTOM"));
    graph->AddLarge(QStringLiteral("ID_NETPLAN_SUBNET"));
    graph->AddLarge(QStringLiteral("ID_NETPLAN_TABLE"));
    graph->AddMenuButton(QStringLiteral("ID_NETPLAN_SEARCH"), true);
    RibbonPanel* netTools = net->AddPanel(QStringLiteral("Tools"));
    netTools->AddSmall(QStringLiteral("ID_NETPLAN_SHOW_SQL"));
    netTools->AddSmall(QStringLiteral("ID_NETPLAN_SHOW_CRITERIA"));

    RibbonCategory* bars = ribbon.AddCategory(QStringLiteral("&Barchart"));
    RibbonPanel* barGraph = bars->AddPanel(QStringLiteral("Graph"));
    barGraph->AddSmall(QStringLiteral("ID_BARCHART_SMALLER"));
    barGraph->AddSmall(QStringLiteral("ID_BARCHART_BIGGER"));
    barGraph->AddSeparator();
    for (const char* id : {"ID_BARCHART_SUBCHART", "ID_BARCHART_TABLE", "ID_BARCHART_SEARCH"})
        barGraph->AddLarge(QString::fromLatin1(id));
    RibbonPanel* barTools = bars->AddPanel(QStringLiteral("Tools"));
    barTools->AddSmall(QStringLiteral("ID_BARCHART_SHOW_SQL"));
    barTools->AddSmall(QStringLiteral("ID_BARCHART_SHOW_CRITERIA"));

    RibbonCategory* charts = ribbon.AddCategory(QStringLiteral("&Chart"));
    charts->AddPanel(QStringLiteral("Chart"))->AddLarge(QStringLiteral("ID_CHART_TABLE"));
    RibbonPanel* zoom = charts->AddPanel(QStringLiteral("Zoom"));
    zoom->AddLarge(QStringLiteral("ID_CHART_FIT_ALL"));
    zoom->AddSmall(QStringLiteral("ID_CHART_SMALLER"));
    zoom->AddSmall(QStringLiteral("ID_CHART_BIGGER"));
    // Three columns of three: the arrows and the centre form a cross between four blank corners.
    RibbonPanel* rotation = charts->AddPanel(QStringLiteral("Rotation"));
    for (const char* id : {"", "ID_CHART_ROTATE_LEFT", "", "ID_CHART_ROTATE_UP", "ID_CHART_ROTATE_CENTRE",
             "ID_CHART_ROTATE_DOWN", "", "ID_CHART_ROTATE_RIGHT", ""}) {
        if (*id)
            rotation->AddSmall(QString::fromLatin1(id), false);
        else
            rotation->AddBlank(QStringLiteral("ID_RIBBON_BLANK"));
    }

    RibbonCategory* script = ribbon.AddCategory(QStringLiteral("&Script"));
    RibbonPanel* clipboard = script->AddPanel(QStringLiteral("Clipboard"));
    clipboard->AddLarge(QStringLiteral("ID_SCRIPT_PASTE"));
    for (const char* id : {"ID_SCRIPT_CUT", "ID_SCRIPT_COPY", "ID_SCRIPT_SELECT_ALL"})
        clipboard->AddSmall(QString::fromLatin1(id));
    RibbonPanel* editing = script->AddPanel(QStringLiteral("Editing"));
    editing->AddSmall(QStringLiteral("ID_SCRIPT_UNDO"));
    editing->AddSmall(QStringLiteral("ID_SCRIPT_REDO"));
    editing->AddSeparator();
    editing->AddSmall(QStringLiteral("ID_SCRIPT_FIND"));
    editing->AddSmall(QStringLiteral("ID_SCRIPT_REPLACE"));
    editing->AddSeparator();
    editing->AddLarge(QStringLiteral("ID_SCRIPT_UNMARK"));
    RibbonPanel* sets = script->AddPanel(QStringLiteral("Variable Set"));
    sets->AddBlank(QStringLiteral("ID_RIBBON_BLANK"));
    m_variableSets = sets->AddCombo(QStringLiteral("ID_SCRIPT_VARIABLE_SET"), 160);
    m_variableSets->setObjectName(QStringLiteral("variable_sets"));
    // Blanks keep the manager's button level with the list, in a column of its own.
    sets->AddBlank(QStringLiteral("ID_RIBBON_BLANK"));
    sets->AddBlank(QStringLiteral("ID_RIBBON_BLANK"));
    sets->AddSmall(QStringLiteral("ID_SCRIPT_VARIABLE_MANAGER"), false);
    RibbonPanel* run = script->AddPanel(QStringLiteral("Run"));
    run->AddLarge(QStringLiteral("ID_SCRIPT_CHECK"));
    run->AddLarge(QStringLiteral("ID_SCRIPT_RUN"));

    RibbonCategory* view = ribbon.AddCategory(QStringLiteral("&View"));
    RibbonPanel* windows = view->AddPanel(QStringLiteral("Windows"));
    for (const char* id :
        {"ID_VIEW_WORKSPACE_TREE", "ID_VIEW_WORKSPACE_LIST", "ID_VIEW_FAVOURITES", "ID_VIEW_SHORTCUTS"})
        windows->AddCheck(QString::fromLatin1(id));
    windows->AddSeparator();
    for (const char* id : {"ID_VIEW_OUTPUT", "ID_VIEW_LEGEND", "ID_VIEW_STATUS_BAR", "ID_VIEW_SEARCH_RESULT"})
        windows->AddCheck(QString::fromLatin1(id));
    windows->AddSeparator();
    windows->AddLarge(QStringLiteral("ID_WINDOW_MANAGER"));

    ribbon.AddTabRowButton(QStringLiteral("Style"), QStringLiteral("s"), BuildThemeMenu());
    ribbon.SetActiveCategory(home);
}
