#include "shell/ui/result_bar.h"

#include "foundation/clipboard.h"
#include "shell/result_pane.h"
#include "shell/ui/help.h"
#include "toolkit/fixed_font.h"
#include "toolkit/small_controls.h"
#include "toolkit/view_host.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The rows of one result, answered on demand from the data, in an order the header can change.
class ResultModel : public QAbstractTableModel {
public:
    explicit ResultModel(std::unique_ptr<CResultData> data) : m_data(std::move(data)), m_order(m_data->order) { }
    const CResultData& Data() const { return *m_data; }
    int Id(int row) const { return m_order[size_t(row)]; }
    const std::vector<int>& Order() const { return m_order; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_order.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_data->columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole) {
            auto it = m_data->rows.find(Id(index.row()));
            return it != m_data->rows.end() && index.column() < it->second.size() ? it->second[index.column()]
                                                                                  : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return int((m_data->columns[size_t(index.column())].alignment == 1 ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && size_t(section) < m_data->columns.size())
            return m_data->columns[size_t(section)].heading;
        return {};
    }
    // Always ascending, without regard to case.
    void sort(int column, Qt::SortOrder) override
    {
        if (column < 0)
            return;
        beginResetModel();
        auto text = [&](int id) {
            auto it = m_data->rows.find(id);
            return it != m_data->rows.end() && column < it->second.size() ? it->second[column] : QString();
        };
        std::stable_sort(m_order.begin(), m_order.end(),
            [&](int a, int b) { return text(a).compare(text(b), Qt::CaseInsensitive) < 0; });
        endResetModel();
    }

private:
    std::unique_ptr<CResultData> m_data;
    std::vector<int> m_order;
};

ResultModel* ModelOf(QTreeView* view) { return view ? static_cast<ResultModel*>(view->model()) : nullptr; }

}  // namespace

CResultBar::CResultBar(std::function<DocumentView*(int)> findView, QWidget* parent)
    : QWidget(parent), m_findView(std::move(findView)), m_tabs(new QTabWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tabs);
    AddHelpKey(this, "hlp_search_result");
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &CResultBar::CloseTab);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        ShowCloseButtonOnActiveTab();
        emit captionChanged(Caption());
    });
    connect(m_tabs->tabBar(), &QTabBar::customContextMenuRequested, this, [this](const QPoint& at) {
        const int tab = m_tabs->tabBar()->tabAt(at);
        if (tab < 0)
            return;
        QMenu menu(this);
        QAction* close = menu.addAction(QStringLiteral("&Close"));
        QAction* all = menu.addAction(QStringLiteral("Close &all"));
        QAction* chosen = menu.exec(m_tabs->tabBar()->mapToGlobal(at));
        if (chosen == close)
            CloseTab(tab);
        else if (chosen == all)
            CloseAllTabs();
    });
}

CResultBar::~CResultBar() = default;

void CResultBar::ShowCloseButtonOnActiveTab()
{
    QTabBar* bar = m_tabs->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* button = bar->tabButton(tab, side))
                button->setVisible(tab == bar->currentIndex());
}

QTreeView* CResultBar::ListOf(int tab) const { return qobject_cast<QTreeView*>(m_tabs->widget(tab)); }

const CResultData* CResultBar::DataOf(int tab) const
{
    ResultModel* model = ModelOf(ListOf(tab));
    return model ? &model->Data() : nullptr;
}

QString CResultBar::Caption() const { return results::Caption(DataOf(m_tabs->currentIndex())); }

std::vector<int> CResultBar::ShownIds(int tab) const
{
    ResultModel* model = ModelOf(ListOf(tab));
    return model ? model->Order() : std::vector<int>();
}

DocumentView* CResultBar::ViewOf(const CResultData& data) const
{
    DocumentView* view = m_findView ? m_findView(data.viewNumber) : nullptr;
    // A tab of a control the view has replaced since names nothing there any more.
    return view && view->OwnsResult(data.creatorNumber) ? view : nullptr;
}

std::vector<int> CResultBar::SelectedIds(int tab) const
{
    QTreeView* list = ListOf(tab);
    std::vector<int> ids;
    if (!list)
        return ids;
    QModelIndexList rows = list->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        ids.push_back(ModelOf(list)->Id(index.row()));
    return ids;
}

// Columns are sized once: the widest text, heading included, and two "X" of the list's font; never below
// what the header needs to show its heading whole.
void CResultBar::SizeColumns(QTreeView& list, const CResultData& data)
{
    const QFontMetrics metrics(list.font());
    const int margin = 2 * metrics.horizontalAdvance(QLatin1Char('X'));
    std::vector<int> widest;
    for (const CResultData::_COLUMN& column : data.columns)
        widest.push_back(metrics.horizontalAdvance(column.heading));
    for (const auto& [id, texts] : data.rows)
        for (size_t c = 0; c < widest.size() && c < size_t(texts.size()); ++c)
            widest[c] = std::max(widest[c], metrics.horizontalAdvance(texts[qsizetype(c)]));
    for (size_t c = 0; c < widest.size(); ++c)
        list.header()->resizeSection(int(c), std::max(widest[c] + margin, list.header()->sectionSizeHint(int(c))));
}

