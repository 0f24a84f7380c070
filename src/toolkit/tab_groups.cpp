#include "toolkit/tab_groups.h"

#include "toolkit/icons.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {
const char* const kTabMime = "application/x-qorin-document-tab";
}

// A tab bar that starts a drag when a tab is pulled away from the bar.
class GroupTabBar : public QTabBar {
public:
    GroupTabBar(TabGroups* owner, QWidget* parent) : QTabBar(parent), m_owner(owner) { }

protected:
    // A tab is cut no shorter than a dozen characters of its title, beside its icon and close button; more
    // tabs than that scroll.
    QSize minimumTabSizeHint(int index) const override
    {
        QSize size = QTabBar::minimumTabSizeHint(index);
        const int whole = tabSizeHint(index).width();
        const int chrome = whole - fontMetrics().horizontalAdvance(tabText(index));
        const int readable = fontMetrics().horizontalAdvance(tabText(index).left(12)) + chrome;
        size.setWidth(std::min(std::max(size.width(), readable), whole));
        return size;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressPos = event->position().toPoint();
        m_pressTab = tabAt(m_pressPos);
        QTabBar::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        if (m_pressTab >= 0 && (event->buttons() & Qt::LeftButton) && !rect().adjusted(0, -8, 0, 8).contains(pos) &&
            (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            auto* tabs = static_cast<QTabWidget*>(parentWidget());
            QWidget* document = tabs->widget(m_pressTab);
            m_pressTab = -1;
            auto* mime = new QMimeData;
            mime->setData(kTabMime, QByteArray::number(quintptr(document)));
            auto* drag = new QDrag(this);
            drag->setMimeData(mime);
            drag->setPixmap(document->grab().scaledToWidth(200, Qt::SmoothTransformation));
            drag->exec(Qt::MoveAction);
            return;
        }
        QTabBar::mouseMoveEvent(event);
    }

private:
    TabGroups* m_owner;
    QPoint m_pressPos;
    int m_pressTab = -1;
};

class GroupTabWidget : public QTabWidget {
public:
    GroupTabWidget(TabGroups* owner) : m_owner(owner)
    {
        setTabBar(new GroupTabBar(owner, this));
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasFormat(kTabMime))
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        auto* document = reinterpret_cast<QWidget*>(event->mimeData()->data(kTabMime).toULongLong());
        if (!m_owner->Documents().contains(document))
            return;
        event->acceptProposedAction();
        m_owner->OnDrop(document, this, mapToGlobal(event->position().toPoint()));
    }

private:
    TabGroups* m_owner;
};

TabGroups::TabGroups(QWidget* parent) : QWidget(parent), m_splitter(new QSplitter(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(6);
    Icons::Names();  // registers the resources the style sheet names
    m_splitter->addWidget(MakeGroup());
    // Documents follow a theme chosen while they are open.
    connect(&ThemeNotifier::Instance(), &ThemeNotifier::themeChanged, this, [this] {
        setPalette(QApplication::palette());
        for (QWidget* document : Documents())
            document->setPalette(QApplication::palette());
        // A style sheet keeps the palette it was polished with until it is set again.
        for (QTabBar* bar : findChildren<QTabBar*>()) {
            bar->setPalette(QApplication::palette());
            bar->setStyleSheet(bar->styleSheet());
        }
    });
}

QTabWidget* TabGroups::MakeGroup()
{
    auto* group = new GroupTabWidget(this);
    group->setDocumentMode(true);
    group->setTabsClosable(true);
    group->setMovable(true);
    // Titles of one display share their start: cut in the middle, and scroll rather than cut to a letter.
    group->setElideMode(Qt::ElideMiddle);
    group->setUsesScrollButtons(true);
    // The style's close button is a heavy red box on some palettes; ours is a quiet cross. Only the tab bar
    // takes the sheet: documents under a style sheet would keep the palette of the theme they were made in.
    group->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::close-button { image: url(:/qorin/icons/tab_close.svg); }"
                       "QTabBar::close-button:hover { image: url(:/qorin/icons/tab_close_hover.svg); }"));
    group->tabBar()->installEventFilter(this);
    group->tabBar()->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(group, &QTabWidget::tabCloseRequested, this, [this, group](int index) {
        if (QWidget* document = group->widget(index))
            emit closeRequested(document);
    });
    connect(group, &QTabWidget::currentChanged, this, [this, group](int) {
        if (group->currentWidget() &&
            (group->hasFocus() || group->isAncestorOf(QApplication::focusWidget()) || m_active == nullptr ||
                GroupOf(m_active) == GroupOf(group->currentWidget())))
            SetActive(group->currentWidget());
    });
    connect(group->tabBar(), &QTabBar::tabBarClicked, this, [this, group](int index) {
        if (index >= 0)
            SetActive(group->widget(index));
    });
    return group;
}

