#include "browse/highlighter_cob.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The symbol characters "+*/=.,;()><:" by code.
constexpr auto kSymbols = [] {
    std::array<bool, 128> table {};
    for (const char c : std::string_view("+*/=.,;()><:"))
        table[size_t(c)] = true;
    return table;
}();
constexpr QLatin1StringView kDivisionWords[] = {QLatin1StringView("ID"), QLatin1StringView("IDENTIFICATION"),
    QLatin1StringView("ENVIRONMENT"), QLatin1StringView("DATA"), QLatin1StringView("PROCEDURE")};
constexpr QLatin1StringView kEndExec("END-EXEC");

bool IsQuote(int c) { return c == '"' || c == '\''; }

}  // namespace

CHighlighterCob::CHighlighterCob(const QString& text, const HighlightColourMap& colours)
    : CHighlighter(text), m_upper(text)
{
    m_colors.assign(11, 0);
    if (const auto found = colours.find(QStringLiteral("Cobol")); found != colours.end())
        LoadColors(found->second);
    // Character by character, so that every index keeps its place (ß stays ß).
    for (QChar& c : m_upper) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (u >= 128)
            c = c.toUpper();
    }
}

void CHighlighterCob::LoadColors(const HighlightClassColours& colours)
{
    SetColors(colours,
        {"Comment", "Control", "Keyword", "Ignored", "String", "Symbol", "Number", "Exec", "Instruction",
            "Identifier"});
}

void CHighlighterCob::Restart()
{
    CHighlighter::Restart();
    m_exec = false;
    m_lineStartFlag = true;
    m_divisionHead = false;
}

void CHighlighterCob::Tokenize()
{
    m_recognised = 0;
    while (const CTokCob* token = NextToken())
        FillClass(*token);
}

void CHighlighterCob::Make(int tokenClass, int first, int last)
{
    m_token.tokenClass = tokenClass;
    m_token.first = first;
    m_token.last = last;
    m_position = std::max(last + 1, first);
}

bool CHighlighterCob::IsSymbol(int c) const { return c > 0 && c < 128 && kSymbols[size_t(c)]; }

bool CHighlighterCob::EndsWord(int c) const { return c == kEnd || c == ' ' || c == '\n' || IsQuote(c) || IsSymbol(c); }

int CHighlighterCob::ProgramEnd(int from) const { return std::min(LineEnd(from), m_lineStart + 72); }

int CHighlighterCob::WordEnd(int from) const
{
    // No column limit: a word that runs past column 72 takes its characters from there too.
    while (!EndsWord(At(from)))
        ++from;
    return from;
}

const CHighlighterCob::CTokCob* CHighlighterCob::NextToken()
{
    for (;;) {
        int p = m_position;
        if (p >= m_length)
            return nullptr;
        if (At(p) == '\n') {
            m_position = m_lineStart = p + 1;
            m_lineStartFlag = true;
            continue;
        }
        if (p == m_lineStart) {
            while (At(p) == ' ')
                ++p;
            m_position = p;
            if (At(p) == '\n')
                continue;
            if (At(p) == kEnd)
                return nullptr;
            // Compiler options: a line whose text begins so, CBLTEST as well.
            const QStringView rest = QStringView(m_upper).mid(p);
            if (rest.startsWith(QLatin1String("CBL")) || rest.startsWith(QLatin1String("PROCESS"))) {
                Make(Instruction, p, ProgramEnd(p) - 1);
                return &m_token;
            }
        }
        Classify(p);
        return &m_token;
    }
}

void CHighlighterCob::Classify(int p)
{
    const int column = Column(p);
    const int c = At(p);
    const int u = m_upper[p].unicode();
    if (column <= 6) {
        Make(Ignored, p, std::min(m_lineStart + 5, LineEnd(p) - 1));
        return;
    }
    if (column >= 73) {
        Make(Ignored, p, LineEnd(p) - 1);
        return;
    }
    if (m_exec) {
        ExecBlock(p);
        m_lineStartFlag = false;
        return;
    }
    if (column == 7) {
        if (c == '*' || c == '/') {
            Make(Comment, p, ProgramEnd(p) - 1);
            m_lineStartFlag = false;
        } else {
            Make(Control, p, p);
        }
        return;
    }
    if (IsSymbol(c)) {
        Make(Symbol, p, p);
        m_lineStartFlag = false;
        return;
    }
    int open = -1;
    if (IsQuote(c))
        open = p;
    else if ((u == 'G' || u == 'N' || u == 'X' || u == 'Z') && IsQuote(At(p + 1)))
        open = p + 1;
    else if (u == 'N' && p + 1 < m_length && m_upper[p + 1] == QLatin1Char('X') && IsQuote(At(p + 2)))
        open = p + 2;
    const int end = ProgramEnd(p);
    if (open >= 0) {
        const int quote = At(open);
        int q = open + 1;
        while (q < end) {
            if (At(q) == quote) {
                if (q + 1 < end && At(q + 1) == quote) {
                    q += 2;
                    continue;
                }
                break;
            }
            ++q;
        }
        Make(String, p, std::min(q, end - 1));
        m_lineStartFlag = false;
        return;
    }
    if (c >= '0' && c <= '9') {
        int q = p;
        while (q < end && At(q) >= '0' && At(q) <= '9')
            ++q;
        Make(Number, p, q - 1);
        m_lineStartFlag = false;
        return;
    }
    if (c == ' ') {
        // A run of blanks takes the class of one blank each; one token is enough.
        int q = p + 1;
        while (q < end && At(q) == ' ')
            ++q;
        Make(Plain, p, q - 1);
        return;
    }
    if (QChar(char16_t(c)).isSpace() || !QChar(char16_t(c)).isPrint()) {
        Make(Plain, p, p);
        return;
    }
    const int wordEnd = WordEnd(p);
    const QStringView word = Word(p, wordEnd);
    if (m_lineStartFlag && (word == QLatin1String("CBL") || word == QLatin1String("PROCESS"))) {
        Make(Instruction, p, end - 1);
    } else if (IsKeyword(word)) {
        Make(Keyword, p, wordEnd - 1);
        if (m_divisionHead && word == QLatin1String("DIVISION")) {
            ++m_recognised;
            ++m_counted;
        }
        m_divisionHead = std::any_of(std::begin(kDivisionWords), std::end(kDivisionWords),
            [word](QLatin1StringView head) { return word == head; });
    } else if (word == QLatin1String("EXEC")) {
        Make(Exec, p, wordEnd - 1);
        m_exec = true;
    } else {
        Make(Identifier, p, wordEnd - 1);
    }
    m_lineStartFlag = false;
}

bool CHighlighterCob::ExecBlock(int p)
{
    const int end = ProgramEnd(p);
    // END-EXEC ends the block only from column 65 or before, and only as a whole word.
    const int lastStart = std::min(end, m_lineStart + 65);
    for (int q = p; q < lastStart; ++q) {
        if (QStringView(m_upper).mid(q, kEndExec.size()) != kEndExec)
            continue;
        const int after = At(q + int(kEndExec.size()));
        if (Column(q) == 65 || EndsWord(after)) {
            Make(Exec, p, q + int(kEndExec.size()) - 1);
            m_exec = false;
            return true;
        }
    }
    Make(Exec, p, end - 1);
    return false;
}
