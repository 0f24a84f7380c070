#include "selection/ui/search_dialog.h"

#include "conversation/request_state.h"
#include "conversation/tcp.h"
#include "conversation/ui/working.h"
#include "foundation/catalogue.h"
#include "foundation/message_boxes.h"
#include "foundation/received_text.h"
#include "foundation/sql_layout.h"
#include "selection/libraries.h"
#include "selection/normalize.h"
#include "selection/selection_texts.h"
#include "selection/ui/criteria_dialogs.h"
#include "selection/ui/filter_page.h"
#include "selection/ui/library_dialogs.h"
#include "selection/ui/sql_page.h"
#include "toolkit/dialog_help.h"
#include "toolkit/small_controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

struct CommandEntry {
    CSearch::Command command;
    const char* text;
    bool filterMenu;
    bool separatorBefore;
};

constexpr CommandEntry kCommands[] = {
    {CSearch::Reset, "&Reset", true, false},
    {CSearch::ResetFromCursor, "Reset from &cursor", true, false},
    {CSearch::ShowSql, "Show S&QL", true, false},
    {CSearch::LoadFilter, "Load Filter...", true, true},
    {CSearch::SaveFilter, "Save Filter", true, false},
    {CSearch::SaveFilterAs, "Save Filter As...", true, false},
    {CSearch::CreateShortcut, "Create shortcut...", true, true},
    {CSearch::CreateSelectionFile, "Create selection file...", true, false},
    {CSearch::SqlReset, "&Reset", false, false},
    {CSearch::ShowFilter, "Show &Filter", false, false},
    {CSearch::UseLastSql, "Use last SQL", false, true},
    {CSearch::LoadSql, "Load SQL...", false, false},
    {CSearch::SaveSql, "Save SQL", false, false},
    {CSearch::SaveSqlAs, "Save SQL As...", false, false},
    {CSearch::SaveGlobalSql, "Save as global SQL...", false, false},
    {CSearch::CreateSqlFile, "Create SQL file...", false, true},
};

enum SaveHow { SaveUnderName, SaveAsNew, SaveAsGlobal };

QString DisplayNameFor(const CTcpHPDsplNames::_DSPL& display)
{
    // The display list names the id; without a list (no session) the entry's own name stands.
    if (!SelSession().displays)
        return display.name;
    return DisplayNameOf(display.id);
}

}  // namespace

