// The filter rows without widgets: building, restoring, adding and resetting rows, and the checks of
// collecting them into a request.
#include "fakes.h"
#include "foundation/settings.h"
#include "selection/filter_rows.h"
#include "selection/libraries.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

using qorin::test::ScriptedPrompter;

class FilterRows : public ::testing::Test {
public:
    void SetUp() override
    {
        panel.m_mapColumns[1] = Field("JOBNAME", 4, 1);
        panel.m_mapColumns[2] = Field("CREATED", 8, 5);
        panel.m_mapColumns[3] = Field("PRIORITY", 1, 2, 4);
        panel.m_mapColumns[1].VAL = "PRESET";
        context.displayName = QStringLiteral("TEST%1").arg(++counter);
        SelStores() = SelectionStores();
    }
    void Init()
    {
        rows.SetContext(context);
        rows.InitRows(panel);
    }
    FilterRowState& Row(int field, size_t at = 0) { return rows.RowsModel().at(field).at(at); }
    void Set(int field, size_t at, const char* op, const char* value, const char* link = "")
    {
        FilterRowState& row = Row(field, at);
        rows.OnOperatorSelected(row.Id(), op);
        row.element.m_strValue = value;
        row.element.m_strLink = link;
    }
    int LabelId(int field) { return Row(field).element.m_controlIds[3]; }

    static inline int counter = 0;
    CTcpHPDpnl panel;
    FilterContext context;
    CSearchFilterRows rows;
};

TEST_F(FilterRows, BuildsOneRowPerFieldWithThePresetValue)
{
    Init();
    ASSERT_EQ(rows.RowsModel().size(), 3u);
    EXPECT_EQ(Row(1).element.m_strValue, "PRESET");
    EXPECT_EQ(Row(1).element.m_strOperator, "=");
    EXPECT_EQ(Row(2).hint, "DD.MM.YYYY");
    EXPECT_FALSE(rows.IsEmpty());
    ASSERT_TRUE(rows.CollectRequest());
    EXPECT_EQ(rows.OutputRequest().m_mapRows.size(), 1u);
}

TEST_F(FilterRows, CollectsCodesLinksAndConvertedValues)
{
    Init();
    rows.OnStaticClick(LabelId(1));
    rows.OnStaticClick(LabelId(1));
    Set(1, 0, "=", "abc*", "AND");
    Set(1, 1, "<>", "ABD", "OR");
    Set(1, 2, "IS NULL", "");
    Set(2, 0, ">=", "1.2.2023");
    ASSERT_TRUE(rows.CollectRequest());
    const auto& jobs = rows.OutputRequest().m_mapRows.at(1);
    ASSERT_EQ(jobs.size(), 3u);
    std::vector<std::pair<QString, QString>> got;
    for (const CSearchElement& element : jobs)
        got.push_back({element.m_strOperator, element.m_strLink});
    EXPECT_EQ(got, (std::vector<std::pair<QString, QString>> {{"EQ", "A"}, {"NE", "O"}, {"EN", " "}}));
    EXPECT_EQ(jobs.front().m_strValue, "ABC*");  // text fields are upper-cased by the checker
    const CSearchElement& created = rows.OutputRequest().m_mapRows.at(2).front();
    EXPECT_EQ(created.m_strValue, "1.2.2023");
    EXPECT_EQ(created.m_strConvertedValue, "1.2.2023");
    EXPECT_EQ(created.m_nSignificantLength, 8);
}

