#include "toolkit/frame_window.h"

#include "toolkit/busy_flag.h"
#include "toolkit/caption_bar.h"
#include "toolkit/dialog_help.h"
#include "toolkit/icons.h"
#include "toolkit/legend_bar.h"
#include "toolkit/result_data.h"
#include "toolkit/ribbon.h"
#include "toolkit/small_controls.h"
#include "toolkit/tab_groups.h"
#include "toolkit/themes.h"
#include "toolkit/window_memory.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

FrameWindow::FrameWindow(BusyFlag& busy, const ViewRegistry& registry, QWidget* parent)
    : QMainWindow(parent),
      m_busy(busy),
      m_registry(registry),
      m_ribbon(new Ribbon(m_commands)),
      m_caption(new CCaptionBar),
      m_tabs(new TabGroups)
{
    auto* top = new QWidget;
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_caption);
    setMenuWidget(top);
    setCentralWidget(m_tabs);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::South);
    statusBar()->setSizeGripEnabled(true);
    // F1 outside a view: the active view's topic, else the contents.
    InstallHelp(this, [this] {
        const DocumentView* view = ActiveDocument();
        return HelpTopic {view ? view->HelpTopic() : QString(), 0};
    });

    connect(m_tabs, &TabGroups::activeDocumentChanged, this, &FrameWindow::OnActiveDocumentChanged);
    connect(m_tabs, &TabGroups::closeRequested, this, [this](QWidget* widget) {
        if (DocumentView* view = ViewOf(widget))
            CloseDocument(view);
    });
    // The tab menu is refused while a result window is being built; a dropped tab moves to where it fell.
    m_tabs->SetTabMenuHook([this](const QPoint& global, int allowed, bool drop) {
        return m_busy.IsBusy() || (!drop && ShowTabMenu(global, allowed));
    });
    connect(&m_busy, &BusyFlag::changed, this, [this] { m_commands.Refresh(RefreshReason::Busy); });
    // The ribbon's menu buttons ask for their menu each time they open: the active view builds it.
    connect(m_ribbon, &Ribbon::updateButtonMenu, this, [this](const QString& commandId, QMenu* menu) {
        menu->clear();
        qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
        if (DocumentView* view = ActiveDocument(); view && !m_busy.IsBusy())
            view->FillRibbonMenu(commandId, *menu);
    });
    connect(m_caption, &CCaptionBar::reloadClicked, this, [this] {
        if (m_reload && !m_reloadMenu.isEmpty())
            m_reload(m_reloadMenu);
    });
    if (!CQoTools::GetCaptionBarHost())
        CQoTools::SetCaptionBarHost(this);
    auto* nextPane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(nextPane, &QShortcut::activated, this, [this] { FocusNextPane(true); });
    auto* previousPane = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previousPane, &QShortcut::activated, this, [this] { FocusNextPane(false); });
}

FrameWindow::~FrameWindow()
{
    if (CQoTools::GetCaptionBarHost() == this)
        CQoTools::SetCaptionBarHost(nullptr);
    m_commands.SetActiveTarget(nullptr);
    // A frame destroyed while shown hides its panes in the base's destructor, after the commands are gone.
    for (const auto& [id, pane] : m_panes)
        disconnect(pane, nullptr, this, nullptr);
    // The views go before their widgets' parents.
    for (auto& [widget, view] : m_views)
        m_tabs->RemoveDocument(widget);
    m_views.clear();
}