CSearch::CSearch(
    const CTcpHPDpnl& panel, const CTcpHPDsplNames::_DSPL& display, const ActiveTable* table, QWidget* parent)
    : QDialog(parent), m_panel(panel)
{
    setObjectName("SearchDialog");
    m_nDisplayId = display.id;
    m_nDisplayVersion = display.version;
    m_strDisplayName = DisplayNameFor(display);
    m_strDisplayText = display.text;
    m_strFilterName = display.shortcut;
    m_pActiveTable = table;
    m_bLevelsShown = SelSettings().depLevelDisplays.count(m_strDisplayName) ||
        SelSettings().universalNetplans.count(m_strDisplayName);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        m_maxPageHeight = qMax(200, screen->geometry().height() - 2 * 8 - 30 - 158);
    QString title = panel.HEADER;
    CQoTools::ConvertString(title);
    setWindowTitle(title);
    InstallHelp(this, QStringLiteral("hlp_displays_filters"), 104);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    m_filterPage = new CSearchFilterContainer(this);
    m_filterPage->SetMaximumPageHeight(m_maxPageHeight);
    FilterContext context;
    context.displayName = m_strDisplayName;
    context.version = m_nDisplayVersion;
    context.levelsShown = m_bLevelsShown;
    context.shortcutName = m_strFilterName;
    context.table = table;
    context.netplan = FindUniversalNetplan(m_strDisplayName, m_nDisplayVersion);
    if (SelSession().tcp)
        context.multiClientValues = SelSession().tcp->m_multiClientValues;
    m_filterPage->Init(panel, context);
    connect(m_filterPage, &CSearchFilterContainer::rowsChanged, this, [this] { Relayout(true); });
    layout->addWidget(m_filterPage, 1);

    m_sqlPage = new CSearchSqlContainer(this);
    m_sqlPage->m_serverSqlProvider = [this] { return GenerateSql(CSearchRequest()); };
    m_sqlPage->hide();
    layout->addWidget(m_sqlPage, 1);

    auto* levels = m_levels = new QGridLayout;
    m_predLabel = new QLabel(tr("Predecessor level"), this);
    m_succLabel = new QLabel(tr("Successor level"), this);
    m_predList = new QComboBox(this);
    m_succList = new QComboBox(this);
    m_predList->setObjectName("PredLevel");
    m_succList->setObjectName("SuccLevel");
    QStringList numbers;
    for (int level = 0; level < 1000; ++level)
        numbers << QString::number(level);
    for (QComboBox* list : {m_predList, m_succList}) {
        list->addItems(numbers);
        list->setMaxVisibleItems(20);
    }
    m_predLabel->setBuddy(m_predList);
    m_succLabel->setBuddy(m_succList);
    levels->addWidget(m_predLabel, 0, 0);
    levels->addWidget(m_predList, 0, 1);
    levels->addWidget(m_succLabel, 1, 0);
    levels->addWidget(m_succList, 1, 1);
    levels->setColumnStretch(2, 1);
    levels->setHorizontalSpacing(0);
    layout->addLayout(levels);
    connect(m_predList, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_filterPage->m_nPredSelection = index; });
    connect(m_succList, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_filterPage->m_nSuccSelection = index; });
    SelectLevels(m_filterPage->m_nPredSelection, m_filterPage->m_nSuccSelection);
    // The rows settle only when the page has its size: the level controls follow them then.
    if (m_bLevelsShown)
        m_filterPage->widget()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    m_actions = new CMenuButtonEx(0, tr("Actions"), this);
    m_actions->setObjectName("ActionsButton");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("CancelButton");
    for (QPushButton* button : {ok, static_cast<QPushButton*>(m_actions), cancel})
        button->setMinimumWidth(80);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addSpacing(10);
    buttons->addWidget(m_actions);
    buttons->addSpacing(10);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CSearch::accept);
    connect(cancel, &QPushButton::clicked, this, &CSearch::reject);

    m_filterMenu = new QMenu(QStringLiteral("FILTER"), this);
    m_sqlMenu = new QMenu(QStringLiteral("SQL"), this);
    for (const CommandEntry& entry : kCommands) {
        QMenu* menu = entry.filterMenu ? m_filterMenu : m_sqlMenu;
        if (entry.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(tr(entry.text));
        const Command command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { OnActions(command); });
        m_commands[command] = action;
    }
    connect(m_actions, &CMenuButtonEx::aboutToOpenMenu, this, [this] { UpdateMenuItems(); });
    ShowPage(true);
    Relayout(false);
    m_filterPage->FocusFirstRow();
}

CSearch::~CSearch() = default;

int CSearch::exec()
{
    if (m_panel.m_mapColumns.empty())
        return Rejected;
    return QDialog::exec();
}

QAction* CSearch::Action(Command command) const
{
    auto found = m_commands.find(command);
    return found == m_commands.end() ? nullptr : found->second;
}

void CSearch::SelectLevels(int pred, int succ)
{
    m_predList->setCurrentIndex(pred);
    m_succList->setCurrentIndex(succ);
}

void CSearch::ShowPage(bool filter)
{
    m_filterActive = filter;
    m_filterPage->setVisible(filter);
    m_sqlPage->setVisible(!filter);
    for (QWidget* widget : std::initializer_list<QWidget*> {m_predLabel, m_succLabel, m_predList, m_succList})
        widget->setVisible(filter && m_bLevelsShown);
    // The button always carries the active page's popup.
    QMenu* popup = m_actions->menu();
    popup->clear();
    popup->addActions((filter ? m_filterMenu : m_sqlMenu)->actions());
    if (!filter)
        m_sqlPage->Edit()->setFocus();
}