TEST_F(FilterRows, RefusalsOfTheCheck)
{
    struct Case {
        const char* name;
        std::function<void(FilterRows&)> fill;
        const char* start;  // of the message
    } cases[] = {
        {"value without operator", [](FilterRows& t) { t.Set(1, 0, "", "X"); }, "You have specified a value"},
        {"missing link",
            [](FilterRows& t) {
                t.rows.OnStaticClick(t.LabelId(1));
                t.Set(1, 0, "=", "A", "");
                t.Set(1, 1, "=", "B");
            },
            "Logical operator is missing"},
        {"invalid date", [](FilterRows& t) { t.Set(2, 0, "=", "31.02.2023"); }, "Invalid value specified"},
        {"wildcard with range", [](FilterRows& t) { t.Set(1, 0, ">", "A*"); }, "Wildcards can't be used"},
        {"two select all",
            [](FilterRows& t) {
                t.Set(1, 0, "SELECT ALL", "");
                t.Set(2, 0, "SELECT ALL", "");
            },
            "Only one SELECT ALL"},
    };
    for (const Case& c : cases) {
        Init();
        c.fill(*this);
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(rows.CollectRequest()) << c.name;
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.name;
        EXPECT_TRUE(prompter.boxes.front().text.startsWith(c.start)) << c.name;
    }
}

TEST_F(FilterRows, LevelsAreZeroWithoutConditionAndRequiredWithOne)
{
    context.levelsShown = true;
    panel.m_mapColumns[1].VAL.clear();
    Init();
    Set(1, 0, "=", "*");
    rows.m_nPredSelection = rows.m_nSuccSelection = -1;
    ASSERT_TRUE(rows.CollectRequest());
    EXPECT_EQ(rows.OutputRequest().m_nLevels, 1);
    EXPECT_EQ(rows.OutputRequest().m_nPredLevel, 0);
    Set(1, 0, "=", "AMLN0010");
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(rows.CollectRequest());
        EXPECT_TRUE(prompter.boxes.front().text.startsWith("Both predecessor and successor"));
    }
    rows.m_nPredSelection = 3;
    rows.m_nSuccSelection = 2;
    ASSERT_TRUE(rows.CollectRequest());
    EXPECT_EQ(rows.OutputRequest().m_nPredLevel, 3);
    EXPECT_EQ(rows.OutputRequest().m_nSuccLevel, 2);
}

TEST_F(FilterRows, InSelectionCountsAndRefusals)
{
    FakeTable table;
    table.columns = {{"JOBNAME", 0}};
    for (int n = 0; n < 101; ++n)
        table.selected[0] << QString("J%1").arg(n, 3, 10, QChar('0'));
    context.table = &table;
    Init();
    rows.OnOperatorSelected(Row(1).Id(), "IN SELECTION");
    EXPECT_TRUE(Row(1).columnVisible);
    EXPECT_EQ(Row(1).columnEntry, 0);
    {
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(rows.CollectRequest());
        EXPECT_TRUE(prompter.boxes.front().text.startsWith("Too many conditions"));
    }
    table.selected[0].removeLast();
    ASSERT_TRUE(rows.CollectRequest());
    const CSearchElement& in = rows.OutputRequest().m_mapRows.at(1).front();
    EXPECT_EQ(in.m_strOperator, "IN");
    EXPECT_EQ(in.m_strValue, "JOBNAME");
    EXPECT_EQ(in.m_nColumnIndex, 0);
}

TEST_F(FilterRows, AddedRowsFollowTheirOperatorAndTheExtrasGoWithASecondRow)
{
    Init();
    rows.OnOperatorSelected(Row(1).Id(), "IS NULL");
    ASSERT_TRUE(rows.OnStaticClick(LabelId(1)));
    EXPECT_EQ(Row(1, 1).element.m_strOperator, "IS NULL");
    EXPECT_FALSE(Row(1, 1).valueEnabled);  // included, not silently skipped
    EXPECT_EQ(Row(1, 0).element.m_strLink, "OR");
    ASSERT_TRUE(rows.CollectRequest());
    EXPECT_EQ(rows.OutputRequest().m_mapRows.at(1).size(), 2u);
    // The remove mark of the added row takes it away again.
    ASSERT_TRUE(rows.OnStaticClick(Row(1, 1).element.m_controlIds[4]));
    EXPECT_EQ(rows.RowsModel().at(1).size(), 1u);
}

