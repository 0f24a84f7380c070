#include "browse/highlighter_jcl.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

constexpr const char* kGroup1[] = {"COMMAND", "CNTL", "DD", "ENDCNTL", "EXEC", "EXPORT", "IF", "THEN", "ELSE", "ENDIF",
    "INCLUDE", "JCLLIB", "JOB", "OUTPUT", "PEND", "PROC", "SCHEDULE", "SET", "XMIT", "JOBGROUP", "GJOB", "JOBSET",
    "SJOB", "ENDSET", "AFTER", "BEFORE", "CONCURRENT", "ENDGROUP"};
constexpr const char* kGroup2[] = {"JOBPARM", "NETACCT", "NOTIFY", "PRIORITY", "SETUP", "SIGNOFF", "XEQ"};
constexpr const char* kGroup3[] = {"MESSAGE"};
constexpr const char* kGroup4[] = {"ROUTE", "SIGNON", "XMIT"};
constexpr const char* kGroup5[] = {"OUTPUT"};
// Operations after which the operand field is not looked for on the same line.
constexpr const char* kStayAfter[] = {
    "ELSE", "PEND", "SJOB", "ENDIF", "ENDSET", "ENDCNTL", "ENDGROUP", "AFTER", "BEFORE", "JOBGROUP"};
// The delimiter characters ",()&|!=^" by code.
constexpr auto kDelimiters = [] {
    std::array<bool, 128> table {};
    for (const char c : std::string_view(",()&|!=^"))
        table[size_t(c)] = true;
    return table;
}();

template <size_t N> bool InGroup(const char* const (&group)[N], QStringView word)
{
    return std::any_of(std::begin(group), std::end(group), [word](const char* entry) {
        const QLatin1StringView name(entry);
        return name.size() == word.size() && word == name;
    });
}

}  // namespace

CHighlighterJcl::CHighlighterJcl(const QString& text, const HighlightColourMap& colours) : CHighlighter(text)
{
    m_end1[0] = m_end1[1] = m_end2[0] = QLatin1Char('/');
    m_end2[1] = QLatin1Char('*');
    m_colors.assign(10, 0);
    if (const auto found = colours.find(QStringLiteral("JCL")); found != colours.end())
        LoadColors(found->second);
}

void CHighlighterJcl::LoadColors(const HighlightClassColours& colours)
{
    SetColors(colours,
        {"Comment", "Label", "Delimiter", "Comment", "Statement", "Parameter", "Symbol", "String", "Instream"});
}

void CHighlighterJcl::Restart()
{
    CHighlighter::Restart();
    m_state = 1;
    m_continuation = false;
    m_instream = false;
    m_end1[0] = m_end1[1] = m_end2[0] = QLatin1Char('/');
    m_end2[1] = QLatin1Char('*');
}

void CHighlighterJcl::Tokenize()
{
    m_recognised = 0;
    m_counted = 0;
    while (const CTokJcl* token = NextToken()) {
        switch (token->tokenClass) {
        case Comment:
        case Label:
        case Statement:
            ++m_recognised;
            ++m_counted;
            break;
        case Parameter:
        case Symbol:
        case String:
        case Instream:
            break;
        default:
            ++m_counted;
        }
        FillClass(*token);
    }
}

void CHighlighterJcl::Make(int tokenClass, int first, int last)
{
    m_token.tokenClass = tokenClass;
    m_token.first = first;
    m_token.last = last;
}

bool CHighlighterJcl::IsDelimiter(int c) const { return c > 0 && c < 128 && kDelimiters[size_t(c)]; }

bool CHighlighterJcl::StartsWith(int at, const char* text) const
{
    for (int i = 0; text[i]; ++i)
        if (At(at + i) != text[i])
            return false;
    return true;
}

int CHighlighterJcl::NameFieldEnd(int from) const
{
    while (At(from) != kEnd && At(from) != ' ' && At(from) != '\n')
        ++from;
    return from;
}

int CHighlighterJcl::SkipBlanks(int from, int limit) const
{
    while (At(from) == ' ' && from < limit)
        ++from;
    return from;
}

