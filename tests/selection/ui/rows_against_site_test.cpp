// What the real dialog sends returns exactly the rows that plain SQL on the site gives: every operator,
// AND/OR rows, wildcards, dates and times in every layout, IN SELECTION and levels.
#include "fixture.h"
#include "selection/normalize.h"

namespace {

using SearchRows = SearchStandin;

// One filled row: search field number, operator text, value, link to the next row.
struct RowInput {
    int field;
    const char* op;
    const char* value;
    const char* link = "";
};

struct Case {
    const char* name;
    std::vector<RowInput> rows;
    const char* where;  // over v_jobs
};

// Display 100 over v_jobs; search fields 1 JOBNAME, 2 APPLICATION, 3 DESCRIPTION, 4 OWNER, 5 CLASS,
// 6 PRIORITY, 7 PLAN_START (HH:MM:SS), 8 JCLLIB, 9 MEMBER, 10 CREATED (DD.MM.YYYY), 11 CRITICAL.
const Case kCases[] = {
    {"equal", {{1, "=", "amln0010"}}, "jobname = 'AMLN0010'"},
    {"not equal", {{2, "<>", "PAY"}}, "application <> 'PAY'"},
    {"greater", {{6, ">", "95"}}, "priority > 95"},
    {"greater or equal", {{6, ">=", "95"}}, "priority >= 95"},
    {"less", {{6, "<", "3"}}, "priority < 3"},
    {"less or equal", {{6, "<=", "3"}}, "priority <= 3"},
    {"is null", {{11, "IS NULL", ""}}, "critical IS NULL"},
    {"not null", {{11, "NOT NULL", ""}, {2, "=", "LDG"}}, "critical IS NOT NULL AND application = 'LDG'"},
    {"is empty", {{5, "IS EMPTY", ""}}, "trim(class) = ''"},
    {"not empty", {{5, "NOT EMPTY", ""}, {2, "=", "FXR"}}, "trim(class) <> '' AND application = 'FXR'"},
    {"exist", {{4, "EXIST", "PAY*"}}, "owner GLOB 'PAY*'"},
    {"not exist", {{4, "NOT EXIST", "PAY*"}}, "owner NOT GLOB 'PAY*'"},
    {"select all", {{1, "SELECT ALL", ""}}, "1"},
    {"or rows", {{1, "=", "PAY*", "OR"}, {1, "=", "LDG*"}}, "jobname GLOB 'PAY*' OR jobname GLOB 'LDG*'"},
    {"and rows", {{6, ">=", "10", "AND"}, {6, "<=", "12"}}, "priority BETWEEN 10 AND 12"},
    {"three rows left to right", {{2, "=", "PAY", "OR"}, {2, "=", "LDG", "AND"}, {2, "<>", "LDG"}},
        "(application = 'PAY' OR application = 'LDG') AND application <> 'LDG'"},
    {"fields are joined by and", {{2, "=", "CRD"}, {5, "=", "A"}}, "application = 'CRD' AND class = 'A'"},
    {"wildcards", {{1, "=", "A?LN001*"}}, "jobname GLOB 'A?LN001*'"},
    {"text wildcard not equal", {{1, "<>", "*0"}, {2, "=", "SEC"}}, "jobname NOT GLOB '*0' AND application = 'SEC'"},
    {"date", {{10, "=", "5.3.2024"}}, "created = '20240305'"},
    {"date range", {{10, ">=", "01.12.2025"}}, "created >= '20251201'"},
    {"date wildcard day", {{10, "=", "*.12.2023"}}, "created GLOB '202312*'"},
    {"date wildcard month", {{10, "=", "28.*.2023"}}, "created GLOB '2023??28'"},
    {"date wildcard year", {{10, "=", "28.12.*"}}, "created GLOB '????1228'"},
    {"time", {{7, ">", "22:30:00"}}, "plan_start > '223000'"},
    {"time wildcard", {{7, "=", "21:*:*"}}, "plan_start GLOB '21*'"},
};

TEST_F(SearchRows, EveryOperatorLinkAndWildcard)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto dialog = Open(100);
        // The last case's values come back on opening; "&Reset" empties every field.
        dialog->OnActions(CSearch::Reset);
        // Rows are added first: adding one sets the link before it to "OR".
        std::map<int, size_t> used;
        for (const RowInput& entry : c.rows)
            if (used[entry.field]++ > 0)
                AddRow(*dialog, entry.field);
        used.clear();
        for (const RowInput& entry : c.rows)
            Fill(*dialog, entry.field, used[entry.field]++, entry.op, entry.value, entry.link);
        ClickOk(*dialog);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        const std::set<QString> expected = Sql(QString("SELECT jobname FROM v_jobs WHERE ") + c.where);
        EXPECT_FALSE(expected.empty() && QString(c.where) != "critical IS NULL" && QString(c.name) != "is empty");
        EXPECT_EQ(Fetch(*dialog), expected);
    }
}

