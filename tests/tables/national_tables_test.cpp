// The tables whose bytes are a national page, through the stand-in process: both ends translate with the
// table, the typed SQL goes in the page's bytes, and the grid and every export show the text as it was typed.
#include "declared_readers.h"

#include "conversation/standin_server.h"
#include "tables/document.h"
#include "tables/grid_model.h"
#include "tables/table_export.h"

#include "foundation/received_text.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <QFile>

namespace {

using qorin::test::DeclaredReadings;
using qorin::test::ReadDeclared;

class NationalTables : public StandinServerTest {
protected:
    void SetUp() override { Start(); }
    void TearDown() override
    {
        Settings().activeCodePage = 0;
        cm_trnslt_setTable(0);
        StandinServerTest::TearDown();
    }

    // The server's administrator and the user choose the table, as the program's settings derive its page.
    void Choose(const char* table)
    {
        std::string ini = dir_.read("standin-server.ini");
        const size_t at = ini.find("CODEPAGE=");
        ini.replace(at, ini.find('\n', at) - at, std::string("CODEPAGE=\"") + table + "\"");
        dir_.write("standin-server.ini", ini);
        ASSERT_EQ(cm_trnslt_setTable(uint32_t(cm_trnslt_get_table_idx_by_name(table))), 0);
        Settings().activeCodePage = CQoTools::GetTableCodePage(QString::fromLatin1(table));
    }
};

TEST_F(NationalTables, GreekAndTurkishReadAsTypedInTheGridAndEveryExport)
{
    struct Case {
        const char* table;
        int page;
        const char16_t* text;
    };
    const Case cases[] = {{"Greece (IBM-875)", 28597, u"Καλημέρα"}, {"Turkey (IBM-1026)", 1254, u"Günaydın ğış"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Choose(c.table);
        const QString text = QString::fromUtf16(c.text);
        requests::Connection connection;
        ASSERT_EQ(Connect(connection), StatusOk);
        protocol::Answers answers;
        ASSERT_EQ(RunSql(*connection.tcp, "SELECT '" + text + "' AS GREETING FROM jobs LIMIT 1", answers), StatusOk);
        ASSERT_FALSE(answers.messages.HasErrors()) << answers.messages.Joined().toStdString();
        ASSERT_EQ(answers.rows.size(), 1u);
        ASSERT_TRUE(answers.table && answers.legend);

        CQorinDocTab doc;
        doc.SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, std::move(answers.legend), std::move(answers.table),
            SharedRows(std::move(answers.rows)), {}, 0, 0);
        GridModel grid;
        grid.Attach(&doc);
        EXPECT_EQ(grid.CellText(0, 0).trimmed(), text);

        const std::string csv = dir_.file("n.csv");
        ASSERT_TRUE(ExportGridFile(doc, {1}, QString::fromStdString(csv), -1, {}));
        EXPECT_NE(
            dir_.read("n.csv").find('"' + CStdioFileEx::ToNarrow(text, c.page).toStdString() + '"'), std::string::npos);
        for (const char* name : {"n.xml", "n.html"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(ExportGridFile(doc, {1}, QString::fromStdString(dir_.file(name)), -1, {}));
            const DeclaredReadings read = ReadDeclared(dir_.file(name), name == std::string("n.html"));
            EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            EXPECT_TRUE(read.xmllint.contains(text)) << read.xmllint.toStdString();
            EXPECT_TRUE(read.python.contains(text)) << read.python.toStdString();
        }
    }
}

}  // namespace
