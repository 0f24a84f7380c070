#include "foundation/simple_parser.h"

#include <climits>

CSimpleParser::CSimpleParser(const QString& text) : m_text(text.trimmed()), m_length(static_cast<int>(m_text.size()))
{
    auto value = ParseValue(0);
    if (value && GetToken().m_kind == CToken::End)
        m_root = std::move(value);
}

CSimpleParser::CToken CSimpleParser::GetToken()
{
    CToken token;
    while (m_position < m_length && m_text[m_position].isSpace())
        ++m_position;
    if (m_position >= m_length)
        return token;
    QChar c = m_text[m_position];
    auto single = [&](int kind) {
        token.m_kind = kind;
        token.m_text = QString(c);
        ++m_position;
        return token;
    };
    if (c == u'(')
        return single(CToken::Open);
    if (c == u')')
        return single(CToken::Close);
    if (c == u',')
        return single(CToken::Comma);
    if (c == u'"') {
        ++m_position;
        while (m_position < m_length) {
            QChar d = m_text[m_position++];
            if (d != u'"') {
                token.m_text += d;
            } else if (m_position < m_length && m_text[m_position] == u'"') {
                token.m_text += d;
                ++m_position;
            } else {
                token.m_kind = CToken::String;
                return token;
            }
        }
        token.m_kind = CToken::Unclosed;
        return token;
    }
    int start = m_position;
    while (m_position < m_length && m_text[m_position].isLetterOrNumber())
        ++m_position;
    token.m_text = m_text.mid(start, m_position - start);
    if (!token.m_text.isEmpty() && token.m_text[0].isDigit())
        token.m_kind = CToken::Integer;
    else if (token.m_text == u"NULL")
        token.m_kind = CToken::Null;
    else
        token.m_kind = CToken::Identifier;
    return token;
}

CSimpleParser::CToken CSimpleParser::PeekToken()
{
    int position = m_position;
    CToken token = GetToken();
    m_position = position;
    return token;
}

std::unique_ptr<CSimpleParser::CValue> CSimpleParser::ParseValue(int depth)
{
    CToken token = GetToken();
    switch (token.m_kind) {
    case CToken::Integer: {
        // Read as "%d" would: the leading decimal digits, here held at the 32-bit limit.
        long long value = 0;
        for (QChar c : token.m_text) {
            if (c < u'0' || c > u'9')
                break;
            value = std::min<long long>(INT_MAX, value * 10 + (c.unicode() - u'0'));
        }
        return std::make_unique<CValueInt>(static_cast<int>(value));
    }
    case CToken::String:
        return std::make_unique<CValueStr>(token.m_text);
    case CToken::Null:
        return std::make_unique<CValueNull>();
    case CToken::Identifier:
        if (token.m_text.isEmpty() || depth >= MaxDepth)
            return nullptr;
        return ParseFunction(token.m_text, depth + 1);
    default:
        return nullptr;
    }
}

std::unique_ptr<CSimpleParser::CValue> CSimpleParser::ParseFunction(const QString& name, int depth)
{
    if (GetToken().m_kind != CToken::Open)
        return nullptr;
    auto call = std::make_unique<CValueFnc>(name);
    // Commas are optional separators; one before ")" is accepted.
    while (PeekToken().m_kind != CToken::Close) {
        auto argument = ParseValue(depth);
        if (!argument)
            return nullptr;
        call->m_args.push_back(std::move(argument));
        if (PeekToken().m_kind == CToken::Comma)
            GetToken();
    }
    GetToken();
    return call;
}
