#include "toolkit/small_controls.h"

#include <QApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

CFontPreview::FontChooser& Chooser()
{
    static CFontPreview::FontChooser chooser = [](const QFont& initial, QWidget* parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    return chooser;
}

}  // namespace

CFontPreview::CFontPreview(QWidget* parent, bool effectsAllowed, bool notSpecified)
    : QFrame(parent),
      m_font(QStringLiteral("Arial"), 10),
      m_effectsAllowed(effectsAllowed),
      m_notSpecified(notSpecified)
{
    setMinimumSize(160, 44);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void CFontPreview::SetFontChooser(FontChooser chooser) { Chooser() = std::move(chooser); }

void CFontPreview::SetFontInfo(const QFont& font)
{
    m_notSpecified = false;
    m_font = font;
    update();
}

void CFontPreview::ClearFontInfo()
{
    m_notSpecified = true;
    update();
}

void CFontPreview::OnClicked()
{
    std::optional<QFont> chosen = Chooser()(m_font, this);
    if (!chosen)
        return;
    if (!m_effectsAllowed) {
        chosen->setUnderline(false);
        chosen->setStrikeOut(false);
    }
    SetFontInfo(*chosen);
    emit fontChanged(this);
}

void CFontPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // A sample of the text as a table shows it: the field colours of the theme.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(r);
    if (m_notSpecified) {
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        painter.drawText(rect(), Qt::AlignCenter, tr("... Not specified ..."));
        return;
    }
    painter.setFont(m_font);
    painter.drawText(rect().adjusted(3, 3, -3, -3), Qt::AlignCenter, tr("Sample text"));
}

void CFontPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClicked();
}

CClickStatic::CClickStatic(int id, const QString& text, QWidget* parent) : QLabel(text, parent), m_id(id)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setForegroundRole(QPalette::Link);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void CClickStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_id, this);
}

void CClickStatic::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)
        emit clicked(m_id, this);
    else
        QLabel::keyPressEvent(event);
}

CMenuButtonEx::CMenuButtonEx(int id, const QString& text, QWidget* parent) : QPushButton(text, parent), m_id(id)
{
    setMenu(new QMenu(this));
    connect(menu(), &QMenu::aboutToShow, this, [this] { emit aboutToOpenMenu(m_id, this); });
    // A click moves the focus to the button before it sees the press, so remember where it came from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this)
            m_focus = old;
    });
}

void CMenuButtonEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && QApplication::focusWidget() != this)
        m_focus = QApplication::focusWidget();
    QPushButton::mousePressEvent(event);
}

CQorinGridCtrl::CQorinGridCtrl(QWidget* parent) : QTableView(parent)
{
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

namespace {

class RightPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        return press && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    }
};

}  // namespace

void KeepSelectionOnRightPress(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new RightPressFilter(view));
}

namespace {

// What the widget needs beside its text, from its width at the whole text.
int Chrome(const QWidget& widget, const QString& text, int wholeWidth)
{
    return wholeWidth - widget.fontMetrics().horizontalAdvance(text);
}

QString Fitted(const QWidget& widget, const QString& text, int wholeWidth)
{
    // Whole at its own width: the metrics' rounded advance may fall short of the text's exact one.
    if (widget.width() >= wholeWidth)
        return text;
    return widget.fontMetrics().elidedText(text, Qt::ElideRight, widget.width() - Chrome(widget, text, wholeWidth));
}

QSize Least(const QWidget& widget, const QString& text, const QSize& whole)
{
    return {Chrome(widget, text, whole.width()) + widget.fontMetrics().horizontalAdvance(QStringLiteral("\u2026")),
        whole.height()};
}

}  // namespace

QString CElidedLabel::ShownText() const { return Fitted(*this, text(), QLabel::sizeHint().width()); }

QSize CElidedLabel::minimumSizeHint() const { return Least(*this, text(), QLabel::minimumSizeHint()); }

void CElidedLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

QString CElidedToolButton::ShownText() const { return Fitted(*this, text(), sizeHint().width()); }

int CElidedToolButton::ArrowRoom() const
{
    return menu() && popupMode() == QToolButton::InstantPopup
        ? style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this)
        : 0;
}

QSize CElidedToolButton::sizeHint() const { return QToolButton::sizeHint() + QSize(ArrowRoom(), 0); }

QSize CElidedToolButton::minimumSizeHint() const { return Least(*this, text(), sizeHint()); }

void CElidedToolButton::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    const int arrow = ArrowRoom();
    if (shown == text() && arrow == 0) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = arrow ? QString() : shown;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (arrow)
        painter.drawItemText(
            rect().adjusted(0, 0, -arrow, 0), Qt::AlignCenter, palette(), isEnabled(), shown, QPalette::ButtonText);
}