int CHighlighterJcl::WordEnd(int from, bool stopAtDelimiters, bool stopAtComma) const
{
    for (;; ++from) {
        const int c = At(from);
        if (c == kEnd || c == ' ' || c == '\n' || (stopAtDelimiters && IsDelimiter(c)) || (stopAtComma && c == ','))
            return from;
    }
}

const CHighlighterJcl::CTokJcl* CHighlighterJcl::NextToken()
{
    if (m_position >= m_length)
        return nullptr;
    bool pending = m_continuation;
    m_continuation = false;
    for (;;) {
        if (m_position >= m_length)
            return nullptr;
        bool made = true;
        switch (m_state) {
        case 1:
            made = StatementStart();
            if (made && m_state == 1 && m_token.tokenClass == Comment)
                m_continuation = pending;
            break;
        case 2:
            made = OperationField(m_position);
            break;
        case 3:
            made = Operands(pending);
            break;
        case 4:
            made = ContinuedString(pending);
            break;
        case 5:
            made = Condition();
            break;
        case 6:
            made = InstreamData();
            break;
        case 7:
            Make(Sequence, m_position, LineEnd(m_position) - 1);
            ConsumeLineEnd(m_position);
            m_state = 1;
            break;
        case 8:
            made = MessageText();
            break;
        case 9:
            made = RouteOperands();
            break;
        case 10:
            made = OutputOperand(m_position);
            break;
        case 11:
            made = GroupOperands(pending);
            break;
        default:
            m_state = 1;
            made = false;
        }
        if (made)
            return &m_token;
    }
}

bool CHighlighterJcl::StatementStart()
{
    m_instream = false;
    m_end1[0] = m_end1[1] = m_end2[0] = QLatin1Char('/');
    m_end2[1] = QLatin1Char('*');
    const int p = m_position;
    const int end = LineEnd(p);
    if (StartsWith(p, "/*")) {
        const int c = At(p + 2);
        if (c == kEnd || c == ' ' || c == '\n') {
            Make(Delimiter, p, c == kEnd ? p + 1 : p + 2);
            m_position = p + 2;
            m_atLineStart = false;
            m_state = 7;
            return true;
        }
        int wordEnd = p + 2;
        while (At(wordEnd) != kEnd && At(wordEnd) != ' ' && At(wordEnd) != '\n')
            ++wordEnd;
        const QStringView word = Word(p + 2, wordEnd);
        const int next = InGroup(kGroup2, word) ? 3
            : InGroup(kGroup3, word)            ? 8
            : InGroup(kGroup4, word)            ? 9
            : InGroup(kGroup5, word)            ? 10
                                                : 1;
        if (next != 1) {
            Make(Statement, p, wordEnd - 1);
            m_position = next == 3 ? SkipBlanks(wordEnd, m_length) : wordEnd;
            m_atLineStart = false;
            m_state = next;
            return true;
        }
    } else if (StartsWith(p, "//*")) {
        Make(Comment, p, end - 1);
        ConsumeLineEnd(p);
        return true;
    } else if (StartsWith(p, "//")) {
        const int name = NameFieldEnd(p + 2);
        Make(Label, p, name - 1);
        m_position = name;
        m_atLineStart = false;
        m_state = 2;
        return true;
    }
    Make(Plain, p, end - 1);
    ConsumeLineEnd(p);
    return true;
}

bool CHighlighterJcl::OperationField(int start)
{
    const int p = SkipBlanks(start, m_lineStart + 71);
    const int c = At(p);
    if (c == kEnd || c == '\n') {
        Make(Plain, start, p - 1);
        ConsumeLineEnd(p);
        m_state = 1;
        return true;
    }
    if (Column(p) >= 72) {
        Make(Plain, start, start);
        m_position = p;
        m_state = 7;
        return true;
    }
    const int wordEnd = WordEnd(p, false, false);
    const QStringView word = Word(p, wordEnd);
    Make(InGroup(kGroup1, word) ? Statement : Plain, p, wordEnd - 1);
    m_state = word == QLatin1String("IF")                                                                        ? 5
        : word == QLatin1String("AFTER") || word == QLatin1String("BEFORE") || word == QLatin1String("JOBGROUP") ? 11
                                                                                                                 : 3;
    m_position = InGroup(kStayAfter, word) ? wordEnd : SkipBlanks(wordEnd, m_length);
    if (word == QLatin1String("DD")) {
        const int first = SkipBlanks(wordEnd, m_length);
        const QStringView operand = Word(first, WordEnd(first, false, true));
        if (operand == QLatin1String("*") || operand == QLatin1String("DATA"))
            m_instream = true;
    }
    if (At(m_position) == '\n')
        ConsumeLineEnd(m_position);
    return true;
}

