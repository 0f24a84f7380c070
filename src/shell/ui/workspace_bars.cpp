#include "shell/ui/workspace_bars.h"

#include "foundation/display_lookup.h"
#include "shell/ui/help.h"
#include "toolkit/icons.h"
#include "toolkit/small_controls.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDisplayRole = Qt::UserRole + 1;

QVariant Pack(const workspace::Display& display) { return QVariant::fromValue(display); }

QVBoxLayout* Bare(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(4);
    return layout;
}

// A menu of one command at the cursor; true when it was chosen.
bool OneCommandMenu(QWidget* owner, const QPoint& global, const QString& text)
{
    QMenu menu(owner);
    QAction* action = menu.addAction(text);
    return menu.exec(global) == action;
}

}  // namespace

CWorkSpaceTree::CWorkSpaceTree(QWidget* parent) : QWidget(parent), m_tree(new QTreeWidget)
{
    m_tree->setObjectName(QStringLiteral("workspace_tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionOnRightPress(m_tree);
    Bare(this)->addWidget(m_tree);
    AddHelpKey(this, "hlp_ui_workspace");
    auto entry = [](QTreeWidgetItem* item) -> std::optional<workspace::Display> {
        if (!item || !item->data(0, kDisplayRole).isValid())
            return std::nullopt;
        return item->data(0, kDisplayRole).value<workspace::Display>();
    };
    connect(m_tree, &QTreeWidget::itemActivated, this, [this, entry](QTreeWidgetItem* item) {
        if (auto display = entry(item))
            emit selectDisplay(*display);
    });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this, entry](const QPoint& at) {
        QTreeWidgetItem* item = m_tree->itemAt(at);
        // Only on the selected display.
        if (!item || item != m_tree->currentItem() || !item->isSelected())
            return;
        if (auto display = entry(item))
            if (OneCommandMenu(this, m_tree->viewport()->mapToGlobal(at), QStringLiteral("&Add to favourites")))
                emit addToFavourites(*display);
    });
}

void CWorkSpaceTree::Fill(const std::vector<workspace::Display>& shown, QString (*convert)(const QString&))
{
    Clear();
    std::vector<QTreeWidgetItem*> made;
    for (const workspace::TreeNode& node : workspace::BuildDisplayTree(shown, convert)) {
        QTreeWidgetItem* parent = node.parent >= 0 ? made[size_t(node.parent)] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        if (node.folder) {
            item->setIcon(0, Icons::ApplicationImage(workspace::FolderImage));
        } else {
            item->setIcon(
                0, Icons::ApplicationImage(workspace::TreeLeafImage(CQoTools::GetDisplayKind(node.display.name))));
            item->setData(0, kDisplayRole, Pack(node.display));
            item->setToolTip(0, node.display.text);
        }
        made.push_back(item);
    }
}

void CWorkSpaceTree::Clear() { m_tree->clear(); }

CWorkSpaceList::CWorkSpaceList(QWidget* parent) : QWidget(parent), m_list(new QListWidget)
{
    m_list->setObjectName(QStringLiteral("workspace_list"));
    m_list->setSortingEnabled(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionOnRightPress(m_list);
    Bare(this)->addWidget(m_list);
    AddHelpKey(this, "hlp_ui_workspace");
    connect(m_list, &QListWidget::itemActivated, this,
        [this](QListWidgetItem* item) { emit selectDisplay(item->data(kDisplayRole).value<workspace::Display>()); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = m_list->itemAt(at);
        if (!item || item != m_list->currentItem() || !item->isSelected())
            return;
        if (OneCommandMenu(this, m_list->viewport()->mapToGlobal(at), QStringLiteral("&Add to favourites")))
            emit addToFavourites(item->data(kDisplayRole).value<workspace::Display>());
    });
}

void CWorkSpaceList::Fill(const std::vector<workspace::Display>& shown, QString (*convert)(const QString&))
{
    Clear();
    for (const workspace::Display& display : shown) {
        auto* item = new QListWidgetItem(convert ? convert(display.text) : display.text);
        item->setIcon(Icons::ApplicationImage(workspace::ListImage(CQoTools::GetDisplayKind(display.name))));
        item->setData(kDisplayRole, Pack(display));
        m_list->addItem(item);
    }
}

void CWorkSpaceList::Clear() { m_list->clear(); }

CWorkSpaceOrdered::CWorkSpaceOrdered(workspace::BarModel& model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_list(new QListWidget),
      m_up(new QPushButton),
      m_down(new QPushButton),
      m_az(new QPushButton(QStringLiteral("A -> Z"))),
      m_za(new QPushButton(QStringLiteral("Z -> A"))),
      m_save(new QPushButton(QStringLiteral("Save")))
{
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepSelectionOnRightPress(m_list);
    m_up->setIcon(Icons::Get(QStringLiteral("arrow_up")));
    m_up->setToolTip(QStringLiteral("Move up"));
    m_down->setIcon(Icons::Get(QStringLiteral("arrow_down")));
    m_down->setToolTip(QStringLiteral("Move down"));
    m_save->setIcon(Icons::Get(QStringLiteral("save")));
    m_az->setToolTip(QStringLiteral("Sort ascending"));
    m_za->setToolTip(QStringLiteral("Sort descending"));
    QVBoxLayout* layout = Bare(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 0, 4, 4);
    buttons->setSpacing(4);
    for (QPushButton* button : {m_up, m_down, m_az, m_za, m_save})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    AddHelpKey(this, "hlp_ui_workspace");

    auto selected = [this] { return m_list->currentRow(); };
    connect(m_up, &QPushButton::clicked, this, [this, selected] { Refresh(m_model.MoveUp(selected())); });
    connect(m_down, &QPushButton::clicked, this, [this, selected] { Refresh(m_model.MoveDown(selected())); });
    connect(m_az, &QPushButton::clicked, this, [this] {
        m_model.Sort(true);
        Refresh();
    });
    connect(m_za, &QPushButton::clicked, this, [this] {
        m_model.Sort(false);
        Refresh();
    });
    connect(m_save, &QPushButton::clicked, this, &CWorkSpaceOrdered::saveRequested);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && size_t(row) < m_model.Items().size())
            emit selectDisplay(m_model.Items()[size_t(row)]);
    });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = m_list->itemAt(at);
        if (!item || item != m_list->currentItem() || !item->isSelected())
            return;
        const workspace::Display display = m_model.Items()[size_t(m_list->row(item))];
        if (OneCommandMenu(this, m_list->viewport()->mapToGlobal(at), QStringLiteral("&Remove")))
            emit removeItem(display);
    });
    Refresh();
}

void CWorkSpaceOrdered::Refresh(int select)
{
    const int keep = select >= 0 ? select : m_list->currentRow();
    m_list->clear();
    for (const workspace::Display& item : m_model.Items()) {
        const QString text = m_model.ItemText(item);
        auto* entry = new QListWidgetItem(m_model.convert ? m_model.convert(text) : text, m_list);
        entry->setIcon(Icons::ApplicationImage(workspace::ListImage(CQoTools::GetDisplayKind(item.name))));
        entry->setToolTip(item.text);
    }
    if (keep >= 0 && keep < m_list->count())
        m_list->setCurrentRow(keep);
    if (select >= 0)
        m_list->setFocus();
    UpdateButtons();
}

void CWorkSpaceOrdered::UpdateButtons()
{
    const int row = m_list->currentRow();
    m_up->setEnabled(m_model.CanMoveUp(row));
    m_down->setEnabled(m_model.CanMoveDown(row));
    m_save->setEnabled(m_model.Modified());
}