void CSearch::AlignLevels()
{
    // The level labels start under the first row's label, the lists under its operator list.
    const CSearchFilterContainer::RowWidgets* first = nullptr;
    for (const auto& [field, rows] : m_filterPage->RowsModel())
        if (!rows.empty() && (first = m_filterPage->Widgets(rows.front().Id())))
            break;
    if (!first || !first->label || !first->oper)
        return;
    const int labelX = first->label->mapTo(this, QPoint()).x();
    const int operX = first->oper->mapTo(this, QPoint()).x();
    const int left = labelX - layout()->contentsMargins().left();
    const int labelWidth = qMax(m_predLabel->sizeHint().width(), m_succLabel->sizeHint().width()) + 8;
    const QMargins margins(qMax(0, left), 0, 0, 0);
    const int width = qMax(labelWidth, operX - labelX);
    if (m_levels->contentsMargins() == margins && m_levels->columnMinimumWidth(0) == width)
        return;
    m_levels->setContentsMargins(margins);
    m_levels->setColumnMinimumWidth(0, width);
}

bool CSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filterPage->widget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(
            this, [this] { AlignLevels(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void CSearch::Relayout(bool keepPosition)
{
    const QPoint topLeft = pos();
    layout()->activate();
    adjustSize();
    if (m_bLevelsShown && m_filterActive) {
        AlignLevels();
        layout()->activate();
        adjustSize();
    }
    if (keepPosition && isVisible()) {
        move(topLeft);
        return;
    }
    const QRect area = parentWidget() ? parentWidget()->window()->geometry()
        : screen()                    ? screen()->availableGeometry()
                                      : QRect();
    if (area.isValid()) {
        QPoint centre = area.center() - QPoint(width() / 2, height() / 2);
        if (centre.y() < 0)
            centre.setY(20);
        move(centre);
    }
}

void CSearch::wheelEvent(QWheelEvent* event)
{
    if (m_filterActive)
        QCoreApplication::sendEvent(m_filterPage->viewport(), event);
}

bool CSearch::CollectIntoRequest()
{
    if (!m_filterPage->Collect()) {
        m_filterPage->FocusRefused();
        if (m_filterPage->Focus().control == FilterFocus::Levels)
            m_predList->setFocus();
        return false;
    }
    m_request = m_filterPage->OutputRequest();
    m_request.m_nFreeSql = 0;
    m_request.m_strSql.clear();
    m_request.m_strChange.clear();
    return true;
}

bool CSearch::TakeSql()
{
    if (!m_sqlPage->CheckSql())
        return false;
    m_request = m_filterPage->OutputRequest();
    m_request.m_strSql = m_sqlPage->m_strSql;
    m_request.m_nFreeSql = m_sqlPage->m_nChanged;
    m_request.m_strChange = m_sqlPage->m_strChange;
    return true;
}

void CSearch::accept()
{
    if (m_filterActive) {
        if (!CollectIntoRequest())
            return;
    } else {
        if (!TakeSql())
            return;
        SelectionLibrary::SetLastSql(m_nDisplayId, m_sqlPage->m_strSql);
    }
    CSearchFilterRows::SaveLastValues(
        m_strDisplayName, m_request, m_bLevelsShown, m_predList->currentIndex(), m_succList->currentIndex());
    for (auto& [field, rows] : m_request.m_mapRows)
        for (CSearchElement& element : rows)
            element.m_strValue = element.m_strConvertedValue;
    QDialog::accept();
}

FilterContent CSearch::GetCurrentFilter() const
{
    return CSearchFilterRows::CurrentFilter(
        m_request, m_bLevelsShown, m_predList->currentIndex(), m_succList->currentIndex());
}

QString CSearch::GenerateSql(const CSearchRequest& request)
{
    CSearchRequest sent;
    if (!SelectionRequest::NormalizeRequest(request, m_pActiveTable, sent))
        return {};
    CWorkingGetResultSql working(SelSession().tcp, m_nDisplayId, sent, this);
    const bool ok = working.exec() == Accepted && CurrentStatus() == StatusOk &&
        !working.m_answers.messages.HasErrors() && working.m_answers.sql;
    if (!ok) {
        CQoTools::MessageBoxError(SelectionText(SelText::GenerateSqlFailed));
        return {};
    }
    LogMessage(1005);
    QString sql = working.m_answers.sql->m_strSql;
    CQoTools::ConvertString(sql);
    return sql;
}

void CSearch::OnActions(Command command)
{
    switch (command) {
    case Reset:
        return ResetFilter(false);
    case ResetFromCursor:
        return ResetFilter(true);
    case ShowSql:
        return OnShowSql();
    case LoadFilter:
        return OnLoadFilter();
    case SaveFilter:
        return OnSaveFilter(false);
    case SaveFilterAs:
        return OnSaveFilter(true);
    case CreateShortcut:
        return DoCreateShortcut();
    case CreateSelectionFile:
        return DoCreateSelectionFile();
    case SqlReset:
        return m_sqlPage->ResetToBase();
    case ShowFilter:
        ShowPage(true);
        m_filterPage->CreateRowControls();
        Relayout(false);
        return;
    case UseLastSql: {
        const QString last = SelectionLibrary::LastSql(m_nDisplayId);
        if (!last.isEmpty())
            LoadSqlText(last, {});
        return;
    }
    case LoadSql: {
        CLoadSql load(m_strDisplayName, this);
        if (load.exec() == Accepted)
            LoadSqlText(load.m_strSql, load.m_strName);
        return;
    }
    case SaveSql:
        return OnSaveSql(SaveUnderName);
    case SaveSqlAs:
        return OnSaveSql(SaveAsNew);
    case SaveGlobalSql:
        return OnSaveSql(SaveAsGlobal);
    case CreateSqlFile:
        return DoCreateSqlFile();
    }
}

void CSearch::LoadSqlText(const QString& sql, const QString& name)
{
    m_request = CSearchRequest();
    // A loaded statement is the base for "&Reset"; whether it is free SQL is judged against the server's.
    m_sqlPage->SetSql(sql, false);
    m_sqlPage->m_strSavedName = name;
    m_sqlPage->m_bGlobal = false;
}

void CSearch::UpdateMenuItems()
{
    if (m_filterActive) {
        const bool empty = m_filterPage->IsEmpty();
        Action(Reset)->setEnabled(!empty);
        Action(ResetFromCursor)->setEnabled(!empty);
        Action(SaveFilterAs)->setEnabled(!empty);
        Action(SaveFilter)->setEnabled(!m_filterPage->m_strCurrentFilter.isEmpty());
        Action(CreateSelectionFile)->setEnabled(true);
        return;
    }
    m_sqlPage->TakeText();
    const QString& sql = m_sqlPage->m_strSql;
    Action(SaveSql)->setEnabled(!sql.isEmpty() && !m_sqlPage->m_strSavedName.isEmpty());
    Action(SaveSqlAs)->setEnabled(!sql.isEmpty());
    Action(SaveGlobalSql)->setEnabled(!sql.isEmpty());
    Action(SqlReset)->setEnabled(sql != m_sqlPage->m_strBaseSql);
    Action(CreateSqlFile)->setEnabled(true);
    Action(UseLastSql)->setEnabled(!SelectionLibrary::LastSql(m_nDisplayId).isEmpty());
}

void CSearch::ResetFilter(bool fromCursor)
{
    const int cursorRow = fromCursor ? m_filterPage->RowOfWidget(m_actions->FocusWindow()) : -1;
    m_filterPage->Reset(cursorRow);
    m_filterPage->CreateRowControls();
    if (m_bLevelsShown)
        SelectLevels(0, 0);
    m_filterPage->verticalScrollBar()->setValue(0);
    Relayout(false);
}

void CSearch::OnLoadFilter()
{
    CLoadFilter load(m_strDisplayName, this);
    if (load.exec() != Accepted || !load.m_filter)
        return;
    const FilterContent filter = *load.m_filter;
    m_request = CSearchRequest();
    m_filterPage->ApplyFilter(m_panel, filter);
    m_filterPage->m_strCurrentFilter = load.m_strName;
    m_filterPage->CreateRowControls();
    if (m_bLevelsShown)
        SelectLevels(m_filterPage->m_nPredSelection, m_filterPage->m_nSuccSelection);
    m_filterPage->verticalScrollBar()->setValue(0);
    Relayout(false);
    m_filterPage->FocusFirstRow();
}

void CSearch::OnSaveFilter(bool as)
{
    if (!CollectIntoRequest())
        return;
    CSaveFilterAs save(m_strDisplayName, as ? QString() : m_filterPage->m_strCurrentFilter, this);
    save.m_filter = GetCurrentFilter();
    if (save.exec() == Accepted && as)
        m_filterPage->m_strCurrentFilter = save.m_strName;
}

void CSearch::OnShowSql()
{
    if (!m_filterPage->Collect()) {
        m_filterPage->FocusRefused();
        return;
    }
    CSearchRequest copy = m_filterPage->OutputRequest();
    for (auto& [field, rows] : copy.m_mapRows)
        for (CSearchElement& element : rows)
            element.m_strValue = element.m_strConvertedValue;
    const QString sql = GenerateSql(copy);
    if (sql.isEmpty())
        return;
    m_sqlPage->m_strSavedName.clear();
    m_sqlPage->m_bGlobal = false;
    m_sqlPage->SetSql(CQoTools::FormatSql(sql), true);
    ShowPage(false);
    Relayout(false);
}

void CSearch::DoCreateShortcut()
{
    if (!CollectIntoRequest())
        return;
    CCreateShortcut dialog(this);
    if (dialog.exec() != Accepted)
        return;
    SelectionLibrary::AddShortcut(m_strDisplayName, dialog.m_strName, GetCurrentFilter());
    if (SelSession().shortcutAdded)
        SelSession().shortcutAdded(m_strDisplayName, dialog.m_strName);
    SelStores().Save();
}

QString CSearch::ChooseFile(const QString& caption, const QString& filter, const QString& suffix, const QString& name)
{
    FileChoice choice;
    choice.caption = caption;
    choice.path = name;
    choice.filters = {filter};
    choice.defaultSuffix = suffix;
    choice.confirmOverwrite = true;
    return Prompter::Process().ChooseSaveFile(choice);
}

void CSearch::DoCreateSelectionFile()
{
    if (!CollectIntoRequest())
        return;
    QStringList lines;
    if (!SelectionFileLines(m_request, m_strDisplayText, m_panel, m_bLevelsShown, lines)) {
        CQoTools::MessageBoxError(SelectionText(SelText::InSelectionInFile));
        return;
    }
    const QString path = ChooseFile(SelectionText(SelText::CreateSelectionFile),
        SelectionText(SelText::SelectionFileFilter) + " (*.sel)", "sel", "selection");
    if (path.isEmpty())
        return;
    if (!WriteLines(path, lines))
        CQoTools::MessageBoxError(SelectionText(SelText::SelectionFileFailed));
}

void CSearch::OnSaveSql(int how)
{
    if (!TakeSql())
        return;
    const bool global = how == SaveAsGlobal || (how == SaveUnderName && m_sqlPage->m_bGlobal);
    CSaveSqlAs save(m_strDisplayName, global, how == SaveUnderName ? m_sqlPage->m_strSavedName : QString(), this);
    save.m_strSql = m_request.m_strSql;
    if (save.exec() != Accepted || how == SaveUnderName)
        return;
    m_sqlPage->m_strSavedName = save.m_strName;
    m_sqlPage->m_bGlobal = how == SaveAsGlobal;
}

void CSearch::DoCreateSqlFile()
{
    if (!TakeSql())
        return;
    const QString path = ChooseFile(
        SelectionText(SelText::CreateSqlFile), SelectionText(SelText::SqlFileFilter) + " (*.sql)", "sql", "sql");
    if (path.isEmpty())
        return;
    if (!WriteLines(path, SqlFileLines(m_request, m_strDisplayName)))
        CQoTools::MessageBoxError(SelectionText(SelText::SqlFileFailed));
}

std::optional<CSearchRequest> RunSearch(
    const CTcpHPDpnl& panel, const CTcpHPDsplNames::_DSPL& display, const ActiveTable* table, QWidget* parent)
{
    for (;;) {
        CSearch dialog(panel, display, table, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        CSearchRequest sent;
        // A refusal has shown message 659; the dialog comes back with the entries just made.
        if (SelectionRequest::NormalizeRequest(dialog.m_request, table, sent))
            return sent;
    }
}
