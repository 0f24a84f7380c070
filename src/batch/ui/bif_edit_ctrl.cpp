#include "batch/ui/bif_edit_ctrl.h"

#include "toolkit/fixed_font.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

#include <algorithm>

namespace {

// X11 key symbol of the right Shift key.
constexpr quint32 kShiftRight = 0xffe2;

QFont EditorFont() { return FixedPitchFont(10); }

}  // namespace

CBifEditCtrl::CBifEditCtrl(QWidget* parent) : NumberedTextEdit(parent)
{
    setObjectName(QStringLiteral("script_editor"));
    setFont(EditorFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    m_completions = new QStringListModel(this);
    m_completer = new QCompleter(m_completions, this);
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseSensitive);
    m_completer->setModelSorting(QCompleter::CaseSensitivelySortedModel);
    m_completer->popup()->setObjectName(QStringLiteral("script_completion"));
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &CBifEditCtrl::InsertCompletion);
    connect(this, &QPlainTextEdit::textChanged, this, &CBifEditCtrl::ApplyMarkers);
}

CBifEditCtrl::~CBifEditCtrl() = default;

QString CBifEditCtrl::GetIntelliSenseChars(const QStringList& keywords)
{
    std::set<QChar> chars;
    for (const QString& keyword : keywords)
        if (!keyword.isEmpty()) {
            chars.insert(keyword[0].toLower());
            chars.insert(keyword[0].toUpper());
        }
    QString text;
    for (QChar c : chars)
        text += c;
    return text;
}

void CBifEditCtrl::AddKeywords(const QStringList& keywords)
{
    for (const QString& keyword : keywords) {
        if (keyword.isEmpty())
            continue;
        const QString upper = keyword.toUpper(), lower = keyword.toLower();
        m_keywordIndex[upper[0]].insert(upper);
        m_keywordIndex[lower[0]].insert(lower);
    }
}

QStringList CBifEditCtrl::FillIntelliSenseList() const
{
    const QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    const int c = cursor.positionInBlock();
    if (line.isEmpty() || c < 1)
        return {};
    if (!line.left(c - 1).trimmed().isEmpty())
        return {};
    auto found = m_keywordIndex.find(line[c - 1]);
    if (found == m_keywordIndex.end())
        return {};
    return QStringList(found->second.begin(), found->second.end());
}

bool CBifEditCtrl::IsCutEnabled() const { return !isReadOnly() && textCursor().hasSelection(); }

void CBifEditCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift && event->nativeVirtualKey() == kShiftRight)
        m_rightShift = true;
    QAbstractItemView* popup = m_completer->popup();
    if (popup->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Escape:
            // The list takes these: it inserts the chosen entry or closes.
            event->ignore();
            return;
        default:
            break;
        }
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ShiftModifier && m_rightShift && IsCutEnabled()) {
        cut();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (popup->isVisible()) {
        // The list follows the word being typed; it closes once nothing matches.
        const QTextCursor cursor = textCursor();
        const QString line = cursor.block().text().left(cursor.positionInBlock());
        const QString prefix = line.trimmed();
        if (typed.isEmpty() || prefix.isEmpty() || prefix.contains(QLatin1Char(' '))) {
            popup->hide();
            return;
        }
        m_completer->setCompletionPrefix(prefix);
        if (m_completer->completionCount() == 0)
            popup->hide();
        else
            popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
        return;
    }
    if (m_intelliSense && typed.size() == 1 && m_triggers.contains(typed[0]))
        ShowCompletion();
}

void CBifEditCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift && event->nativeVirtualKey() == kShiftRight)
        m_rightShift = false;
    QPlainTextEdit::keyReleaseEvent(event);
}

void CBifEditCtrl::focusOutEvent(QFocusEvent* event)
{
    m_rightShift = false;
    QPlainTextEdit::focusOutEvent(event);
}