QDockWidget* FrameWindow::AddPane(const QString& commandId, const QString& caption, const QString& icon,
    QWidget* content, Qt::DockWidgetArea area, const QSize& size)
{
    auto* pane = new QDockWidget(caption, this);
    pane->setObjectName(commandId);
    pane->setWidget(content);
    if (!icon.isEmpty())
        pane->setWindowIcon(Icons::Get(icon));
    pane->setFeatures(
        QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    content->resize(size);
    addDockWidget(area, pane);
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        resizeDocks({pane}, {size.width()}, Qt::Horizontal);
    else
        resizeDocks({pane}, {size.height()}, Qt::Vertical);
    m_panes[commandId] = pane;
    if (m_commands.Spec(commandId)) {
        m_commands.SetHandler(
            commandId, {[pane] { pane->setVisible(!pane->isVisible()); }, {}, [pane] { return pane->isVisible(); }});
        connect(pane, &QDockWidget::visibilityChanged, this, [this] { m_commands.Refresh(RefreshReason::Other); });
    }
    return pane;
}

QDockWidget* FrameWindow::Pane(const QString& commandId) const
{
    auto it = m_panes.find(commandId);
    return it == m_panes.end() ? nullptr : it->second;
}

QMenu* FrameWindow::BuildThemeMenu()
{
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(menu);
    for (const Theme& theme : Themes()) {
        QAction* action = menu->addAction(theme.name);
        action->setObjectName(theme.commandId);
        action->setCheckable(true);
        action->setChecked(&theme == &CurrentTheme());
        group->addAction(action);
        const Theme* chosen = &theme;
        connect(action, &QAction::triggered, this, [chosen] {
            ApplyTheme(*chosen);
            RememberTheme(*chosen);
        });
        if (theme.groupEnd)
            menu->addSeparator();
    }
    return menu;
}

bool FrameWindow::ShowTabMenu(const QPoint& global, int allowed)
{
    struct Entry {
        const char* id;
        int bit;  // the group move's bit of the allowed items; 0: always offered
    };
    static const Entry entries[] = {{"ID_FILE_SAVE", 0}, {"ID_FILE_CLOSE", 0}, {"ID_CLOSE_ALL", 0}, {nullptr, 0},
        {"ID_NEW_HORZ_TAB_GROUP", TabGroups::NewHorizontal}, {"ID_NEW_VERT_TAB_GROUP", TabGroups::NewVertical},
        {"ID_MOVE_TO_NEXT_TAB_GROUP", TabGroups::MoveNext}, {"ID_MOVE_TO_PREV_TAB_GROUP", TabGroups::MovePrevious}};
    if (!m_commands.Action(QStringLiteral("ID_FILE_CLOSE")))
        return false;
    m_commands.Refresh(RefreshReason::Activation);
    QMenu menu(this);
    for (const Entry& entry : entries) {
        if (!entry.id) {
            menu.addSeparator();
            continue;
        }
        QAction* action = m_commands.Action(QString::fromLatin1(entry.id));
        if (action && (entry.bit == 0 || (allowed & entry.bit)))
            menu.addAction(action);
    }
    menu.exec(global);
    return true;
}

DocumentView* FrameWindow::ViewOf(QWidget* widget) const
{
    auto it = m_views.find(widget);
    return it == m_views.end() ? nullptr : it->second.get();
}

DocumentView* FrameWindow::NewDocument(int kind, std::any payload)
{
    std::unique_ptr<DocumentView> view = m_registry.Create(kind, *this, std::move(payload));
    return view ? AddDocument(std::move(view)) : nullptr;
}

DocumentView* FrameWindow::AddDocument(std::unique_ptr<DocumentView> view)
{
    QWidget* widget = view->Widget();
    DocumentView* raw = view.get();
    m_views[widget] = std::move(view);
    widget->setWindowTitle(raw->Title());
    m_tabs->AddDocument(widget, raw->Title(), raw->Icon());
    InstallHelp(widget, raw->HelpTopic(), 0);
    // A view retitles its tab through its widget's title (a modified script shows " *").
    connect(widget, &QWidget::windowTitleChanged, this,
        [this, widget](const QString& title) { m_tabs->SetTitle(widget, title); });
    return raw;
}

void FrameWindow::CloseDocument(DocumentView* view)
{
    if (!view || m_busy.IsBusy() || !view->QueryClose())
        return;
    QWidget* widget = view->Widget();
    if (m_commands.ActiveTarget() == view)
        m_commands.SetActiveTarget(nullptr);
    auto node = m_views.extract(widget);
    m_tabs->RemoveDocument(widget);
    // A view may own its widget and delete it itself; only one that is left goes here.
    QPointer<QWidget> left(widget);
    node.mapped().reset();
    delete left.data();
    if (m_views.empty())
        ClearLegend();
    m_commands.Refresh(RefreshReason::Activation);
}

void FrameWindow::FocusNextPane(bool forward)
{
    std::vector<QWidget*> stops {m_tabs};
    for (const auto& [id, pane] : m_panes)
        if (pane->isVisible() && pane->widget())
            stops.push_back(pane->widget());
    std::sort(stops.begin() + 1, stops.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    const QWidget* focus = QApplication::focusWidget();
    int at = -1;
    for (int i = 0; i < int(stops.size()); ++i)
        if (focus && (focus == stops[size_t(i)] || stops[size_t(i)]->isAncestorOf(focus)))
            at = i;
    const int count = int(stops.size());
    const int next = at < 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
    QWidget* target = stops[size_t(next)];
    if (target == m_tabs && ActiveDocument())
        target = ActiveDocument()->Widget();
    // The first child that takes the focus by tab, else the stop itself.
    for (QWidget* child : target->findChildren<QWidget*>())
        if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus)) {
            child->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    target->setFocus(Qt::ShortcutFocusReason);
}

bool FrameWindow::CloseAllDocuments()
{
    if (m_busy.IsBusy())
        return false;
    while (!m_views.empty()) {
        DocumentView* view = ActiveDocument();
        if (!view)
            view = m_views.begin()->second.get();
        const size_t before = m_views.size();
        CloseDocument(view);
        if (m_views.size() == before)
            return false;
    }
    return true;
}

DocumentView* FrameWindow::ActiveDocument() const { return ViewOf(m_tabs->ActiveDocument()); }

std::vector<DocumentView*> FrameWindow::Documents() const
{
    std::vector<DocumentView*> views;
    for (QWidget* widget : m_tabs->Documents())
        if (DocumentView* view = ViewOf(widget))
            views.push_back(view);
    return views;
}

DocumentView* FrameWindow::FindDocument(int objectNumber) const
{
    for (const auto& [widget, view] : m_views)
        if (view->ObjectNumber() == objectNumber)
            return view.get();
    return nullptr;
}

void FrameWindow::OnActiveDocumentChanged(QWidget* widget)
{
    DocumentView* view = ViewOf(widget);
    m_commands.SetActiveTarget(view);
    if (!view) {
        SetStatusPanes({});
        return;
    }
    if (!view->RibbonCategory().isEmpty())
        ShowRibbonCategory(view->RibbonCategory());
    view->Activated();
}

void FrameWindow::ShowRibbonCategory(const QString& name)
{
    if (RibbonCategory* category = m_ribbon->Category(name); category && m_ribbon->IsCategoryVisible(category))
        m_ribbon->SetActiveCategory(category);
}

void FrameWindow::ActivateDocument(DocumentView* view)
{
    if (view)
        m_tabs->Activate(view->Widget());
}

void FrameWindow::SetStatusTexts(const QStringList& texts)
{
    for (QWidget* pane : m_statusTexts)
        delete pane;
    m_statusTexts.clear();
    for (const QString& text : texts) {
        auto* label = new CElidedLabel(text);
        label->setContentsMargins(6, 0, 6, 0);
        statusBar()->addWidget(label);
        m_statusTexts.push_back(label);
    }
}

QStringList FrameWindow::StatusTexts() const
{
    QStringList texts;
    for (QWidget* pane : m_statusTexts)
        texts << static_cast<QLabel*>(pane)->text();
    return texts;
}

void FrameWindow::SetStatusPanes(const QStringList& texts)
{
    static const QString marker = QStringLiteral("##TOOLTIP:");
    for (QWidget* pane : m_statusPanes)
        delete pane;
    m_statusPanes.clear();
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf(marker);
        // A marker with nothing after it leaves a plain pane that shows the label.
        if (at < 0 || at + marker.size() == text.size()) {
            auto* label = new CElidedLabel(at < 0 ? text : text.left(at));
            label->setObjectName(text);
            label->setContentsMargins(6, 0, 6, 0);
            statusBar()->addPermanentWidget(label);
            m_statusPanes.push_back(label);
            continue;
        }
        auto* button = new CElidedToolButton;
        button->setText(text.left(at));
        button->setAutoRaise(true);
        button->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(button);
        QString details = text.mid(at + marker.size());
        if (details.startsWith('\n'))
            details.remove(0, 1);
        if (details.endsWith('\n'))
            details.chop(1);
        for (const QString& line : details.split('\n'))
            menu->addAction(line);
        button->setMenu(menu);
        statusBar()->addPermanentWidget(button);
        m_statusPanes.push_back(button);
    }
}

