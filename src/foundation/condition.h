#pragma once
// The condition language of display definitions, net and bar formats and script `if`: comparisons of field
// names, quoted strings and whole numbers, joined by and, or, not and parentheses. Compiled once by Parse
// and evaluated per row against values that the caller's function supplies. Parsers of outside text never
// throw: a false return and the error text. A chain of one junction is one node with many children, and
// parentheses nest at most MaxDepth deep, so neither parsing nor evaluation recurses without bound.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CLogExpr {
public:
    // (name as written, context, out value in the language's literal form) -> nonzero when the name is known.
    using ValueFunction = int (*)(const QString& name, void* context, QString& value);
    // (left, right without quotes, left looked up, right looked up, operator, context, out result) -> nonzero
    // on success.
    using CompareFunction = int (*)(const QString& left, const QString& right, int leftLooked, int rightLooked,
        const QString& op, void* context, int& result);
    // Optional, asked before the value function when there is no compare function: nonzero with the name's
    // value when it is a whole number; zero to ask the value function. The value is saturated at the 32-bit
    // limits as its literal form would be.
    using NumberFunction = int (*)(const QString& name, void* context, int64_t& number);
    static constexpr int MaxDepth = 500;

    enum TokenKind { TAnd = 1, TOr, TNot, TOpen, TClose, TIdent, TString, TOperator, TUnclosed, TEnd };

    class CNode {
    public:
        enum Kind { And = 1, Or = 2, Comparison = 8 };
        CNode(int kind) : m_kind(kind) { }
        virtual ~CNode() = default;
        virtual QString ToText() const = 0;
        virtual std::unique_ptr<CNode> Clone() const = 0;
        int m_kind;
        int m_negated = 0;
    };
    class CNodeLog : public CNode {
    public:
        using CNode::CNode;
        QString ToText() const override;
        std::unique_ptr<CNode> Clone() const override;
        std::vector<std::unique_ptr<CNode>> m_children;
    };
    // A side of a comparison as it is compared: a string without its quotes, a whole number, or a name.
    struct Operand {
        enum Kind { String, Number, Field } kind = Field;
        QString value;
        int32_t number = 0;
        bool lookedUp = false;
    };
    class CNodeVal : public CNode {
    public:
        CNodeVal() : CNode(Comparison) { }
        QString ToText() const override;
        std::unique_ptr<CNode> Clone() const override { return std::make_unique<CNodeVal>(*this); }
        int m_leftKind = TIdent;
        QString m_left;
        int m_rightKind = TIdent;
        QString m_right;
        QString m_operator;
        // The sides and the operator as read at the first evaluation: a million rows read them once.
        mutable bool m_read = false;
        mutable Operand m_sides[2];
        mutable int m_op = 0;
    };

    CLogExpr() = default;
    virtual ~CLogExpr() = default;
    CLogExpr(const CLogExpr& other);
    CLogExpr& operator=(const CLogExpr& other);
    std::unique_ptr<CLogExpr> Clone() const { return std::make_unique<CLogExpr>(*this); }

    // Compiles text; with known names, every field name must be one of them (exact case).
    bool Parse(const QString& text, const std::set<QString>* knownNames = nullptr);
    QString GetExpression() const { return m_text; }
    bool Evaluate(const CNode* node, int& result);
    // Evaluates the compiled tree into m_result; a shorthand of Evaluate(m_tree.get(), m_result).
    bool Evaluate();
    // Sign, then digits only, read as a 32-bit signed integer that saturates at its limits. A sign alone is 0.
    static bool IsNumber(const QString& text, int32_t* value = nullptr);
    static bool MatchWildcard(const QString& pattern, const QString& value);

    ValueFunction m_valueFunction = nullptr;
    NumberFunction m_numberFunction = nullptr;
    CompareFunction m_compareFunction = nullptr;
    // How an error shows a piece of the expression's text (a name, a string, an operator); as it stands when
    // unset. Not copied with the expression.
    std::function<QString(const QString&)> m_shown;
    QString m_text;
    void* m_context = nullptr;
    int m_result = 0;
    QString m_error;
    std::unique_ptr<CNode> m_tree;
    int m_position = 0;
    int m_lastIndex = -1;
    int m_compiled = 0;

private:
    struct Token {
        int kind = TEnd;
        QString text;
    };
    Token GetToken();
    Token PeekToken();
    std::unique_ptr<CNode> ParseJunction(int depth, bool disjunction);
    std::unique_ptr<CNode> ParsePrimary(int depth);
    bool CheckIdentifiers(const CNode* node, const std::set<QString>& names) const;
    bool Compare(const CNodeVal& node, int& result);
    QString Shown(const QString& piece) const { return m_shown ? m_shown(piece) : piece; }
};
