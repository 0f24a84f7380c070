#include "explorers/ui/explorer_bar.h"

#include "toolkit/icons.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCaption = QStringLiteral("Explorer");

// The caption row of the bar and of the sliding pane: the caption in bold and the pin. Mouse presses pass
// through to the dock widget, so the bar is dragged by it.
QWidget* TitleRow(QToolButton*& pin, const QString& pinIcon, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setAutoFillBackground(true);
    row->setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 2, 2);
    auto* caption = new QLabel(kCaption, row);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption, 1);
    pin = new QToolButton(row);
    pin->setObjectName(QStringLiteral("auto_hide"));
    pin->setIcon(Icons::Get(pinIcon));
    pin->setToolTip(QStringLiteral("Auto Hide"));
    pin->setAutoRaise(true);
    pin->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(pin);
    return row;
}

// The tab of the folded bar: the icon above the caption, which reads from top to bottom.
class SideTab : public QToolButton {
public:
    explicit SideTab(QWidget* parent) : QToolButton(parent)
    {
        setObjectName(QStringLiteral("explorer_tab"));
        setText(kCaption);
        setIcon(Icons::ApplicationImage(14));
        setFocusPolicy(Qt::NoFocus);
        setAutoRaise(true);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        const int icon = iconSize().width();
        return {std::max(metrics.height(), icon) + 10, icon + metrics.horizontalAdvance(text()) + 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        const QSize size = iconSize();
        painter.drawPixmap((width() - size.width()) / 2, 6, icon().pixmap(size, devicePixelRatioF()));
        // Rotated a quarter turn clockwise, the text's base line runs down the left of the tab's middle.
        painter.translate(width() / 2.0 - fontMetrics().height() / 2.0 + fontMetrics().descent(), size.height() + 12);
        painter.rotate(90);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(0, 0, text());
    }
};

}  // namespace

CExpBar::CExpBar(QWidget* tree, QWidget* parent) : QDockWidget(kCaption, parent), m_tree(tree)
{
    setObjectName(QStringLiteral("explorer_bar"));
    setFeatures(QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setTitleBarWidget(TitleRow(m_pin, QStringLiteral("pin"), this));
    // A holder, so that the tree can leave the bar while it is folded and come back.
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree);
    setWidget(holder);
}

CExpChildFrame::CExpChildFrame(QWidget* tree, QWidget* view, int width, QWidget* parent)
    : QMainWindow(parent),
      m_bar(new CExpBar(tree, this)),
      m_tabStrip(new QToolBar(this)),
      m_tab(new SideTab(m_tabStrip)),
      m_slide(new QFrame(this))
{
    setWindowFlags(Qt::Widget);
    setCentralWidget(view);
    addDockWidget(Qt::LeftDockWidgetArea, m_bar);
    SetBarWidth(width);
    connect(m_bar, &QDockWidget::dockLocationChanged, this, &CExpChildFrame::UpdatePin);
    connect(m_bar->Pin(), &QToolButton::clicked, this, [this] { SetAutoHide(true); });

    m_tabStrip->setObjectName(QStringLiteral("explorer_tabs"));
    m_tabStrip->setMovable(false);
    m_tabStrip->setFloatable(false);
    m_tabStrip->setContextMenuPolicy(Qt::PreventContextMenu);
    m_tabStrip->addWidget(m_tab);
    addToolBar(Qt::LeftToolBarArea, m_tabStrip);
    m_tabStrip->hide();
    m_tab->installEventFilter(this);
    connect(m_tab, &QToolButton::clicked, this, [this] {
        if (m_slide->isVisible()) {
            SlideIn();
            return;
        }
        SlideOut();
        m_bar->Tree()->setFocus();
    });

    m_slide->setObjectName(QStringLiteral("explorer_slide"));
    m_slide->setFrameShape(QFrame::StyledPanel);
    m_slide->setAutoFillBackground(true);
    m_slideLayout = new QVBoxLayout(m_slide);
    m_slideLayout->setContentsMargins(1, 1, 1, 1);
    m_slideLayout->setSpacing(0);
    m_slideLayout->addWidget(TitleRow(m_slidePin, QStringLiteral("pin_off"), m_slide));
    connect(m_slidePin, &QToolButton::clicked, this, [this] { SetAutoHide(false); });
    m_slide->hide();
    m_hideTimer.setInterval(300);
    connect(&m_hideTimer, &QTimer::timeout, this, &CExpChildFrame::CheckSlide);
    UpdatePin();
}

CExpChildFrame::~CExpChildFrame() = default;

void CExpChildFrame::SetBarWidth(int width)
{
    m_slideWidth = width;
    if (!m_autoHide)
        resizeDocks({m_bar}, {width}, Qt::Horizontal);
    else if (m_slide->isVisible())
        PlaceSlide();
}

bool CExpChildFrame::SetAutoHide(bool on)
{
    if (on == m_autoHide)
        return true;
    QWidget* tree = m_bar->Tree();
    if (on) {
        if (dockWidgetArea(m_bar) != Qt::LeftDockWidgetArea || m_bar->isFloating())
            return false;
        m_slideWidth = m_bar->width();
        m_slideLayout->addWidget(tree, 1);
        m_bar->hide();
        m_tabStrip->show();
    } else {
        SlideIn();
        m_bar->widget()->layout()->addWidget(tree);
        m_tabStrip->hide();
        m_bar->show();
        resizeDocks({m_bar}, {m_slideWidth}, Qt::Horizontal);
    }
    tree->show();
    m_autoHide = on;
    return true;
}

void CExpChildFrame::SlideOut()
{
    if (!m_autoHide)
        return;
    PlaceSlide();
    m_slide->show();
    m_slide->raise();
    m_hideTimer.start();
}

void CExpChildFrame::SlideIn()
{
    m_hideTimer.stop();
    m_slide->hide();
}

void CExpChildFrame::PlaceSlide()
{
    const QRect view = centralWidget() ? centralWidget()->geometry() : rect();
    const int width = std::clamp(m_slideWidth, 120, std::max(120, view.width() - 40));
    m_slide->setGeometry(view.left(), view.top(), width, view.height());
}

void CExpChildFrame::UpdatePin() { m_bar->Pin()->setVisible(dockWidgetArea(m_bar) == Qt::LeftDockWidgetArea); }

void CExpChildFrame::CheckSlide()
{
    if (!m_slide->isVisible()) {
        m_hideTimer.stop();
        return;
    }
    // A menu or a request dialog of the tree keeps it out.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    const auto under = [](const QWidget* widget) {
        return widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
    };
    const QWidget* focus = QApplication::focusWidget();
    if (!under(m_slide) && !under(m_tab) && !(focus && m_slide->isAncestorOf(focus)))
        SlideIn();
}

bool CExpChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tab && event->type() == QEvent::Enter)
        SlideOut();
    return QMainWindow::eventFilter(watched, event);
}

void CExpChildFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_slide->isVisible())
        PlaceSlide();
}
