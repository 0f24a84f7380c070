#pragma once
// The colours of script text: keywords (any case, whole words between the script's delimiters), comments
// ("//" to the end of the line, "/*" to "*/" across lines), quoted texts and ^variables^. Backgrounds stay.

#include <QColor>
#include <QSet>
#include <QSyntaxHighlighter>

class BifHighlighter : public QSyntaxHighlighter {
public:
    BifHighlighter(QTextDocument* document, const QStringList& keywords);

    static inline const QColor Keyword {0, 50, 209};
    static inline const QColor Comment {0, 128, 0};
    static inline const QColor Quoted {89, 89, 89};
    static inline const QColor Variable {128, 0, 0};
    // A colour above as the editor shows it: of the same hue, readable on the theme's editor background.
    static QColor Shown(const QColor& colour);
    // The script's word delimiters: tab, line feed, blank and , . / ? < > ; : { [ } ] ~ % ^ & * ( ) + = ! ' " `
    static const QString& Delimiters();
    static bool IsDelimiter(QChar c) { return Delimiters().contains(c); }

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> m_keywords;  // lower case
};
