#include "foundation/condition.h"
#include "foundation/wildcard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Row = std::map<QString, QString>;

int row_value(const QString& name, void* context, QString& value)
{
    auto* row = static_cast<Row*>(context);
    auto it = row->find(name);
    if (it == row->end())
        return 0;
    value = it->second;
    return 1;
}

// Evaluates text against row: 1 or 0, or -1 with the error text in *error.
int evaluate(const QString& text, Row row = {}, QString* error = nullptr)
{
    CLogExpr expr;
    if (!expr.Parse(text)) {
        if (error)
            *error = expr.m_error;
        return -2;
    }
    expr.m_valueFunction = row_value;
    expr.m_context = &row;
    if (!expr.Evaluate(expr.m_tree.get(), expr.m_result)) {
        if (error)
            *error = expr.m_error;
        return -1;
    }
    return expr.m_result;
}

TEST(CLogExpr, PrecedenceNegationAndShortCircuit)
{
    const Row row = {{"a", "1"}, {"b", "0"}, {"c", "3"}};
    const std::pair<const char*, int> cases[] = {
        {"a=1 and b=2 or c=3", 1},
        {"a=2 or b=0 and c=3", 1},
        {"a=1 and (b=2 or c=4)", 0},
        {"not a=1 or b=0", 1},
        {"not a=1 and b=0", 0},
        {"not (not a=1)", 1},
        {"a=1 AND b=0 Or c=9", 1},
        {"!a=2 & b=0 | x=1", 1},
        {"a=1 or zz=1", 1},
        {"-12 < 3", 1},
        {"- = 0", 1},
        // Numbers are 32-bit: beyond the limits they saturate, on either side of the sign.
        {"3000000000 = 4000000000", 1},
        {"99999999999999999999 > 2147483646", 1},
        {"2147483647 = 2147483648", 1},
        {"-99999999999 = -2147483647", 1},
        {"a <> 1", 0},
        {"c >= 3 and c <= 3", 1},
    };
    for (const auto& [text, expected] : cases) {
        QString error;
        EXPECT_EQ(evaluate(QString::fromLatin1(text), row, &error), expected) << text << " " << error.toStdString();
    }
}

TEST(CLogExpr, StringsPatternsAndTypes)
{
    const Row row = {{"NAME", "'abcd'"}, {"RC", "0012"}, {"S", "'abc'"}, {"BAD", "word"}, {"Q", "'a*b'"},
        {"U", QString::fromUtf8("'m\u00fcller'")}};
    const std::pair<const char*, int> cases[] = {
        {"NAME = 'AB*'", 1},
        {"'AB*' = NAME", 1},
        {"'AB*' = 'ABCD'", 0},
        {"NAME != 'x?cd'", 1},
        {"NAME <> 'A?CD'", 0},
        {"S < 'B'", 0},
        {"RC > 4", 1},
        {"'it''s' = \"it's\"", 1},
        {"Q = 'a\\*b'", 1},
        {"NAME = 'a\\*b'", 0},
        {"NAME = NAME", 1},
        // Only a-z and A-Z are one letter in two cases.
        {"U = 'M\u00dcLLER'", 0},
        {"U = 'M\u00fcLLER'", 1},
        {"U != 'M\u00dc*'", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(evaluate(QString::fromUtf8(text), row), expected) << text;

    const std::pair<const char*, const char*> failures[] = {
        {"RC > '4'", "Incompatible types: RC > '4'"},
        {"BAD = 1", "the evaluated value of BAD is neither a string nor a number"},
        {"X = 1", "unknown value of: X"},
    };
    for (const auto& [text, message] : failures) {
        QString error;
        EXPECT_EQ(evaluate(QString::fromLatin1(text), row, &error), -1) << text;
        EXPECT_EQ(error.toStdString(), message);
    }
    CLogExpr expr;
    ASSERT_TRUE(expr.Parse("a=1"));
    EXPECT_FALSE(expr.Evaluate(expr.m_tree.get(), expr.m_result));
    EXPECT_EQ(expr.m_error, "no evaluation function is specified");
}

TEST(CLogExpr, ParseErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "no expression is specified"},
        {"not not a=1", "invalid expression"},
        {"a=1 ", "invalid expression"},
        {"a == 1", "a string or an identifier is expected after a="},
        {"a=>1", "a string or an identifier is expected after a="},
        {"a='abc", "a string or an identifier is expected after a="},
        {"'x' 1", "an operator is expected after 'x'"},
        {"'x'=", "an identifier or a string is expected after 'x'="},
        {"(a=1", "missing )"},
        {"a", "an operator is expected after a"},
        {"a=1 and", "invalid expression"},
        {"a=1 b=2", "invalid expression"},
        {")", "invalid expression"},
    };
    for (const auto& [text, message] : cases) {
        CLogExpr expr;
        EXPECT_FALSE(expr.Parse(QString::fromLatin1(text))) << text;
        EXPECT_EQ(expr.m_error.toStdString(), message) << text;
        EXPECT_FALSE(expr.m_compiled);
    }
    CLogExpr expr;
    EXPECT_TRUE(expr.Parse(" a=1"));
    EXPECT_TRUE(expr.Parse("andx=1"));

    std::set<QString> names = {"A"};
    EXPECT_TRUE(expr.Parse("A = 5 and A < 'x'", &names));
    EXPECT_FALSE(expr.Parse("A = B", &names));
    EXPECT_TRUE(expr.m_error.isEmpty());
    EXPECT_TRUE(expr.m_tree);

    QString deep = QString(400, u'(') + "a=1" + QString(400, u')');
    EXPECT_TRUE(expr.Parse(deep));
    EXPECT_FALSE(expr.Parse(QString(600, u'(') + "a=1" + QString(600, u')')));
    EXPECT_NE(expr.m_error.indexOf("deeper"), -1);
}