TEST_F(FilterRows, ResetFromCursorKeepsFieldsAboveAndResetsBelow)
{
    Init();
    rows.OnStaticClick(LabelId(1));
    rows.OnStaticClick(LabelId(1));
    Set(1, 0, "=", "A", "AND");
    Set(1, 1, "=", "B", "OR");
    Set(1, 2, "=", "C");
    Set(2, 0, "=", "01.01.2024");
    EXPECT_TRUE(rows.Reset(Row(1, 1).Id()));
    ASSERT_EQ(rows.RowsModel().at(1).size(), 1u);
    EXPECT_EQ(Row(1).element.m_strValue, "A");
    EXPECT_TRUE(Row(1).element.m_strLink.isEmpty());
    EXPECT_TRUE(Row(2).element.m_strValue.isEmpty());
    // "&Reset" empties even the preset value.
    rows.Reset(-1);
    EXPECT_TRUE(Row(1).element.m_strValue.isEmpty());
    EXPECT_TRUE(rows.IsEmpty());
}

TEST_F(FilterRows, FixedFieldsKeepOneRowOfTheirValue)
{
    context.multiClientValues = {"CLIENT1"};
    Init();
    FilterContent filter;
    filter.items[1] = {{"X", "EQ", "O"}, {"Y", "EQ", " "}};
    filter.items[2] = {{"01.01.2024", "GE", " "}};
    rows.ApplyFilter(panel, filter);
    ASSERT_EQ(rows.RowsModel().at(1).size(), 1u);
    EXPECT_EQ(Row(1).element.m_strValue, "CLIENT1");
    EXPECT_TRUE(Row(1).fixed);
    EXPECT_FALSE(rows.OnStaticClick(LabelId(1)));
    EXPECT_EQ(Row(2).element.m_strOperator, ">=");
    rows.Reset(-1);
    EXPECT_EQ(Row(1).element.m_strValue, "CLIENT1");
    ASSERT_TRUE(rows.CollectRequest());
    EXPECT_EQ(rows.OutputRequest().m_mapRows.at(1).front().m_strValue, "CLIENT1");
}

TEST_F(FilterRows, LastValuesRoundTripWithoutLimitAndEscapedNames)
{
    context.displayName = "A/B\\C";
    context.levelsShown = true;
    Init();
    const QString longValue(5000, 'Q');
    rows.OnStaticClick(LabelId(1));
    Set(1, 0, "=", "X", "AND");
    Set(1, 1, "<>", longValue.toLatin1().constData());
    Set(2, 0, "=", "TODAY");
    rows.m_nPredSelection = 4;
    rows.m_nSuccSelection = 5;
    ASSERT_TRUE(rows.CollectRequest());
    CSearchFilterRows::SaveLastValues(context.displayName, rows.OutputRequest(), true, 4, 5);
    // An empty display name has a section of its own and does not touch the others.
    CSearchFilterRows::SaveLastValues(QString(), CSearchRequest(), true, 0, 0);

    CSearchFilterRows again;
    again.SetContext(context);
    again.InitRows(panel);
    const auto& restored = again.RowsModel().at(1);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0].element.m_strLink, "AND");
    EXPECT_EQ(restored[1].element.m_strOperator, "<>");
    EXPECT_EQ(restored[1].element.m_strValue, longValue);
    EXPECT_EQ(again.RowsModel().at(2).front().element.m_strValue, "TODAY");
    EXPECT_EQ(again.m_nPredSelection, 4);
    EXPECT_EQ(again.m_nSuccSelection, 5);
}