// A date and time text in the display layout of a FORMAT.
QString Layout(int format, const QString& stamp)
{
    const QString y = stamp.mid(0, 4), yy = stamp.mid(2, 2), mo = stamp.mid(4, 2), d = stamp.mid(6, 2);
    const QString h = stamp.mid(8, 2), mi = stamp.mid(10, 2), s = stamp.mid(12, 2);
    switch (format) {
    case 4:
    case 101:
        return d + "." + mo + "." + yy;
    case 5:
    case 102:
        return d + "." + mo + "." + y;
    case 6:
        return y + "-" + mo + "-" + d + "-" + h + ":" + mi + ":" + s;
    case 7:
        return h + ":" + mi;
    case 8:
        return h + ":" + mi + ":" + s;
    case 9:
        return h + ":" + mi + ":" + s;  // the checker takes no milliseconds
    case 10:
    case 17:
    case 104:
    case 105:
        return d + "." + mo + "." + y + "," + h + ":" + mi + ":" + s;
    case 11:
    case 103:
        return d + "." + mo + "." + y + "," + h + ":" + mi;
    case 12:
    case 18:
        return mo + "/" + d + "/" + y + "," + h + ":" + mi + ":" + s;
    case 13:
        return mo + "/" + d + "/" + y + "," + h + ":" + mi;
    case 14:
        return mo + "/" + d + "/" + y;
    case 30:
        return yy + "-" + mo + "-" + d;
    case 31:
        return y + "-" + mo + "-" + d;
    case 32:
        return y + "." + mo + "." + d + "," + h + ":" + mi + ":" + s;
    case 33:
        return y + "." + mo + "." + d + "," + h + ":" + mi;
    case 34:
        return y + "/" + mo + "/" + d + "," + h + ":" + mi + ":" + s;
    case 35:
        return y + "/" + mo + "/" + d + "," + h + ":" + mi;
    }
    return {};
}

TEST_F(SearchRows, DatesAndTimesInEveryLayout)
{
    // A job whose date and time are shared by others, so that equality selects more than one row.
    const QString stamp = *Sql("SELECT created || plan_start FROM v_jobs WHERE created IN "
                               "(SELECT created FROM v_jobs GROUP BY created HAVING count(*) > 2) LIMIT 1")
                               .begin();
    int field = 1;
    for (const FormatColumn& column : FormatColumns()) {
        ++field;
        SCOPED_TRACE(column.name);
        auto dialog = Open(kFormatsDisplay);
        dialog->OnActions(CSearch::Reset);
        Fill(*dialog, field, 0, "=", Layout(column.format, stamp));
        ClickOk(*dialog);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        const QString value =
            Sql(QString("SELECT %1 FROM v_jobs WHERE created || plan_start = '%2'").arg(column.source, stamp))
                .begin()
                ->left(column.length);
        const std::set<QString> expected =
            Sql(QString("SELECT jobname FROM v_jobs WHERE %1 = '%2'").arg(column.source, value));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Fetch(*dialog), expected);
    }
}

TEST_F(SearchRows, InSelectionSendsTheSelectedValues)
{
    TestTable table;
    table.columns = {{"APPLICATION", 1}, {"JOBNAME", 0}};
    table.selected[0] = {"PAYN0010", "AMLN0010", "PAYN0010", "CRDN0014"};
    auto dialog = Open(100, &table);
    dialog->OnActions(CSearch::Reset);
    Choose(Widgets(*dialog, 1).oper, "IN SELECTION");
    EXPECT_TRUE(Widgets(*dialog, 1).columns->isVisible());
    EXPECT_FALSE(Widgets(*dialog, 1).value->isVisible());
    Choose(Widgets(*dialog, 1).columns, "JOBNAME");
    ClickOk(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    CSearchRequest sent;
    ASSERT_TRUE(SelectionRequest::NormalizeRequest(dialog->m_request, &table, sent));
    ASSERT_EQ(sent.m_mapRows.at(1).size(), 3u);
    EXPECT_EQ(sent.m_mapRows.at(1).front().m_strValue, "AMLN0010");
    EXPECT_EQ(Fetch(*dialog, &table),
        Sql("SELECT jobname FROM v_jobs WHERE jobname IN ('PAYN0010', 'AMLN0010', 'CRDN0014')"));
}

TEST_F(SearchRows, LevelsGiveThePredecessorsAndSuccessorsOfTheSite)
{
    SelSettings().depLevelDisplays = {"OPCLEVELS"};
    auto dialog = Open(130);
    dialog->OnActions(CSearch::Reset);
    ASSERT_TRUE(dialog->m_bLevelsShown);
    ASSERT_TRUE(dialog->PredLevel()->isVisible());
    const QString job = *Sql("SELECT succ_job FROM dependencies GROUP BY succ_job HAVING count(*) > 1 LIMIT 1").begin();
    Fill(*dialog, 1, 0, "=", job);
    Choose(dialog->PredLevel(), "2");
    Choose(dialog->SuccLevel(), "1");
    ClickOk(*dialog);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_request.m_nLevels, 1);
    EXPECT_EQ(dialog->m_request.m_nPredLevel, 2);
    const std::set<QString> expected = Sql(QString(R"(
        WITH RECURSIVE
          preds(job, level) AS (SELECT '%1', 0 UNION SELECT pred_job, level + 1 FROM dependencies, preds
                                WHERE succ_job = job AND level < 2),
          succs(job, level) AS (SELECT '%1', 0 UNION SELECT succ_job, level + 1 FROM dependencies, succs
                                WHERE pred_job = job AND level < 1)
        SELECT job FROM preds UNION SELECT job FROM succs)")
                                               .arg(job));
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(Fetch(*dialog), expected);
}

}  // namespace