void FrameWindow::SetLegend(const std::vector<const legend::CLegendDescriptor*>& descriptors)
{
    if (m_legendBar)
        m_legendBar->SetLegend(descriptors);
}

void FrameWindow::ClearLegend()
{
    if (m_legendBar)
        m_legendBar->ClearLegend();
}

void FrameWindow::AddSearchResult(std::unique_ptr<CResultData> result)
{
    if (m_resultSink)
        m_resultSink(std::move(result));
}

void FrameWindow::ShowCaptionBar(const QString& text, const QString& reloadMenu)
{
    // Through the foundation's service, which decides whether reloading is offered.
    if (CQoTools::GetCaptionBarHost() == this)
        CQoTools::ShowCaptionBar(text, reloadMenu);
}

void FrameWindow::HideCaptionBar() { HideNotice(); }

void FrameWindow::ShowNotice(
    const QString& text, const QString& buttonText, const QColor& background, const QColor& foreground)
{
    m_caption->SetColours(background, foreground);
    m_caption->ShowMessage(text, buttonText);
}

void FrameWindow::HideNotice() { m_caption->HideMessage(); }

bool FrameWindow::event(QEvent* event)
{
    const bool done = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        KeepRibbonWidth();
    return done;
}

// The main window's own layout counts only the height of the ribbon's row, so a narrower window would squeeze
// the ribbon's controls over each other. Its width is kept here, within the screen.
void FrameWindow::KeepRibbonWidth()
{
    int least = std::max(layout()->totalMinimumSize().width(), menuWidget()->minimumSizeHint().width());
    if (const QScreen* screen = this->screen())
        least = std::min(least, screen->availableGeometry().width());
    if (minimumWidth() != least)
        setMinimumWidth(least);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The busy flag first: closing documents while one is being built would free it under the build.
    if (m_busy.IsBusy() || !CloseAllDocuments()) {
        event->ignore();
        return;
    }
    event->accept();
}