TEST_F(FilterRows, ARestoredInSelectionNeedsATableAndTheFirstRow)
{
    FakeTable table;
    table.columns = {{"APP", 1}, {"JOBNAME", 0}};
    FilterContent filter;
    filter.items[1] = {{"JOBNAME", "IN", " "}};
    filter.items[2] = {{"x", "EQ", "A"}, {"y", "IN", " "}};
    Init();
    rows.ApplyFilter(panel, filter);
    EXPECT_EQ(Row(1).element.m_strOperator, "=");  // no table: the preset row
    EXPECT_EQ(Row(1).element.m_strValue, "PRESET");
    context.table = &table;
    rows.SetContext(context);
    rows.ApplyFilter(panel, filter);
    EXPECT_EQ(Row(1).element.m_strOperator, "IN SELECTION");
    EXPECT_EQ(Row(1).columnEntry, 1);
    EXPECT_EQ(rows.RowsModel().at(2).size(), 1u);  // IN after the first row ends the field's rows

    // A field restored with several rows keeps neither extra on its first row, so nothing wipes the others.
    filter.items[1] = {{"JOBNAME", "IN", "O"}, {"B*", "EQ", " "}};
    filter.items[2] = {{"", "SA", "O"}, {"01.01.2024", "GE", " "}};
    rows.ApplyFilter(panel, filter);
    EXPECT_EQ(Row(1).element.m_strOperator, "");
    EXPECT_EQ(Row(1).element.m_strValue, "");
    EXPECT_FALSE(Row(1).columnVisible);
    EXPECT_TRUE(Row(1).valueVisible);
    EXPECT_EQ(Row(2).element.m_strOperator, "=");
    ASSERT_TRUE(rows.CollectRequest());
    const auto& sent = rows.OutputRequest().m_mapRows;
    ASSERT_EQ(sent.at(1).size(), 1u);
    EXPECT_EQ(sent.at(1).front().m_strOperator, "EQ");
    ASSERT_EQ(sent.at(2).size(), 1u);
    EXPECT_EQ(sent.at(2).front().m_strOperator, "GE");
}

TEST_F(FilterRows, ShortcutsApplyTheirFilterFoundWithoutRegardToCase)
{
    context.levelsShown = true;
    Shortcut shortcut;
    shortcut.filter.items[1] = {{"SHORT", "EQ", " "}};
    shortcut.filter.pred = 1200;
    SelStores().User().shortcuts[context.displayName]["Mine"] = shortcut;
    context.shortcutName = "MINE";
    Init();
    EXPECT_EQ(Row(1).element.m_strValue, "SHORT");
    EXPECT_EQ(rows.m_nPredSelection, 999);
}

TEST_F(FilterRows, UniversalNetplanLabelsAndMissingFields)
{
    UniversalNetplan netplan;
    netplan.fields["UNIFIELD01"] = "Client";
    panel.m_mapColumns[4] = Field("Field 01", 4, 1);
    panel.m_mapColumns[5] = Field("Field 02", 4, 1);
    context.netplan = &netplan;
    Init();
    EXPECT_EQ(Row(4).label, "Client");
    EXPECT_EQ(rows.RowsModel().count(5), 0u);
}

TEST(FilterRowsStatic, LabelsHintsOperatorsAndWidths)
{
    QString label, hint;
    CSearchFilterRows::SplitLabel("Start   time (HHMM)", 1, label, hint);
    EXPECT_EQ(label, "Start time");
    EXPECT_EQ(hint, "HHMM");
    CSearchFilterRows::SplitLabel("Critical Y/N", 1, label, hint);
    EXPECT_EQ(hint, "Y/N");
    CSearchFilterRows::SplitLabel("Created", 5, label, hint);
    EXPECT_EQ(hint, "DD.MM.YYYY");
    EXPECT_EQ(CSearchFilterRows::FillOperators(1, true, true).size(), 14);
    EXPECT_EQ(CSearchFilterRows::FillOperators(5, false, false).size(), 10);
    EXPECT_EQ(CSearchFilterRows::GetValueWidth(5, 0, 10), 120);
    EXPECT_EQ(CSearchFilterRows::GetValueWidth(1, 100, 10), 500);
    EXPECT_EQ(CSearchFilterRows::GetValueWidth(1, 1, 10), 40);
    EXPECT_EQ(CSearchFilterRows::GetOperatorText("IN"), "IN SELECTION");
    EXPECT_EQ(CSearchFilterRows::GetOperatorText("ZZ"), "ZZ");
}

}  // namespace