TEST(CLogExpr, CopiesAndComparisonFunction)
{
    CLogExpr expr;
    ASSERT_TRUE(expr.Parse("not 'X' = 'y'"));
    CLogExpr copy = expr;
    auto heap = expr.Clone();
    expr.Parse("broken (");
    copy.m_compareFunction = [](const QString& l, const QString& r, int ll, int rl, const QString& op, void*,
                                 int& res) {
        res = l == "X" && r == "y" && !ll && !rl && op == "=";
        return 1;
    };
    EXPECT_TRUE(copy.Evaluate(copy.m_tree.get(), copy.m_result));
    EXPECT_EQ(copy.m_result, 0);
    copy.m_compareFunction = [](const QString&, const QString&, int, int, const QString&, void*, int&) { return 0; };
    EXPECT_FALSE(copy.Evaluate(copy.m_tree.get(), copy.m_result));
    EXPECT_EQ(copy.m_error.toStdString(), "Failed to compare: 'X' = 'y'");
    EXPECT_EQ(heap->GetExpression(), "not 'X' = 'y'");
    EXPECT_TRUE(heap->m_compiled);
}

// A value function may give whole numbers as numbers; a compiled condition evaluated row after row must read
// each row's values and come out as with their literal forms.
TEST(CLogExpr, NumbersGivenAsNumbersAndRowAfterRow)
{
    struct Context {
        Row row;
        int numbers = 0;
    };
    CLogExpr expr;
    ASSERT_TRUE(expr.Parse("not N > 3599 and S = 'ab*' or N = -7"));
    expr.m_valueFunction = [](const QString& name, void* context, QString& value) {
        return row_value(name, &static_cast<Context*>(context)->row, value);
    };
    const CLogExpr::NumberFunction asNumber = [](const QString& name, void* context, int64_t& number) {
        auto* given = static_cast<Context*>(context);
        const auto found = given->row.find(name);
        bool ok = false;
        number = found == given->row.end() ? 0 : found->second.toLongLong(&ok);
        if (!ok)
            return 0;
        ++given->numbers;
        return 1;
    };
    const struct {
        const char* n;
        const char* s;
        int result;
    } rows[] = {{"3599", "'abc'", 1}, {"3600", "'abc'", 0}, {"-0007", "'x'", 1}, {"12", "'x'", 0}, {"12", "7", -1}};
    for (const bool numbers : {true, false}) {
        for (const auto& r : rows) {
            Context context {{{"N", r.n}, {"S", r.s}}};
            expr.m_context = &context;
            expr.m_numberFunction = numbers ? asNumber : nullptr;
            const bool ok = expr.Evaluate();
            EXPECT_EQ(ok ? expr.m_result : -1, r.result) << r.n << " " << r.s << " " << numbers;
            EXPECT_EQ(context.numbers > 0, numbers) << r.n;
        }
        CLogExpr copy = expr;
        EXPECT_EQ(copy.m_numberFunction, expr.m_numberFunction);
    }
    // A 64-bit value saturates as its digits would.
    CLogExpr wide;
    ASSERT_TRUE(wide.Parse("N = 2147483647 and M = -2147483647"));
    wide.m_valueFunction = expr.m_valueFunction;
    for (const bool numbers : {true, false}) {
        Context context {{{"N", "5000000000"}, {"M", "-5000000000"}}};
        wide.m_context = &context;
        wide.m_numberFunction = numbers ? asNumber : nullptr;
        ASSERT_TRUE(wide.Evaluate()) << wide.m_error.toStdString();
        EXPECT_EQ(wide.m_result, 1) << numbers;
    }
    // A comparison function compares texts: the number function is not asked.
    Context context {{{"N", "5"}, {"S", "'ab'"}}};
    CLogExpr compared;
    ASSERT_TRUE(compared.Parse("N = 5"));
    compared.m_valueFunction = expr.m_valueFunction;
    compared.m_numberFunction = [](const QString&, void*, int64_t&) { return 1; };
    compared.m_compareFunction = [](const QString& l, const QString& r, int ll, int rl, const QString&, void*,
                                     int& res) {
        res = l == "5" && r == "5" && ll && !rl;
        return 1;
    };
    compared.m_context = &context;
    ASSERT_TRUE(compared.Evaluate());
    EXPECT_EQ(compared.m_result, 1);
    EXPECT_TRUE(compared.Parse("N = 5"));
    EXPECT_EQ(compared.m_numberFunction, nullptr);
}

TEST(GlobMatch, StarQuestionAndEscapes)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a\\*b", "a*b", true},
        {"a\\*b", "A*B", true},
        {"a\\*b", "axb", false},
        {"?", "", false},
        {"*", "", true},
        {"A*C", "abc", true},
        {"A*C", "ac", true},
        {"A*C", "abd", false},
        {"*C", "xyzc", true},
        {"A?C", "ac", false},
        {"a\\", "a\\", true},
        {"*a*b", "xaxxb", true},
        {"*ab", "aab", true},
    };
    for (const auto& [pattern, text, expected] : cases)
        EXPECT_EQ(CQoTools::GlobMatch(QString::fromLatin1(pattern), QString::fromLatin1(text)), expected)
            << pattern << " " << text;
}

}  // namespace
