#include "toolkit/caption_bar.h"

#include "toolkit/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

CCaptionBar::CCaptionBar(QWidget* parent)
    : QWidget(parent),
      m_icon(new QLabel(this)),
      m_text(new QLabel(this)),
      m_reload(new QPushButton(this)),
      m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("captionBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 6, 4);
    layout->setSpacing(10);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_icon->setPixmap(Icons::Get(QStringLiteral("info")).pixmap(iconSize, iconSize));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_reload->setObjectName(QStringLiteral("captionReload"));
    m_reload->setCursor(Qt::PointingHandCursor);
    m_close->setAutoRaise(true);
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setToolTip(tr("Close"));
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_close);
    connect(m_reload, &QPushButton::clicked, this, &CCaptionBar::reloadClicked);
    connect(m_close, &QToolButton::clicked, this, &CCaptionBar::hide);
    SetColours(QColor(0xe7, 0x66, 0x10), Qt::white);
    m_reload->hide();
    hide();
}

void CCaptionBar::SetColours(const QColor& background, const QColor& text)
{
    m_background = background;
    m_foreground = text;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    m_text->setPalette(p);
    m_close->setPalette(p);
    m_reload->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                           " border-radius: 3px; padding: 2px 12px; }"
                                           "QPushButton:hover { background: rgba(255,255,255,40); }")
                                .arg(text.name()));
    update();
}

void CCaptionBar::ShowMessage(const QString& text, const QString& buttonText)
{
    m_text->setText(text);
    m_reload->setText(buttonText);
    m_reload->setVisible(!buttonText.isEmpty());
    show();
}

void CCaptionBar::HideMessage()
{
    m_text->clear();
    m_reload->hide();
    hide();
}

QString CCaptionBar::Text() const { return m_text->text(); }

bool CCaptionBar::HasReload() const { return !m_reload->isHidden(); }

QPoint CCaptionBar::ReloadMenuPoint() const { return m_reload->mapToGlobal(m_reload->rect().bottomLeft()); }

void CCaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}
