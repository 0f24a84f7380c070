#include "foundation/condition.h"

#include "foundation/wildcard.h"

namespace {

bool is_space(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }

bool ends_identifier(QChar c)
{
    return is_space(c) || c == u'=' || c == u'<' || c == u'>' || c == u'!' || c == u'(' || c == u')' || c == u'&' ||
        c == u'|';
}

}  // namespace

CLogExpr::CLogExpr(const CLogExpr& other)
    : m_valueFunction(other.m_valueFunction),
      m_numberFunction(other.m_numberFunction),
      m_compareFunction(other.m_compareFunction),
      m_text(other.m_text),
      m_context(other.m_context),
      m_result(other.m_result),
      m_tree(other.m_tree ? other.m_tree->Clone() : nullptr),
      m_compiled(other.m_compiled)
{
}

CLogExpr& CLogExpr::operator=(const CLogExpr& other)
{
    if (this != &other) {
        m_tree = other.m_tree ? other.m_tree->Clone() : nullptr;
        m_valueFunction = other.m_valueFunction;
        m_numberFunction = other.m_numberFunction;
        m_compareFunction = other.m_compareFunction;
        m_text = other.m_text;
        m_context = other.m_context;
        m_result = other.m_result;
        m_compiled = other.m_compiled;
    }
    return *this;
}

QString CLogExpr::CNodeLog::ToText() const
{
    QString text = m_negated ? QStringLiteral(" not (") : QStringLiteral("(");
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (i)
            text += m_kind == And ? QStringLiteral(" and ") : QStringLiteral(" or ");
        text += m_children[i]->ToText();
    }
    return text + u')';
}

std::unique_ptr<CLogExpr::CNode> CLogExpr::CNodeLog::Clone() const
{
    auto copy = std::make_unique<CNodeLog>(m_kind);
    copy->m_negated = m_negated;
    for (const auto& child : m_children)
        copy->m_children.push_back(child->Clone());
    return copy;
}

QString CLogExpr::CNodeVal::ToText() const
{
    return (m_negated ? QStringLiteral(" not ") : QString()) + m_left + m_operator + m_right;
}

