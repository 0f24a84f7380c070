#pragma once
// The script editor: a plain-text editor with a line-number margin, a fixed-pitch font, keyword completion
// (a list of the keywords that begin with the letter just typed at the start of a line, in that letter's
// case), whole-line markers, find and replace, a Cut/Copy/Paste context menu and right Shift + Delete for
// Cut. It knows nothing of scripts beyond the keywords it is given.

#include "toolkit/numbered_text_edit.h"

#include <QTextDocument>

#include <map>
#include <set>

class QCompleter;
class QStringListModel;

class CBifEditCtrl : public NumberedTextEdit {
    Q_OBJECT
public:
    struct FindFlags {
        bool down = true;
        bool wholeWord = false;
        bool matchCase = false;
    };

    explicit CBifEditCtrl(QWidget* parent = nullptr);
    ~CBifEditCtrl() override;

    // The first characters of all keywords, each in lower and upper case, in ascending character order.
    static QString GetIntelliSenseChars(const QStringList& keywords);
    void SetIntelliSenseChars(const QString& chars) { m_triggers = chars; }
    // Files each keyword's upper-case form under its upper-case first character and its lower-case form
    // under its lower-case one; entries already present stay.
    void AddKeywords(const QStringList& keywords);
    void EnableIntelliSense(bool enable) { m_intelliSense = enable; }
    // The entries for the character just typed on the caret's line: empty unless it is the line's first
    // non-blank character.
    QStringList FillIntelliSenseList() const;
    // The completion list, for tests and the view; hidden when nothing is offered.
    QCompleter* Completer() const { return m_completer; }

    bool IsCutEnabled() const;
    bool IsCopyEnabled() const { return IsCutEnabled(); }
    bool IsPasteEnabled() const { return canPaste(); }
    bool IsUndoPossible() const { return document()->isUndoAvailable(); }
    bool IsRedoPossible() const { return document()->isRedoAvailable(); }

    // Whole-line markers by zero-based line; a new marker replaces the line's old one.
    void SetLineMarker(int line, const QColor& text, const QColor& background);
    void RemoveLineMarker(int line);
    void RemoveAllMarkers();
    bool HasMarker(int line) const { return m_markers.count(line) > 0; }
    QColor MarkerBackground(int line) const;

    // Finds the next match from the caret and selects it; false when there is none.
    bool FindText(const QString& text, FindFlags flags);
    // Replaces the selected match (if the selection is one) and finds the next.
    bool ReplaceText(const QString& text, const QString& replacement, FindFlags flags);
    // Replaces every match in the text as one undo step; the count.
    int ReplaceAll(const QString& text, const QString& replacement, FindFlags flags);
    // The word at the caret, between the given delimiters (the platform's word bounds while none are given).
    QString WordAtCaret() const;
    void SetWordDelimiters(const QString& delimiters) { m_delimiters = delimiters; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowCompletion();
    void InsertCompletion(const QString& keyword);
    void ApplyMarkers();
    static QTextDocument::FindFlags ToQt(FindFlags flags);

    QCompleter* m_completer;
    QStringListModel* m_completions;
    QString m_triggers;
    QString m_delimiters;
    bool m_intelliSense = false;
    bool m_rightShift = false;
    std::map<QChar, std::set<QString>> m_keywordIndex;
    std::map<int, std::pair<QColor, QColor>> m_markers;  // line -> text colour, background
};
