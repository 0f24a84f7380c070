#include "options/ui/opt.h"

#include "config/cfg.h"
#include "options/bar_options.h"
#include "options/opt_display_tree.h"
#include "options/ui/opt_bar_pages.h"
#include "options/ui/opt_general_net_page.h"
#include "options/ui/opt_general_page.h"
#include "options/ui/opt_general_tab_page.h"
#include "options/ui/opt_net_pages.h"
#include "toolkit/icons.h"
#include "toolkit/themes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int kImageSize = 48;
constexpr int kBandTop = 10, kBandBottom = 42;  // the header band, in client pixels
constexpr int kPageTop = 56;  // below the band and its image
constexpr int kMargin = 5;

// A tree item that owns the record of the page it opens; the record goes with the item.
class PageTreeItem : public QTreeWidgetItem {
public:
    PageTreeItem(const QString& text, std::optional<COpt::_PAGE_ITEM> record)
        : QTreeWidgetItem(QStringList {text}), record(std::move(record))
    {
    }
    std::optional<COpt::_PAGE_ITEM> record;
};

// The colours of the band: the theme's, or none in a high-contrast scheme, whose texts are black on white
// or white on black.
bool HighContrast()
{
    const QPalette palette = QApplication::palette();
    return Contrast(palette.color(QPalette::Window), palette.color(QPalette::WindowText)) >= 19.0;
}

QFont CaptionFont(const QWidget* dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.15);
    return font;
}

}  // namespace

COpt::COpt(OptContext& context, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_general(std::make_unique<COptGeneral>(context, this)),
      m_generalNet(std::make_unique<COptGeneralNet>(context, this)),
      m_generalTab(std::make_unique<COptGeneralTab>(context, this)),
      m_netGraph(std::make_unique<COptNetGraph>(context, this)),
      m_netLink(std::make_unique<COptNetLink>(context, this)),
      m_netNode(std::make_unique<COptNetNode>(context, this)),
      m_barStyles(std::make_unique<COptBarStyles>(context, this)),
      m_barData(std::make_unique<COptBarData>(context, this)),
      m_tree(new QTreeWidget(this)),
      m_pageArea(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Options"));
    setObjectName(QStringLiteral("options"));
    OnInitDialog();
}

COpt::~COpt() = default;

void COpt::OnInitDialog()
{
    m_tree->setObjectName(QStringLiteral("pages"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setFixedWidth(300);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!m_context.font.family().isEmpty())
        m_tree->setFont(m_context.font);

    // The pages lie over the page area, which scrolls where the screen is smaller than the largest page; Enter
    // and Esc inside a page still reach the dialog, its window.
    QSize pageSize;
    for (COptPageBase* page :
        std::initializer_list<COptPageBase*> {m_general.get(), m_generalNet.get(), m_generalTab.get(), m_netGraph.get(),
            m_netLink.get(), m_netNode.get(), m_barStyles.get(), m_barData.get()}) {
        page->hide();
        page->setParent(m_pageArea);
        pageSize = pageSize.expandedTo(page->minimumSizeHint());
    }
    m_pageArea->setMinimumSize(pageSize.expandedTo(QSize(640, 480)));
    m_pageArea->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("page_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_pageArea);
    // Opens at the largest page's size, and may shrink below it.
    scroll->setMinimumSize(QSize(320, 240));
    m_pageScroll = scroll;

    auto* right = new QVBoxLayout;
    right->setContentsMargins(kMargin + 3, kPageTop, kMargin + 5, 8);
    right->addWidget(scroll);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);  // room for the separator line
    top->addWidget(m_tree);
    top->addLayout(right, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &COpt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COpt::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 10, 10, 10);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // Open large enough for the largest page; the screen fit shrinks it where the screen is smaller.
    const QSize grow = (m_pageArea->minimumSize() - scroll->minimumSize()).expandedTo(QSize(0, 0));
    resize(layout->totalMinimumSize() + grow);

    auto* general = AddItem(nullptr, QStringLiteral("General"));
    auto* netplans = AddItem(nullptr, QStringLiteral("Netplans"));
    auto* barcharts = AddItem(nullptr, QStringLiteral("Barcharts"));
    QTreeWidgetItem* first = nullptr;
    for (const auto& [page, text] : std::initializer_list<std::pair<COptPageBase*, QString>> {
             {m_general.get(), QStringLiteral("Basic general options")},
             {m_generalNet.get(), QStringLiteral("Netplan general options")},
             {m_generalTab.get(), QStringLiteral("Table general options")}}) {
        QTreeWidgetItem* item = AddItem(general, text, _PAGE_ITEM {page, {}, text});
        if (!first)
            first = item;
    }
    AddNetplanDisplays(netplans);
    AddBarchartDisplays(barcharts);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current) { OnSelChangedTree(current); });
    ShowPage(first);
}

QTreeWidgetItem* COpt::AddItem(QTreeWidgetItem* parent, const QString& text, std::optional<_PAGE_ITEM> record)
{
    auto* item = new PageTreeItem(text, std::move(record));
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    return item;
}

void COpt::AddNetplanDisplays(QTreeWidgetItem* root)
{
    AddDisplays(root, NetplanDisplays(m_context.cfg),
        {{m_netGraph.get(), QStringLiteral("Graph options")}, {m_netNode.get(), QStringLiteral("Node styles")},
            {m_netLink.get(), QStringLiteral("Link styles")}});
}

