#include "toolkit/numbered_text_edit.h"

#include <QPainter>
#include <QTextBlock>

#include <algorithm>

class LineNumberMargin : public QWidget {
public:
    explicit LineNumberMargin(NumberedTextEdit* editor) : QWidget(editor), m_editor(editor) { }
    QSize sizeHint() const override { return {m_editor->LineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintLineNumbers(event); }

private:
    NumberedTextEdit* m_editor;
};

NumberedTextEdit::NumberedTextEdit(QWidget* parent) : QPlainTextEdit(parent), m_margin(new LineNumberMargin(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &NumberedTextEdit::UpdateMargin);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
    UpdateMargin();
}

int NumberedTextEdit::LineNumberWidth() const
{
    const int digits = std::max(3, int(QString::number(std::max(1, blockCount())).size()));
    return std::max(30, 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits);
}

void NumberedTextEdit::UpdateMargin()
{
    setViewportMargins(LineNumberWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    m_margin->setGeometry(QRect(area.left(), area.top(), LineNumberWidth(), area.height()));
}

void NumberedTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    UpdateMargin();
}

void NumberedTextEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A new font changes the width of the digits; a new palette their colours.
    if (event->type() == QEvent::FontChange)
        UpdateMargin();
    if (event->type() == QEvent::PaletteChange)
        m_margin->update();
}

namespace {

QColor Mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

// The margin is a shade of the text's own background towards its text, so it reads in a light and a dark theme
// alike and follows colours set on the editor; on white with black text it is the familiar light grey.
NumberedTextEdit::MarginColours NumberedTextEdit::MarginColoursOf(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {Mixed(base, text, 0.13), Mixed(base, text, 0.62)};
}

void NumberedTextEdit::PaintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_margin);
    const MarginColours colours = MarginColoursOf(palette());
    painter.fillRect(event->rect(), colours.background);
    painter.setPen(colours.digits);
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible())
            painter.drawText(
                0, top, m_margin->width() - 6, height, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        top += qRound(blockBoundingRect(block).height());
        block = block.next();
    }
}