void CHighlighterJcl::ContinuationLabel(bool continuesWhenEmpty, int stayState)
{
    const int p = m_position;
    const int name = NameFieldEnd(p + 2);
    Make(Label, p, name - 1);
    m_atLineStart = false;
    m_state = name == p + 2 && continuesWhenEmpty ? stayState : 2;
    m_position = SkipBlanks(name, m_length);
    if (At(m_position) == '\n' || At(m_position) == kEnd) {
        ConsumeLineEnd(m_position);
        m_state = 1;
    }
}

void CHighlighterJcl::ContinuationLine(bool pending, bool continuesWhenEmpty, int stayState)
{
    if (StartsWith(m_position, "//*")) {
        WholeLine(Comment, stayState);
        m_continuation = pending;
    } else if (StartsWith(m_position, "//")) {
        ContinuationLabel(continuesWhenEmpty, stayState);
    } else {
        WholeLine(Plain, 1);
    }
}

void CHighlighterJcl::WholeLine(int tokenClass, int nextState)
{
    Make(tokenClass, m_position, LineEnd(m_position) - 1);
    ConsumeLineEnd(m_position);
    m_state = nextState;
}

void CHighlighterJcl::QuotedString(int first, int from, int closedState)
{
    for (int q = from;; ++q) {
        const int c = At(q);
        if (c == kEnd) {
            Make(String, first, m_length - 1);
            m_position = m_length;
            return;
        }
        if (c == '\n') {
            Make(String, first, q - 1);
            ConsumeLineEnd(q);
            m_state = 4;
            return;
        }
        if (c == '\'') {
            if (At(q + 1) == '\'') {
                ++q;
                continue;
            }
            Make(String, first, q);
            m_position = q + 1;
            m_state = closedState;
            return;
        }
    }
}

bool CHighlighterJcl::Operands(bool pending)
{
    const int p = m_position;
    if (m_instream && m_atLineStart && !pending) {
        m_state = 6;
        return false;
    }
    if (Column(p) >= 72) {
        WholeLine(Comment, 3);
        return true;
    }
    if (m_atLineStart) {
        if (StartsWith(p, "/*")) {
            Make(Plain, p, p);
            m_state = 1;
        } else {
            ContinuationLine(pending, pending, 3);
        }
        return true;
    }
    const int c = At(p);
    if (c == ' ' || c == '\n') {
        WholeLine(Comment, 3);
        m_continuation = pending;
    } else if (IsDelimiter(c)) {
        Make(Symbol, p, p);
        m_continuation = c == ',';
        m_position = p + 1;
    } else if (c == '\'') {
        QuotedString(p, p + 1, 3);
        // A string closed right at the line's end takes that end with it.
        if (m_state == 3 && At(m_position) == '\n')
            ConsumeLineEnd(m_position);
    } else {
        const int end = WordEnd(p, true, false);
        Make(Parameter, p, end - 1);
        m_position = end;
        if (m_instream && Word(p, end) == QLatin1String("DLM") && At(end) == '=') {
            const int value = At(end + 1) == '\'' ? end + 2 : end + 1;
            const int a = At(value);
            const int b = At(value + 1);
            if (a != kEnd && a != '\n' && b != kEnd && b != '\n') {
                m_end1[0] = m_end2[0] = QChar(char16_t(a));
                m_end1[1] = m_end2[1] = QChar(char16_t(b));
            }
        }
    }
    return true;
}

bool CHighlighterJcl::ContinuedString(bool pending)
{
    const int p = m_position;
    if (m_atLineStart) {
        if (StartsWith(p, "//*")) {
            WholeLine(Comment, 4);
            m_continuation = pending;
        } else if (StartsWith(p, "//")) {
            Make(Label, p, p + 1);
            m_position = p + 2;
            m_atLineStart = false;
        } else {
            WholeLine(Plain, 1);
        }
        return true;
    }
    // Its first character belongs to the string without being looked at: "//'" goes on with the string.
    QuotedString(p, p + 1, 3);
    return true;
}

