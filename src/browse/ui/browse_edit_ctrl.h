#pragma once
// The read-only source editor of the browse window and of the colour settings' preview. Every character takes
// the colour of its token class from a JCL or COBOL highlighter, characters of search matches get a marking
// background, typing changes nothing, and F3 steps to the next line with a match. Colours are given to the
// lines that are shown, as they come into view, so that a long text opens as fast as a plain one.
// The editor keeps its own copy of the text for search, copy and save: characters that would break a line
// inside a row (CR, NUL, U+2028, U+2029) are shown as one placeholder each.

#include "browse/browse_text.h"
#include "browse/highlighter.h"
#include "toolkit/numbered_text_edit.h"

#include <QColor>

#include <memory>

class CBrowse2EditCtrl : public NumberedTextEdit {
    Q_OBJECT
public:
    // The marking background of matches (COLORREF 0x6699FF).
    static constexpr QRgb kMatchBackground = 0xFFFF9966;

    explicit CBrowse2EditCtrl(QWidget* parent = nullptr);
    ~CBrowse2EditCtrl() override;

    void SetBrowseText(const QString& text);
    // The configured text font size in points, in the fixed-pitch face; a size of 0 or less, which names no
    // size, keeps the default one.
    void SetFontPoints(int points);
    const QString& BrowseText() const { return m_text; }
    // The colours a highlighter is made with.
    void SetColourMap(const HighlightColourMap& colours) { m_colours = colours; }

    // Each makes its highlighter on the current text and keeps it only when the text looks like its language.
    void HighlightJcl();
    void HighlightCobol();
    CHighlighter* Highlighter() const { return m_highlighter.get(); }
    // Paints the highlighter's classes again, after its colours changed.
    void Recolour();
    // The colour a character is drawn in; invalid for the default text colour.
    QColor CharColour(int offset) const;

    void SetMatches(browse::Matches matches);
    void ClearMatches();
    const browse::Matches& Matches() const { return m_matches; }
    bool IsMarked(int offset) const;
    void GotoNextMatch();
    void GotoPrevMatch();

    int FirstVisibleLine() const;
    // Caret to the start, the line on top.
    void ShowLine(int line);
    // The selected part of the own text.
    QString SelectedText() const;
    bool CanCopy() const { return textCursor().hasSelection(); }
    void CopySelection() const;

signals:
    void findRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <class Highlighter> void Highlight();
    void ColourVisible();
    void BringCaretIntoView();

    QString m_text;
    HighlightColourMap m_colours;
    std::unique_ptr<CHighlighter> m_highlighter;
    std::vector<QColor> m_classColours;  // per class, adjusted to the background
    browse::Matches m_matches;
    int m_generation = 1;  // blocks coloured for another generation are coloured again
    bool m_colouring = false;
};