void CBifEditCtrl::ShowCompletion()
{
    const QStringList entries = FillIntelliSenseList();
    if (entries.isEmpty())
        return;
    m_completions->setStringList(entries);
    m_completer->setCompletionPrefix(textCursor().block().text().mid(textCursor().positionInBlock() - 1, 1));
    QRect rect = cursorRect();
    rect.translate(viewportMargins().left(), 0);
    int widest = 0;
    const QFontMetrics metrics(m_completer->popup()->font());
    for (const QString& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    rect.setWidth(widest + 24 + m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void CBifEditCtrl::InsertCompletion(const QString& keyword)
{
    QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    const QString prefix = before.mid(before.size() - before.trimmed().size());
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(prefix.size()));
    cursor.insertText(keyword);
    setTextCursor(cursor);
}

void CBifEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* cutAction = menu.addAction(QStringLiteral("Cut"));
    QAction* copyAction = menu.addAction(QStringLiteral("Copy"));
    QAction* pasteAction = menu.addAction(QStringLiteral("Paste"));
    cutAction->setEnabled(IsCutEnabled());
    copyAction->setEnabled(IsCopyEnabled());
    pasteAction->setEnabled(IsPasteEnabled());
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == cutAction)
        cut();
    else if (chosen == copyAction)
        copy();
    else if (chosen == pasteAction)
        paste();
}

// Markers.

void CBifEditCtrl::SetLineMarker(int line, const QColor& text, const QColor& background)
{
    m_markers[line] = {text, background};
    ApplyMarkers();
}

void CBifEditCtrl::RemoveLineMarker(int line)
{
    m_markers.erase(line);
    ApplyMarkers();
}

void CBifEditCtrl::RemoveAllMarkers()
{
    m_markers.clear();
    ApplyMarkers();
}

QColor CBifEditCtrl::MarkerBackground(int line) const
{
    auto found = m_markers.find(line);
    return found == m_markers.end() ? QColor() : found->second.second;
}

void CBifEditCtrl::ApplyMarkers()
{
    QList<QTextEdit::ExtraSelection> selections;
    for (const auto& [line, colours] : m_markers) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.format.setForeground(colours.first);
        selection.format.setBackground(colours.second);
        selections << selection;
        // The whole line's text takes the marker's colour, not only the full-width band.
        QTextEdit::ExtraSelection text = selection;
        text.format.clearProperty(QTextFormat::FullWidthSelection);
        text.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        selections << text;
    }
    setExtraSelections(selections);
}

// Find and replace.

QTextDocument::FindFlags CBifEditCtrl::ToQt(FindFlags flags)
{
    QTextDocument::FindFlags qt;
    if (!flags.down)
        qt |= QTextDocument::FindBackward;
    if (flags.wholeWord)
        qt |= QTextDocument::FindWholeWords;
    if (flags.matchCase)
        qt |= QTextDocument::FindCaseSensitively;
    return qt;
}

bool CBifEditCtrl::FindText(const QString& text, FindFlags flags)
{
    if (text.isEmpty())
        return false;
    const QTextCursor found = document()->find(text, textCursor(), ToQt(flags));
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

bool CBifEditCtrl::ReplaceText(const QString& text, const QString& replacement, FindFlags flags)
{
    QTextCursor cursor = textCursor();
    const Qt::CaseSensitivity cs = flags.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (cursor.hasSelection() && cursor.selectedText().compare(text, cs) == 0) {
        cursor.insertText(replacement);
        if (!flags.down)
            cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, int(replacement.size()));
        setTextCursor(cursor);
    }
    return FindText(text, flags);
}

int CBifEditCtrl::ReplaceAll(const QString& text, const QString& replacement, FindFlags flags)
{
    if (text.isEmpty())
        return 0;
    flags.down = true;
    int count = 0;
    QTextCursor edit(document());
    edit.beginEditBlock();
    QTextCursor at(document());
    for (;;) {
        QTextCursor found = document()->find(text, at, ToQt(flags));
        if (found.isNull())
            break;
        found.insertText(replacement);
        at = found;
        ++count;
    }
    edit.endEditBlock();
    return count;
}

QString CBifEditCtrl::WordAtCaret() const
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    if (m_delimiters.isEmpty()) {
        cursor.select(QTextCursor::WordUnderCursor);
        return cursor.selectedText();
    }
    const QString line = cursor.block().text();
    qsizetype start = cursor.positionInBlock(), end = start;
    while (start > 0 && !m_delimiters.contains(line[start - 1]))
        --start;
    while (end < line.size() && !m_delimiters.contains(line[end]))
        ++end;
    return line.mid(start, end - start);
}