bool CHighlighterJcl::Condition()
{
    if (m_atLineStart) {
        ContinuationLine(false, true, 5);
        return true;
    }
    return OperandInLine(false);
}

bool CHighlighterJcl::OperandInLine(bool groupOperands)
{
    const int q = SkipBlanks(m_position, m_length);
    const int c = At(q);
    if (c == '\n' || c == kEnd) {
        // In job-group operands the pending continuation stays pending for the next line.
        ConsumeLineEnd(q);
        return false;
    }
    if (IsDelimiter(c)) {
        Make(Symbol, q, q);
        if (groupOperands)
            m_continuation = c == '!' || c == '&' || c == ',' || c == '=';
        m_position = q + 1;
        return true;
    }
    const int end = WordEnd(q, true, false);
    const bool then = !groupOperands && Word(q, end) == QLatin1String("THEN");
    Make(then ? Statement : Parameter, q, end - 1);
    if (then)
        m_state = 3;
    m_position = end;
    return true;
}

bool CHighlighterJcl::InstreamData()
{
    const int p = m_position;
    const int end = LineEnd(p);
    const QChar first = m_text[p];
    const QChar second = p + 1 < m_length ? m_text[p + 1] : QChar();
    const bool ends =
        end - p >= 2 && ((first == m_end1[0] && second == m_end1[1]) || (first == m_end2[0] && second == m_end2[1]));
    if (!ends) {
        WholeLine(Instream, 6);
    } else if (first == QLatin1Char('/')) {
        Make(Plain, p, p);
        m_state = 1;
    } else {
        Make(Delimiter, p, p + 1);
        m_position = p + 2;
        m_atLineStart = false;
        m_state = 7;
    }
    return true;
}

bool CHighlighterJcl::MessageText()
{
    const int p = m_position;
    const int end = LineEnd(p);
    const int column72 = m_lineStart + 71;
    if (end > column72) {
        Make(Plain, p, column72 - 1);
        m_position = std::max(p, column72);
        m_state = 7;
    } else {
        WholeLine(Plain, 1);
    }
    return true;
}

bool CHighlighterJcl::RouteOperands()
{
    const int q = SkipBlanks(m_position, m_length);
    const int c = At(q);
    if (c == '\n' || c == kEnd) {
        Make(Plain, q, q - 1);
        ConsumeLineEnd(q);
        m_state = 1;
        return true;
    }
    // Beyond column 72 nothing is an operand any more.
    if (Column(q) > 72) {
        m_position = q;
        m_state = 7;
        return false;
    }
    if (IsDelimiter(c)) {
        Make(Symbol, q, q);
        m_position = q + 1;
        return true;
    }
    int end = q;
    while (At(end) != kEnd && At(end) != '\n' && !IsDelimiter(At(end)))
        ++end;
    const int column72 = m_lineStart + 71;
    if (end > column72) {
        Make(Parameter, q, column72 - 1);
        m_position = column72;
        m_state = 7;
    } else {
        Make(Parameter, q, end - 1);
        m_position = end;
    }
    return true;
}

bool CHighlighterJcl::OutputOperand(int start)
{
    const int p = SkipBlanks(start, m_lineStart + 71);
    const int c = At(p);
    if (c == '\n' || c == kEnd) {
        Make(Plain, start, p - 1);
        ConsumeLineEnd(p);
        m_state = 1;
    } else if (Column(p) >= 72) {
        Make(Plain, start, start);
        m_position = p;
        m_state = 7;
    } else {
        const int end = WordEnd(p, false, false);
        Make(Parameter, p, end - 1);
        m_position = end;
        m_state = 9;
    }
    return true;
}

bool CHighlighterJcl::GroupOperands(bool pending)
{
    if (!m_atLineStart)
        return OperandInLine(true);
    if (pending) {
        ContinuationLine(pending, true, 11);
    } else {
        Make(Plain, m_position, m_position);
        m_state = 1;
    }
    return true;
}