bool CResultBar::Add(std::unique_ptr<CResultData> data)
{
    if (!data)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* list = new QTreeView;
    auto* model = new ResultModel(std::move(data));
    model->setParent(list);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setFont(FixedPitchFont(9));
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionOnRightPress(list);  // the menu works on the rows as they are selected
    connect(list->header(), &QHeaderView::sectionClicked, list,
        [model](int column) { model->sort(column, Qt::AscendingOrder); });
    SizeColumns(*list, model->Data());
    const int number = ++m_lastNumber;
    const int tab = m_tabs->addTab(list, QStringLiteral("  %1  ").arg(number));
    connect(list, &QTreeView::clicked, this, [this, list, model] {
        const std::vector<int> ids = SelectedIds(m_tabs->indexOf(list));
        if (DocumentView* view = ViewOf(model->Data()); view && !ids.empty())
            view->SelectResultObjects(ids, model->Data().kind);
    });
    connect(list, &QTreeView::doubleClicked, this, [this, list, model] {
        const std::vector<int> ids = SelectedIds(m_tabs->indexOf(list));
        if (DocumentView* view = ViewOf(model->Data()); view && !ids.empty())
            view->ShowResultObject(ids.front(), model->Data().kind);
    });
    connect(list, &QTreeView::customContextMenuRequested, this,
        [this, list](const QPoint& at) { ShowMenu(m_tabs->indexOf(list), list->viewport()->mapToGlobal(at)); });
    m_tabs->setCurrentIndex(tab);
    ShowCloseButtonOnActiveTab();
    QApplication::restoreOverrideCursor();
    emit wantShown();
    emit captionChanged(Caption());
    return true;
}

void CResultBar::ShowMenu(int tab, const QPoint& global)
{
    QTreeView* list = ListOf(tab);
    ResultModel* model = ModelOf(list);
    if (!model)
        return;
    const CResultData& data = model->Data();
    const std::vector<int> selected = SelectedIds(tab);
    const bool any = model->rowCount() > 0;
    QMenu menu(this);
    QAction* copySelected = menu.addAction(QStringLiteral("&Copy selected"));
    QAction* copyAll =
        menu.addAction(data.kind == 2 || data.kind == 3 ? QStringLiteral("Co&py all") : QStringLiteral("Copy &all"));
    QAction* selectAll = menu.addAction(
        data.kind == 2 || data.kind == 3 ? QStringLiteral("Select &all") : QStringLiteral("&Select all"));
    QAction* predecessor = nullptr;
    QAction* successor = nullptr;
    QAction* loop = nullptr;
    if (data.kind == 2) {
        menu.addSeparator();
        predecessor = menu.addAction(QStringLiteral("Show p&redecessor"));
        successor = menu.addAction(QStringLiteral("Show s&uccessor"));
        predecessor->setEnabled(!selected.empty());
        successor->setEnabled(!selected.empty());
    }
    if (data.kind == 3) {
        menu.addSeparator();
        loop = menu.addAction(QStringLiteral("Select &loop"));
        loop->setEnabled(selected.size() == 1);
    }
    copySelected->setEnabled(!selected.empty());
    copyAll->setEnabled(any);
    selectAll->setEnabled(any);
    QAction* chosen = menu.exec(global);
    DocumentView* view = ViewOf(data);
    if (!chosen)
        return;
    if (chosen == copySelected || chosen == copyAll) {
        std::vector<int> ids;
        const std::vector<int> shown = model->Order();
        for (int id : shown)
            if (chosen == copyAll || std::find(selected.begin(), selected.end(), id) != selected.end())
                ids.push_back(id);
        CQoTools::CopyToClipboard(results::CopyText(data, ids));
    } else if (chosen == selectAll) {
        list->selectAll();
        std::vector<int> ids(model->Order().rbegin(), model->Order().rend());
        if (view && !ids.empty())
            view->SelectResultObjects(ids, data.kind);
    } else if (chosen == predecessor || chosen == successor) {
        if (view)
            view->ResultObjectsCommand({selected.front()}, chosen == predecessor ? 32980 : 32981, data.kind);
    } else if (chosen == loop) {
        const std::vector<int> members = results::LoopMembers(data, model->Order(), selected.front());
        for (int row = 0; row < model->rowCount(); ++row)
            if (std::find(members.begin(), members.end(), model->Id(row)) != members.end())
                list->selectionModel()->select(
                    model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (view)
            view->SelectResultObjects(members, data.kind);
    }
}

void CResultBar::CloseTab(int tab)
{
    QWidget* list = m_tabs->widget(tab);
    if (!list)
        return;
    m_tabs->removeTab(tab);
    delete list;  // closed tabs free their rows
    emit captionChanged(Caption());
}

void CResultBar::CloseAllTabs()
{
    for (int tab = m_tabs->count() - 1; tab >= 0; --tab)
        CloseTab(tab);
}