bool TabGroups::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* bar = qobject_cast<QTabBar*>(watched);
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const int index = bar ? bar->tabAt(menuEvent->pos()) : -1;
        if (index >= 0) {
            auto* group = static_cast<QTabWidget*>(bar->parentWidget());
            group->setCurrentIndex(index);
            SetActive(group->widget(index));
            if (!m_menuHook || !m_menuHook(menuEvent->globalPos(), AllowedItems(), false))
                ShowDefaultTabMenu(menuEvent->globalPos(), false);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* bar = qobject_cast<QTabBar*>(watched))
            if (auto* group = qobject_cast<QTabWidget*>(bar->parentWidget()); group && group->currentWidget())
                SetActive(group->currentWidget());
    }
    return QWidget::eventFilter(watched, event);
}

void TabGroups::AddDocument(QWidget* document, const QString& title, const QIcon& icon)
{
    QTabWidget* group = ActiveGroup();
    // As the documents the last theme change found: one made since then would keep the theme it was made in.
    document->setPalette(QApplication::palette());
    Name(document, title);
    const int index = group->addTab(document, icon, ShownTitle(document));
    group->setTabToolTip(index, ShownTitle(document));
    document->installEventFilter(this);
    group->setCurrentIndex(index);
    SetActive(document);
}

void TabGroups::RemoveDocument(QWidget* document)
{
    const int g = GroupOf(document);
    if (g < 0)
        return;
    QTabWidget* group = Group(g);
    group->removeTab(group->indexOf(document));
    m_names.remove(document);
    document->setParent(nullptr);
    if (m_active == document) {
        m_active = nullptr;
        QWidget* next = group->currentWidget();
        RemoveEmptyGroups();
        if (!next && GroupCount() > 0)
            next = Group(std::min(g, GroupCount() - 1))->currentWidget();
        SetActive(next);
    } else {
        RemoveEmptyGroups();
    }
}

void TabGroups::SetTitle(QWidget* document, const QString& title)
{
    const int g = GroupOf(document);
    if (g < 0)
        return;
    if (m_names.value(document).title != title)
        Name(document, title);
    Group(g)->setTabText(Group(g)->indexOf(document), ShownTitle(document));
    Group(g)->setTabToolTip(Group(g)->indexOf(document), ShownTitle(document));
}

void TabGroups::Name(const QWidget* document, const QString& title)
{
    m_names.remove(document);
    std::set<int> taken;
    for (const Named& named : std::as_const(m_names))
        if (named.title == title)
            taken.insert(named.number);
    int number = 1;
    while (taken.count(number))
        ++number;
    m_names.insert(document, {title, number});
}

QString TabGroups::ShownTitle(const QWidget* document) const
{
    const Named named = m_names.value(document);
    return named.number > 1 ? named.title + QLatin1Char(':') + QString::number(named.number) : named.title;
}

void TabGroups::Activate(QWidget* document)
{
    if (const int g = GroupOf(document); g >= 0) {
        Group(g)->setCurrentWidget(document);
        SetActive(document);
    }
}

void TabGroups::SetActive(QWidget* document)
{
    if (m_active == document)
        return;
    m_active = document;
    emit activeDocumentChanged(document);
}

QWidget* TabGroups::ActiveDocument() const { return m_active; }

QList<QWidget*> TabGroups::Documents() const
{
    QList<QWidget*> documents;
    for (int g = 0; g < GroupCount(); ++g)
        for (int i = 0; i < Group(g)->count(); ++i)
            documents << Group(g)->widget(i);
    return documents;
}

int TabGroups::GroupCount() const { return m_splitter->count(); }

QTabWidget* TabGroups::Group(int index) const { return static_cast<QTabWidget*>(m_splitter->widget(index)); }