void COpt::AddBarchartDisplays(QTreeWidgetItem* root)
{
    AddDisplays(root, baropt::BarchartDisplays(m_context.cfg),
        {{m_barStyles.get(), QStringLiteral("Styles")}, {m_barData.get(), QStringLiteral("Data settings")}});
}

// Each display under its group (the label's first part), with one item per page of its kind.
void COpt::AddDisplays(QTreeWidgetItem* root, const std::vector<OptDisplay>& displays,
    std::initializer_list<std::pair<COptPageBase*, QString>> children)
{
    std::map<QString, QTreeWidgetItem*> groups;
    for (const OptDisplay& display : displays) {
        QTreeWidgetItem* parent = root;
        if (!display.group.isNull()) {
            QTreeWidgetItem*& group = groups[display.group];
            if (!group)
                group = AddItem(root, display.group);
            parent = group;
        }
        QTreeWidgetItem* item = AddItem(parent, display.text);
        for (const auto& [page, child] : children)
            AddItem(item, child, _PAGE_ITEM {page, display.graphId, DisplayPageCaption(display, child)});
    }
}

const COpt::_PAGE_ITEM* COpt::PageItem(const QTreeWidgetItem* item)
{
    const auto* page = dynamic_cast<const PageTreeItem*>(item);
    return page && page->record ? &*page->record : nullptr;
}

void COpt::ShowPage(QTreeWidgetItem* item)
{
    const _PAGE_ITEM* record = PageItem(item);
    if (!record)
        return;
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
    }
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    m_caption = record->caption;
    repaint(BandRect());

    COptPageBase* page = record->page;
    if (page == m_netGraph.get()) {
        m_netGraph->SetDisplay(record->key, m_context.cfg.GetNetplanDef(record->key, -1, true));
        m_netGraph->LoadDisplay();
    } else if (page == m_netNode.get()) {
        m_netNode->LoadDisplay(record->key);
    } else if (page == m_netLink.get()) {
        m_netLink->LoadDisplay(record->key);
    } else if (page == m_barStyles.get()) {
        m_barStyles->LoadDisplay(record->key);
    } else if (page == m_barData.get()) {
        m_barData->LoadDisplay(record->key);
    }
    COptPageBase* previous = m_current;
    m_current = page;
    m_current->CommitOriginal();

    // The dialog opened at the largest page's size; the area now needs only what the page shown needs, so a
    // small page shows whole where the screen is too small for the largest one.
    m_pageArea->setMinimumSize(m_current->minimumSizeHint());
    m_current->setGeometry(m_pageArea->rect());
    if (previous && previous != m_current)
        previous->hide();
    m_current->show();
    m_current->raise();
}

void COpt::OnSelChangedTree(QTreeWidgetItem* item)
{
    if (!PageItem(item))
        return;
    if (m_current) {
        if (!m_current->Check())
            return;  // the page stays, with its input; the tree keeps the item clicked
        if (!m_current->IsUnchanged()) {
            m_current->Write();
            m_current->CommitOriginal();
        }
    }
    ShowPage(item);
}

void COpt::accept()
{
    if (m_current) {
        if (!m_current->Check())
            return;
        if (!m_current->IsUnchanged()) {
            m_current->Write();
            m_current->CommitOriginal();
        }
    }
    QDialog::accept();
}

bool COpt::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (m_context.help)
            m_context.help(OptionHelpTopic(m_current ? m_current->Kind() : OptPage::None));
        return true;
    }
    return QDialog::event(event);
}

bool COpt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageArea && m_current && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        m_current->setGeometry(m_pageArea->rect());
    // Items are as wide as their text, for the scroll bar, and at least as wide as the tree, for the selection.
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize)
        m_tree->header()->setMinimumSectionSize(m_tree->viewport()->width());
    return QDialog::eventFilter(watched, event);
}

QRect COpt::BandRect() const
{
    const QRect tree = m_tree->geometry();
    return QRect(QPoint(tree.right() + 1 + kMargin, kBandTop), QPoint(width() - 1 - kMargin, kBandBottom));
}

QRect COpt::CaptionRect() const
{
    const QRect tree = m_tree->geometry();
    return QRect(
        QPoint(tree.right() + 1 + 2 * kMargin + kImageSize, kBandTop), QPoint(width() - 1 - kMargin, kBandBottom))
        .adjusted(10, 2, -10, -2);
}

void COpt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Theme& theme = CurrentTheme();
    const bool plain = HighContrast();
    const QColor border = plain ? palette().color(QPalette::WindowText) : theme.accent;
    const QRect tree = m_tree->geometry();

    const QRect band = BandRect();
    if (!plain) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(border);
        painter.setBrush(theme.panel);
        painter.drawRoundedRect(QRectF(band).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    const QIcon icon = Icons::Get(QStringLiteral("options"));
    icon.paint(&painter, QRect(tree.right() + 1 + 2 * kMargin, 2, kImageSize, kImageSize));
    painter.setPen(plain ? palette().color(QPalette::WindowText) : theme.text);
    painter.setFont(CaptionFont(this));
    const QRect caption = CaptionRect();
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, caption.width()));

    painter.setPen(plain ? palette().color(QPalette::WindowText) : theme.accent.lighter(150));
    painter.drawLine(0, tree.bottom() + 1, width(), tree.bottom() + 1);
    painter.drawLine(tree.right() + 1, 0, tree.right() + 1, tree.bottom() + 1);
}