CLogExpr::Token CLogExpr::GetToken()
{
    const qsizetype length = m_text.size();
    while (m_position < length && is_space(m_text[m_position]))
        ++m_position;
    if (m_position >= length)
        return {TEnd, {}};
    QChar c = m_text[m_position];
    auto next_is = [&](QChar d) { return m_position + 1 < length && m_text[m_position + 1] == d; };
    auto take = [&](int kind, int width) {
        Token token {kind, m_text.mid(m_position, width)};
        m_position += width;
        return token;
    };
    switch (c.unicode()) {
    case u'!':
        return next_is(u'=') ? take(TOperator, 2) : take(TNot, 1);
    case u'&':
        return take(TAnd, 1);
    case u'|':
        return take(TOr, 1);
    case u'(':
        return take(TOpen, 1);
    case u')':
        return take(TClose, 1);
    case u'=':
        return take(TOperator, 1);
    case u'<':
        return next_is(u'=') || next_is(u'>') ? take(TOperator, 2) : take(TOperator, 1);
    case u'>':
        return next_is(u'=') ? take(TOperator, 2) : take(TOperator, 1);
    case u'"':
    case u'\'': {
        QString text(c);
        for (qsizetype i = m_position + 1; i < length; ++i) {
            if (m_text[i] != c) {
                text += m_text[i];
                continue;
            }
            if (i + 1 < length && m_text[i + 1] == c) {
                text += c;
                ++i;
                continue;
            }
            m_position = static_cast<int>(i + 1);
            return {TString, text + c};
        }
        m_error = QStringLiteral("end of string expected but not found");
        m_position = static_cast<int>(length + 1);
        return {TUnclosed, {}};
    }
    default:
        break;
    }
    qsizetype start = m_position;
    while (m_position < length && !ends_identifier(m_text[m_position]))
        ++m_position;
    QString word = m_text.mid(start, m_position - start);
    if (word.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
        return {TAnd, word};
    if (word.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
        return {TOr, word};
    if (word.compare(QLatin1String("not"), Qt::CaseInsensitive) == 0)
        return {TNot, word};
    return {TIdent, word};
}

CLogExpr::Token CLogExpr::PeekToken()
{
    int position = m_position;
    QString error = m_error;
    Token token = GetToken();
    m_position = position;
    m_error = error;
    return token;
}

std::unique_ptr<CLogExpr::CNode> CLogExpr::ParsePrimary(int depth)
{
    Token token = GetToken();
    bool negated = false;
    if (token.kind == TNot) {
        if (PeekToken().kind == TNot) {
            m_error = QStringLiteral("invalid expression");
            return nullptr;
        }
        negated = true;
        token = GetToken();
    }
    std::unique_ptr<CNode> node;
    if (token.kind == TOpen) {
        if (depth >= MaxDepth) {
            m_error = QStringLiteral("parentheses nested deeper than %1 levels").arg(MaxDepth);
            return nullptr;
        }
        node = ParseJunction(depth + 1, true);
        if (!node)
            return nullptr;
        if (GetToken().kind != TClose) {
            m_error = QStringLiteral("missing )");
            return nullptr;
        }
    } else if (token.kind == TIdent || token.kind == TString) {
        auto value = std::make_unique<CNodeVal>();
        value->m_leftKind = token.kind;
        value->m_left = token.text;
        Token op = GetToken();
        if (op.kind != TOperator) {
            m_error = QStringLiteral("an operator is expected after %1").arg(Shown(token.text));
            return nullptr;
        }
        Token right = GetToken();
        if (right.kind != TIdent && right.kind != TString) {
            m_error = (token.kind == TIdent ? QStringLiteral("a string or an identifier is expected after %1%2")
                                            : QStringLiteral("an identifier or a string is expected after %1%2"))
                          .arg(Shown(token.text), Shown(op.text));
            return nullptr;
        }
        value->m_operator = op.text;
        value->m_rightKind = right.kind;
        value->m_right = right.text;
        node = std::move(value);
    } else {
        m_error = QStringLiteral("invalid expression");
        return nullptr;
    }
    if (negated)
        node->m_negated ^= 1;
    return node;
}

// Operands of `or` are conjunctions, operands of `and` primaries; a chain of one junction is one node.
std::unique_ptr<CLogExpr::CNode> CLogExpr::ParseJunction(int depth, bool disjunction)
{
    const int junction = disjunction ? TOr : TAnd;
    auto operand = [&] { return disjunction ? ParseJunction(depth, false) : ParsePrimary(depth); };
    auto first = operand();
    if (!first || PeekToken().kind != junction)
        return first;
    auto node = std::make_unique<CNodeLog>(disjunction ? CNode::Or : CNode::And);
    node->m_children.push_back(std::move(first));
    while (PeekToken().kind == junction) {
        GetToken();
        auto next = operand();
        if (!next)
            return nullptr;
        node->m_children.push_back(std::move(next));
    }
    return node;
}

bool CLogExpr::CheckIdentifiers(const CNode* node, const std::set<QString>& names) const
{
    if (node->m_kind != CNode::Comparison) {
        for (const auto& child : static_cast<const CNodeLog*>(node)->m_children)
            if (!CheckIdentifiers(child.get(), names))
                return false;
        return true;
    }
    const auto* value = static_cast<const CNodeVal*>(node);
    auto known = [&](int kind, const QString& text) {
        return kind != TIdent || IsNumber(text) || names.count(text) > 0;
    };
    return known(value->m_leftKind, value->m_left) && known(value->m_rightKind, value->m_right);
}

bool CLogExpr::Parse(const QString& text, const std::set<QString>* knownNames)
{
    m_text = text;
    m_valueFunction = nullptr;
    m_numberFunction = nullptr;
    m_compareFunction = nullptr;
    m_result = 0;
    m_position = 0;
    m_lastIndex = static_cast<int>(text.size()) - 1;
    m_tree.reset();
    m_error.clear();
    m_compiled = 0;
    if (text.isEmpty()) {
        m_error = QStringLiteral("no expression is specified");
        return false;
    }
    auto tree = ParseJunction(0, true);
    if (!tree)
        return false;
    // The condition must end the text; anything after it, trailing blanks included, is refused.
    if (m_position <= m_lastIndex) {
        m_error = QStringLiteral("invalid expression");
        return false;
    }
    m_tree = std::move(tree);
    if (knownNames && !CheckIdentifiers(m_tree.get(), *knownNames))
        return false;
    m_compiled = 1;
    return true;
}

bool CLogExpr::IsNumber(const QString& text, int32_t* value)
{
    // Const: reading a shared copy by index must not copy it, as conditions run once per row.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (trimmed[0] == u'-' || trimmed[0] == u'+') {
        negative = trimmed[0] == u'-';
        ++i;
    }
    // The magnitude saturates at INT32_MAX before the sign is applied, so "-2147483648" gives -2147483647.
    int32_t number = 0;
    for (; i < trimmed.size(); ++i) {
        QChar c = trimmed[i];
        if (c < u'0' || c > u'9')
            return false;
        int digit = c.unicode() - u'0';
        number = number > (INT32_MAX - digit) / 10 ? INT32_MAX : number * 10 + digit;
    }
    if (value)
        *value = negative ? -number : number;
    return true;
}

bool CLogExpr::MatchWildcard(const QString& pattern, const QString& value)
{
    return CQoTools::GlobMatch(pattern, value, u'*', u'?', CQoTools::GlobCase::Ascii);
}
