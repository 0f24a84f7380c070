#include "foundation/node_layout.h"
#include "foundation/simple_parser.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<QStringList>;

TEST(CNodeLayout, ParsesRowsAndCells)
{
    const std::pair<const char*, Rows> cases[] = {
        {"[[$A]]", {{"A"}}},
        {"[[$A--$B]]", {{"A"}, {"B"}}},
        {"[[$A//$B]]", {{"A", "B"}}},
        {" [[$A - ( $B / $C )]] ", {{"A"}, {"B", "C"}}},
        {"[[($A--$B)//$C]]", {{"A", "B", "C"}}},
        {"[[($A)]]", {{"A"}}},
        {"[[$JOBNAME--($CLIENT//$AGENT)]]", {{"JOBNAME"}, {"CLIENT", "AGENT"}}},
    };
    for (const auto& [text, rows] : cases) {
        CNodeLayout layout;
        EXPECT_TRUE(layout.Parse(QString::fromLatin1(text))) << text;
        EXPECT_EQ(layout.m_rows, rows) << text;
        EXPECT_EQ(layout.GetText(), QString::fromLatin1(text));
    }
    for (const char* bad : {"[[$A--$B//$C]]", "[[A]]", "[[$]]", "[[]]", "$A", "[[$A $B]]", "[[($A]]", "[[$A)]]"}) {
        CNodeLayout layout;
        layout.m_rows = {{"X"}};
        EXPECT_FALSE(layout.Parse(QString::fromLatin1(bad))) << bad;
        EXPECT_TRUE(layout.m_rows.empty());
        EXPECT_TRUE(layout.GetText().isEmpty());
    }
    CNodeLayout layout;
    std::set<QString> known = {"A", "B"};
    EXPECT_TRUE(layout.Parse("[[$A--$B]]", &known));
    EXPECT_FALSE(layout.Parse("[[$A--$C]]", &known));
    EXPECT_FALSE(layout.Parse("[[" + QString(600, u'(') + "$A" + QString(600, u')') + "]]"));
    EXPECT_TRUE(layout.Parse("[[" + QString(300, u'(') + "$A" + QString(300, u')') + "]]"));
}

TEST(CNodeLayout, RebuildsAndRemoves)
{
    CNodeLayout layout;
    layout.m_rows = {{"A"}, {"B", "C"}};
    layout.BuildText();
    EXPECT_EQ(layout.GetText(), "[[$A--($B//$C)]]");
    EXPECT_EQ(layout.GetFieldNames(), std::set<QString>({"A", "B", "C"}));
    layout.RemoveField("B");
    EXPECT_EQ(layout.m_rows, Rows({{"A"}, {"C"}}));
    EXPECT_EQ(layout.GetText(), "[[$A--$C]]");
    layout.m_rows = {{"A", "B"}};
    layout.BuildText();
    EXPECT_EQ(layout.GetText(), "[[($A//$B)]]");
    ASSERT_TRUE(layout.Parse("[[ $A - $B - $A ]]"));
    layout.RemoveField("X");
    EXPECT_EQ(layout.GetText(), "[[$A--$B--$A]]");
    layout.RemoveField("A");
    layout.RemoveField("B");
    EXPECT_TRUE(layout.m_rows.empty());
    EXPECT_TRUE(layout.GetText().isEmpty());
}

// The value tree as text: 1, "s", NULL, F(args).
QString show(const CSimpleParser::CValue* value)
{
    if (!value)
        return "invalid";
    switch (value->m_kind) {
    case CSimpleParser::CValue::Int:
        return QString::number(static_cast<const CSimpleParser::CValueInt*>(value)->m_value);
    case CSimpleParser::CValue::Str:
        return '"' + static_cast<const CSimpleParser::CValueStr*>(value)->m_value + '"';
    case CSimpleParser::CValue::Null:
        return "NULL";
    default: {
        const auto* call = static_cast<const CSimpleParser::CValueFnc*>(value);
        QStringList args;
        for (const auto& arg : call->m_args)
            args.append(show(arg.get()));
        return call->m_name + '(' + args.join(',') + ')';
    }
    }
}

TEST(CSimpleParser, ValuesAndCalls)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SUBSTR(\"ABC\", 1, 2)", "SUBSTR(\"ABC\",1,2)"},
        {"TIME()", "TIME()"},
        {"F(1 2)", "F(1,2)"},
        {"F(1, 2,)", "F(1,2)"},
        {"F(1,,2)", "invalid"},
        {"F(,1)", "invalid"},
        {"\"a\"\"b\"", "\"a\"b\""},
        {"\"open", "invalid"},
        {"NULL", "NULL"},
        {"null", "invalid"},
        {"Null", "invalid"},
        {"12AB", "12"},
        {"-1", "invalid"},
        {"F(A_B)", "invalid"},
        {"F(\"A_B\")", "F(\"A_B\")"},
        {"F(G(1), \"x\")", "F(G(1),\"x\")"},
        {"  F(1)  ", "F(1)"},
        {"F(1) x", "invalid"},
        {"F(1", "invalid"},
        {"99999999999", "2147483647"},
    };
    for (const auto& [text, tree] : cases) {
        CSimpleParser parser(QString::fromLatin1(text));
        EXPECT_EQ(show(parser.m_root.get()).toStdString(), tree) << text;
    }
    QString deep;
    for (int i = 0; i < 600; ++i)
        deep += "F(";
    EXPECT_FALSE(CSimpleParser(deep + QString(600, u')')).m_root);
    CSimpleParser owned("F(1)");
    std::unique_ptr<CSimpleParser::CValue> tree = std::move(owned.m_root);
    EXPECT_TRUE(tree && !owned.m_root);
}

}  // namespace
