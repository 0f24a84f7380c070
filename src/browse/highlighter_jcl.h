#pragma once
// The JCL highlighter: a state machine over the fixed JCL columns (name, operation and operands in 1-71,
// continuation and sequence from 72), comments, continuations, apostrophe strings, instream data, JES2
// control statements and job-group statements. Classes 1 to 9 are Comment, Label, Delimiter, sequence area
// (in the Comment colour), Statement, Parameter, Symbol, String and Instream.

#include "browse/highlighter.h"

class CHighlighterJcl : public CHighlighter {
public:
    enum Class : uint8_t {
        Plain = 0,
        Comment,
        Label,
        Delimiter,
        Sequence,
        Statement,
        Parameter,
        Symbol,
        String,
        Instream
    };
    // Colours from the "JCL" part of the map; an empty map leaves every class in the default colour.
    CHighlighterJcl(const QString& text, const HighlightColourMap& colours);

    void Tokenize() override;
    void LoadColors(const HighlightClassColours& colours) override;
    void Restart() override;

    struct CTokJcl : CTok { };
    // The next token, or null at the end of the text.
    const CTokJcl* NextToken();

private:
    void Make(int tokenClass, int first, int last);
    bool IsDelimiter(int c) const;
    bool IsBlank(int c) const { return c == ' '; }
    bool StartsWith(int at, const char* text) const;
    int NameFieldEnd(int from) const;
    int SkipBlanks(int from, int limit) const;
    int WordEnd(int from, bool stopAtDelimiters, bool stopAtComma) const;
    QStringView Word(int first, int end) const { return QStringView(m_text).mid(first, end - first); }
    // Each returns true when it made a token, false when the call goes on.
    bool StatementStart();
    bool OperationField(int start);
    bool Operands(bool pending);
    bool ContinuedString(bool pending);
    bool Condition();
    bool InstreamData();
    bool MessageText();
    bool RouteOperands();
    bool OutputOperand(int start);
    bool GroupOperands(bool pending);
    // The inside of a line in states 5 (IF condition) and 11 (job-group operands).
    bool OperandInLine(bool groupOperands);
    // The label of a "//" line met at a line start by states 3, 5 and 11; an empty name field keeps
    // stayState when continuesWhenEmpty.
    void ContinuationLabel(bool continuesWhenEmpty, int stayState);
    // A line start in states 3, 5 and 11: a comment line keeps stayState and the pending continuation, a
    // "//" line is a label, any other line plain.
    void ContinuationLine(bool pending, bool continuesWhenEmpty, int stayState);
    // A token over the rest of the line, whose end is consumed.
    void WholeLine(int tokenClass, int nextState);
    // An apostrophe string from first, its scan starting at from.
    void QuotedString(int first, int from, int closedState);

    CTokJcl m_token;
    int m_state = 1;
    bool m_continuation = false;
    bool m_instream = false;
    QChar m_end1[2];
    QChar m_end2[2];
};