int TabGroups::GroupOf(const QWidget* document) const
{
    for (int g = 0; document && g < GroupCount(); ++g)
        if (Group(g)->indexOf(const_cast<QWidget*>(document)) >= 0)
            return g;
    return -1;
}

Qt::Orientation TabGroups::Orientation() const { return m_splitter->orientation(); }

QTabWidget* TabGroups::ActiveGroup() const
{
    const int g = GroupOf(m_active);
    return Group(g >= 0 ? g : 0);
}

int TabGroups::AllowedItems() const
{
    const int g = GroupOf(m_active);
    if (g < 0)
        return 0;
    int allowed = 0;
    if (Group(g)->count() > 1) {
        if (GroupCount() == 1 || Orientation() == Qt::Horizontal)
            allowed |= NewVertical;
        if (GroupCount() == 1 || Orientation() == Qt::Vertical)
            allowed |= NewHorizontal;
    }
    if (g > 0)
        allowed |= MovePrevious;
    if (g + 1 < GroupCount())
        allowed |= MoveNext;
    return allowed;
}

bool TabGroups::NewGroup(bool vertical)
{
    if (!(AllowedItems() & (vertical ? NewVertical : NewHorizontal)))
        return false;
    const int g = GroupOf(m_active);
    m_splitter->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    m_splitter->insertWidget(g + 1, MakeGroup());
    MoveDocument(m_active, g + 1);
    // Share the room evenly.
    QList<int> sizes;
    const int total = m_splitter->orientation() == Qt::Horizontal ? m_splitter->width() : m_splitter->height();
    for (int i = 0; i < GroupCount(); ++i)
        sizes << std::max(1, total / GroupCount());
    m_splitter->setSizes(sizes);
    return true;
}

bool TabGroups::MoveDocument(QWidget* document, int target)
{
    const int g = GroupOf(document);
    if (g < 0 || target < 0 || target > GroupCount() || target == g)
        return false;
    QTabWidget* from = Group(g);
    const int index = from->indexOf(document);
    const QString title = from->tabText(index);
    const QIcon icon = from->tabIcon(index);
    QTabWidget* to = target == GroupCount() ? MakeGroup() : Group(target);
    if (target == GroupCount())
        m_splitter->addWidget(to);
    from->removeTab(index);
    to->addTab(document, icon, title);
    to->setCurrentWidget(document);
    RemoveEmptyGroups();
    m_active = nullptr;
    SetActive(document);
    document->setFocus();
    return true;
}

bool TabGroups::MoveToNextGroup()
{
    return (AllowedItems() & MoveNext) && MoveDocument(m_active, GroupOf(m_active) + 1);
}

bool TabGroups::MoveToPreviousGroup()
{
    return (AllowedItems() & MovePrevious) && MoveDocument(m_active, GroupOf(m_active) - 1);
}

void TabGroups::RemoveEmptyGroups()
{
    for (int g = GroupCount() - 1; g >= 0 && GroupCount() > 1; --g)
        if (Group(g)->count() == 0)
            delete Group(g);
}

void TabGroups::OnDrop(QWidget* document, QTabWidget* target, const QPoint& global)
{
    const int to = m_splitter->indexOf(target);
    if (to == GroupOf(document)) {
        Activate(document);
        return;
    }
    Activate(document);
    if (m_menuHook && m_menuHook(global, AllowedItems(), true))
        return;
    MoveDocument(document, to);
}

void TabGroups::ShowDefaultTabMenu(const QPoint& global, bool drop)
{
    QMenu menu(this);
    const int allowed = AllowedItems();
    if (allowed & NewHorizontal)
        connect(
            menu.addAction(tr("New &Horizontal Tab Group")), &QAction::triggered, this, [this] { NewGroup(false); });
    if (allowed & NewVertical)
        connect(menu.addAction(tr("New &Vertical Tab Group")), &QAction::triggered, this, [this] { NewGroup(true); });
    if (allowed & MoveNext)
        connect(
            menu.addAction(tr("Move to Ne&xt Tab Group")), &QAction::triggered, this, [this] { MoveToNextGroup(); });
    if (allowed & MovePrevious)
        connect(menu.addAction(tr("Move to P&revious Tab Group")), &QAction::triggered, this,
            [this] { MoveToPreviousGroup(); });
    if (drop) {
        menu.addSeparator();
        menu.addAction(tr("&Cancel"));
    }
    if (!menu.isEmpty())
        menu.exec(global);
}
