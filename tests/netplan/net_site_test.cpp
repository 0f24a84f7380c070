// The stand-in's job net display opens as a net of the built-in universal definition: one application of the
// sample site, read as the server would send it.

#include "net_fixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

TEST(NetSite, TheSampleJobNetBuilds)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(STANDIN_SAMPLE_SITE, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, sqlite3_close);
    auto query = [db](const char* sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW)
            each(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* s, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    };
    QString graph;
    int version = 0;
    query("SELECT name, version FROM displays WHERE source = 'v_jobnet'", [&](sqlite3_stmt* s) {
        graph = text(s, 0);
        version = sqlite3_column_int(s, 1);
    });
    ASSERT_EQ(graph, QStringLiteral("GRAPHUNI"));
    FixtureSource rows(graph, version);
    QStringList names;
    query("SELECT c.name, c.length, c.type, c.format FROM display_columns c JOIN displays d ON d.id = c.display "
          "WHERE d.source = 'v_jobnet' ORDER BY c.position",
        [&](sqlite3_stmt* s) {
            names << text(s, 0);
            rows.Column(text(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3));
        });
    const QByteArray sql =
        "SELECT " + names.join(QLatin1Char(',')).toLatin1() + " FROM v_jobnet WHERE unifield01 = 'PAY'";
    query(sql.constData(), [&](sqlite3_stmt* s) {
        QStringList cells;
        for (int i = 0; i < names.size(); ++i)
            cells << text(s, i);
        rows.Row(cells);
    });
    ASSERT_GT(rows.rows.size(), 250u);

    ScriptedPrompter prompter;
    FixtureHost host;
    ASSERT_TRUE(host.loaded);
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->NodeCount(), 250);
    EXPECT_GT(net->LinkCount(), 250);
    EXPECT_FALSE(net->GetNodeLegend().empty());
}

}  // namespace
}  // namespace qorin::test
