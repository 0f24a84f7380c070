#include "browse/ui/browse_edit_ctrl.h"

#include "browse/highlighter_cob.h"
#include "browse/highlighter_jcl.h"
#include "toolkit/fixed_font.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr QChar kPlaceholder(0xFFFD);

// What the document would take as a line or frame break.
bool BreaksInsideRow(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == 0 || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0x000C;
}

QColor FromColorRef(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// On a dark background class colours too dark to read are lightened step by step until they read; hue and
// saturation stay, and colours that read already are kept.
QColor Readable(QColor colour, const QColor& background)
{
    if (background.lightness() >= 128)
        return colour;
    const auto luminance = [](const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    QColor hsl = colour.toHsl();
    while (luminance(hsl.toRgb()) < 120 && hsl.lightness() < 245)
        hsl.setHsl(hsl.hslHue(), hsl.hslSaturation(), std::min(255, hsl.lightness() + 10));
    return hsl.toRgb();
}

}  // namespace

CBrowse2EditCtrl::CBrowse2EditCtrl(QWidget* parent) : NumberedTextEdit(parent)
{
    setObjectName(QStringLiteral("browse_editor"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    // Without it the last lines could never reach the top, where a search and the start line put them.
    setCenterOnScroll(true);
    // A jump (Ctrl+End, a search, the start line) moves the top line without a scroll step.
    connect(this, &QPlainTextEdit::updateRequest, this, [this] { ColourVisible(); });
}

CBrowse2EditCtrl::~CBrowse2EditCtrl() = default;

void CBrowse2EditCtrl::SetFontPoints(int points)
{
    setFont(FixedPitchFont(points > 0 ? qreal(points) : QApplication::font().pointSizeF()));
}

void CBrowse2EditCtrl::SetBrowseText(const QString& text)
{
    m_text = text;
    m_highlighter.reset();
    m_matches = {};
    QString shown = text;
    for (QChar& c : shown)
        if (BreaksInsideRow(c))
            c = kPlaceholder;
    ++m_generation;
    setPlainText(shown);
    ColourVisible();
}

template <class Highlighter> void CBrowse2EditCtrl::Highlight()
{
    m_highlighter.reset();
    auto made = std::make_unique<Highlighter>(m_text, m_colours);
    made->Tokenize();
    if (made->IsConvincing())
        m_highlighter = std::move(made);
    Recolour();
}

void CBrowse2EditCtrl::HighlightJcl() { Highlight<CHighlighterJcl>(); }

void CBrowse2EditCtrl::HighlightCobol() { Highlight<CHighlighterCob>(); }

void CBrowse2EditCtrl::Recolour()
{
    m_classColours.clear();
    if (m_highlighter) {
        const QColor background = palette().color(QPalette::Base);
        for (const int colour : m_highlighter->Colors())
            m_classColours.push_back(colour == 0 ? QColor() : Readable(FromColorRef(colour), background));
    }
    ++m_generation;
    ColourVisible();
    viewport()->update();
}

QColor CBrowse2EditCtrl::CharColour(int offset) const
{
    if (!m_highlighter)
        return {};
    const int tokenClass = m_highlighter->ClassAt(offset);
    return tokenClass > 0 && size_t(tokenClass) < m_classColours.size() ? m_classColours[size_t(tokenClass)] : QColor();
}

void CBrowse2EditCtrl::SetMatches(browse::Matches matches)
{
    m_matches = std::move(matches);
    ++m_generation;
    ColourVisible();
    viewport()->update();
}

void CBrowse2EditCtrl::ClearMatches() { SetMatches({}); }

bool CBrowse2EditCtrl::IsMarked(int offset) const
{
    return std::binary_search(m_matches.ranges.begin(), m_matches.ranges.end(), browse::MatchRange {offset, offset});
}

int CBrowse2EditCtrl::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

void CBrowse2EditCtrl::ShowLine(int line)
{
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(line);
}

void CBrowse2EditCtrl::GotoNextMatch()
{
    const auto& lines = m_matches.lines;
    const auto next = std::upper_bound(lines.begin(), lines.end(), FirstVisibleLine());
    if (next != lines.end())
        ShowLine(*next);
}

void CBrowse2EditCtrl::GotoPrevMatch()
{
    const auto& lines = m_matches.lines;
    const auto after = std::lower_bound(lines.begin(), lines.end(), FirstVisibleLine());
    if (after != lines.begin())
        ShowLine(*std::prev(after));
}

QString CBrowse2EditCtrl::SelectedText() const
{
    const QTextCursor cursor = textCursor();
    return m_text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void CBrowse2EditCtrl::CopySelection() const
{
    const QString text = browse::ClipboardText(SelectedText());
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CBrowse2EditCtrl::BringCaretIntoView()
{
    const QTextBlock caret = textCursor().block();
    const QTextBlock first = firstVisibleBlock();
    const int shown = std::max(1, int(viewport()->height() / std::max(1, fontMetrics().lineSpacing())));
    if (caret.blockNumber() < first.blockNumber() || caret.blockNumber() >= first.blockNumber() + shown) {
        QTextCursor cursor(first);
        setTextCursor(cursor);
    }
}

void CBrowse2EditCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    event->accept();
    if (event->matches(QKeySequence::Copy) || (ctrl && key == Qt::Key_Insert)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (ctrl && !shift && key == Qt::Key_F) {
        emit findRequested();
        return;
    }
    switch (key) {
    case Qt::Key_Escape: {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    case Qt::Key_F3:
        GotoNextMatch();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl) {
            if (!shift)
                verticalScrollBar()->setValue(verticalScrollBar()->value() + (key == Qt::Key_Up ? -1 : 1));
            return;
        }
        BringCaretIntoView();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (ctrl)
            return;
        BringCaretIntoView();
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        NumberedTextEdit::keyPressEvent(event);
        return;
    default:
        // Typed characters and editing keys change nothing, and Enter does not reach the dialog.
        return;
    }
    NumberedTextEdit::keyPressEvent(event);
}

void CBrowse2EditCtrl::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

void CBrowse2EditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy"));
    copy->setEnabled(CanCopy());
    if (menu.exec(event->globalPos()) == copy)
        CopySelection();
}

void CBrowse2EditCtrl::scrollContentsBy(int dx, int dy)
{
    NumberedTextEdit::scrollContentsBy(dx, dy);
    ColourVisible();
}

void CBrowse2EditCtrl::resizeEvent(QResizeEvent* event)
{
    NumberedTextEdit::resizeEvent(event);
    ColourVisible();
}

void CBrowse2EditCtrl::showEvent(QShowEvent* event)
{
    NumberedTextEdit::showEvent(event);
    ColourVisible();
}

void CBrowse2EditCtrl::changeEvent(QEvent* event)
{
    NumberedTextEdit::changeEvent(event);
    // A theme change changes what reads on the background.
    if (event->type() == QEvent::PaletteChange && m_highlighter)
        Recolour();
}

// Formats the shown blocks that were formatted for another generation, run by run of equal colour and
// marking, as a highlighter would, but only where the text is seen.
void CBrowse2EditCtrl::ColourVisible()
{
    if (m_colouring || !document())
        return;
    m_colouring = true;
    const QColor background = palette().color(QPalette::Base);
    const bool dark = background.lightness() < 128;
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int bottom = viewport()->height();
    int dirtyFrom = -1;
    int dirtyTo = -1;
    while (block.isValid() && top <= bottom) {
        if (block.userState() != m_generation) {
            const int position = block.position();
            const int length = block.length() - 1;
            QList<QTextLayout::FormatRange> ranges;
            auto match = std::lower_bound(
                m_matches.ranges.begin(), m_matches.ranges.end(), browse::MatchRange {position, position});
            int runStart = 0;
            QColor runColour;
            bool runMarked = false;
            const auto close = [&](int end) {
                if (end > runStart && (runColour.isValid() || runMarked)) {
                    QTextCharFormat format;
                    if (runMarked) {
                        format.setBackground(QColor::fromRgb(kMatchBackground));
                        // The marking is light: on a dark theme its text is dark.
                        if (dark)
                            format.setForeground(QColor(Qt::black));
                        else if (runColour.isValid())
                            format.setForeground(runColour);
                    } else {
                        format.setForeground(runColour);
                    }
                    ranges.push_back({runStart, end - runStart, format});
                }
                runStart = end;
            };
            for (int at = 0; at < length; ++at) {
                const int offset = position + at;
                while (match != m_matches.ranges.end() && match->last < offset)
                    ++match;
                const bool marked = match != m_matches.ranges.end() && match->first <= offset;
                const QColor colour = CharColour(offset);
                if (at == 0 || colour != runColour || marked != runMarked) {
                    close(at);
                    runColour = colour;
                    runMarked = marked;
                }
            }
            close(length);
            block.layout()->setFormats(ranges);
            block.setUserState(m_generation);
            if (dirtyFrom < 0)
                dirtyFrom = position;
            dirtyTo = position + block.length();
        }
        top += blockBoundingRect(block).height();
        block = block.next();
    }
    if (dirtyFrom >= 0)
        document()->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
    m_colouring = false;
}
