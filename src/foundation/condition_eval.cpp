#include "foundation/condition.h"

#include <algorithm>

namespace {

using Operand = CLogExpr::Operand;

Operand classify(const QString& text)
{
    Operand operand;
    // A name starts with a letter: neither a number nor a quoted string, and no need to look for one.
    if (!text.isEmpty() && text.front().isLetter()) {
        operand.value = text;
        return operand;
    }
    if (text.size() >= 2 && (text.front() == u'\'' || text.front() == u'"') && text.back() == text.front()) {
        operand.kind = Operand::String;
        operand.value = text.mid(1, text.size() - 2);
    } else if (CLogExpr::IsNumber(text, &operand.number)) {
        operand.kind = Operand::Number;
        operand.value = text.trimmed();
    } else {
        operand.value = text;
    }
    return operand;
}

enum Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

Op operator_of(const QString& op)
{
    if (op == u"=")
        return Equal;
    if (op == u"!=" || op == u"<>")
        return NotEqual;
    if (op == u"<")
        return Less;
    if (op == u"<=")
        return LessOrEqual;
    if (op == u">")
        return Greater;
    return GreaterOrEqual;
}

template <class T> bool compare_ordered(int op, const T& a, const T& b)
{
    switch (op) {
    case Equal:
        return a == b;
    case NotEqual:
        return !(a == b);
    case Less:
        return a < b;
    case LessOrEqual:
        return !(b < a);
    case Greater:
        return b < a;
    default:
        return !(a < b);
    }
}

}  // namespace

bool CLogExpr::Evaluate() { return Evaluate(m_tree.get(), m_result); }

bool CLogExpr::Evaluate(const CNode* node, int& result)
{
    if (!node) {
        m_error = QStringLiteral("the expression is not compiled");
        return false;
    }
    if (node->m_kind == CNode::Comparison) {
        int value = 0;
        if (!Compare(*static_cast<const CNodeVal*>(node), value))
            return false;
        result = node->m_negated ? !value : value;
        return true;
    }
    if (node->m_kind != CNode::And && node->m_kind != CNode::Or) {
        m_error = QStringLiteral("internal error - invalid tree");
        return false;
    }
    // Left to right; the first false child decides an and, the first true one an or.
    const bool decisive = node->m_kind == CNode::Or;
    int value = decisive ? 0 : 1;
    for (const auto& child : static_cast<const CNodeLog*>(node)->m_children) {
        int childValue = 0;
        if (!Evaluate(child.get(), childValue))
            return false;
        if (static_cast<bool>(childValue) == decisive) {
            value = decisive ? 1 : 0;
            break;
        }
    }
    result = node->m_negated ? !value : value;
    return true;
}

bool CLogExpr::Compare(const CNodeVal& node, int& result)
{
    if (!node.m_read) {
        node.m_sides[0] = classify(node.m_left);
        node.m_sides[1] = classify(node.m_right);
        node.m_op = operator_of(node.m_operator);
        node.m_read = true;
    }
    Operand looked[2];
    const Operand* sides[2] = {&node.m_sides[0], &node.m_sides[1]};
    for (int at = 0; at < 2; ++at) {
        const Operand& side = *sides[at];
        if (side.kind != Operand::Field)
            continue;
        sides[at] = &looked[at];
        looked[at].lookedUp = true;
        int64_t whole = 0;
        if (m_numberFunction && !m_compareFunction && m_numberFunction(side.value, m_context, whole)) {
            // Saturated as the number rule reads the value's digits.
            looked[at].number = int32_t(std::clamp<int64_t>(whole, -INT32_MAX, INT32_MAX));
            looked[at].kind = Operand::Number;
            continue;
        }
        if (!m_valueFunction) {
            m_error = QStringLiteral("no evaluation function is specified");
            return false;
        }
        QString value;
        if (!m_valueFunction(side.value, m_context, value)) {
            m_error = QStringLiteral("unknown value of: ") + Shown(side.value);
            return false;
        }
        looked[at] = classify(value);
        if (looked[at].kind == Operand::Field) {
            m_error = QStringLiteral("the evaluated value of ") + Shown(side.value) +
                QStringLiteral(" is neither a string nor a number");
            return false;
        }
        looked[at].lookedUp = true;
    }
    const Operand& left = *sides[0];
    const Operand& right = *sides[1];
    const QString& op = node.m_operator;
    if (m_compareFunction) {
        if (!m_compareFunction(left.value, right.value, left.lookedUp, right.lookedUp, op, m_context, result)) {
            m_error =
                QStringLiteral("Failed to compare: %1 %2 %3").arg(Shown(node.m_left), Shown(op), Shown(node.m_right));
            return false;
        }
        return true;
    }
    if (left.kind == Operand::Number && right.kind == Operand::Number) {
        result = compare_ordered(node.m_op, left.number, right.number);
        return true;
    }
    if (left.kind != right.kind) {
        m_error =
            QStringLiteral("Incompatible types: %1 %2 %3").arg(Shown(node.m_left), Shown(op), Shown(node.m_right));
        return false;
    }
    const bool equality = node.m_op == Equal || node.m_op == NotEqual;
    if (equality && left.lookedUp != right.lookedUp) {
        // The literal side is a pattern for the looked-up value.
        bool match = left.lookedUp ? MatchWildcard(right.value, left.value) : MatchWildcard(left.value, right.value);
        result = node.m_op == Equal ? match : !match;
        return true;
    }
    result = compare_ordered(node.m_op, left.value, right.value);
    return true;
}
