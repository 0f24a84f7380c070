#pragma once
// The COBOL highlighter for fixed reference format: sequence numbers in columns 1-6, the indicator in column 7,
// program text in 8-72 and the identification area from 73. It counts division headers rather than tokens, so
// the browse editor keeps it exactly when the text has one.

#include "browse/highlighter.h"

class CHighlighterCob : public CHighlighter {
public:
    enum Class : uint8_t {
        Plain = 0,
        Comment,
        Control,
        Keyword,
        Ignored,
        String,
        Symbol,
        Number,
        Exec,
        Instruction,
        Identifier
    };
    // Colours from the "Cobol" part of the map; an empty map leaves every class in the default colour.
    CHighlighterCob(const QString& text, const HighlightColourMap& colours);

    void Tokenize() override;
    void LoadColors(const HighlightClassColours& colours) override;
    void Restart() override;

    struct CTokCob : CTok { };
    const CTokCob* NextToken();

    // The 417 reserved words, sorted.
    static bool IsKeyword(QStringView word);
    static int KeywordCount();

private:
    void Make(int tokenClass, int first, int last);
    bool IsSymbol(int c) const;
    bool EndsWord(int c) const;
    int WordEnd(int from) const;
    // The index after the last character a token may take from a line: column 72 or the line's end.
    int ProgramEnd(int from) const;
    QStringView Word(int first, int end) const { return QStringView(m_upper).mid(first, end - first); }
    void Classify(int p);
    bool ExecBlock(int p);

    QString m_upper;  // the text in upper case, character by character
    CTokCob m_token;
    bool m_exec = false;
    bool m_lineStartFlag = true;
    // The last keyword was one that a DIVISION makes a division header.
    bool m_divisionHead = false;
};
