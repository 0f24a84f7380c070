// The explorers against the stand-in's sample site: the explorer displays, their line commands and the
// data request of the JCL data flow, through the real requests.
#include "explorer_fixture.h"

#include "explorers/explorer_jcl.h"
#include "explorers/explorer_source.h"
#include "explorers/jcl_flow.h"
#include "foundation/display_lookup.h"
#include "support/standin_fixture.h"
#include "tables/document.h"

#include <set>

namespace {

using namespace qorin::test;

// Runs the explorers' requests on the stand-in; the displays are those the connection received.
class SiteHost : public ExplorerFixtureHost, public CQoTools::DisplayLookup {
public:
    explicit SiteHost(CTcp& tcp, const CTcpHPDsplNames& displays) : m_tcp(tcp), m_displays(displays)
    {
        CQoTools::SetDisplayLookup(this);
    }
    ~SiteHost() override { CQoTools::SetDisplayLookup(nullptr); }
    bool RunLineCommand(const requests::LineCommand& command, protocol::Answers& answers) override
    {
        commands.push_back(command);
        RequestContext context;
        return requests::GetLnCmdResult(m_tcp, command, answers, context) == StatusOk && !answers.messages.HasErrors();
    }
    bool GetData(int display, const QString& criteria, protocol::Answers& answers) override
    {
        this->criteria.push_back(criteria);
        RequestContext context;
        return requests::GetData(m_tcp, display, criteria, answers, context) == StatusOk &&
            !answers.messages.HasErrors();
    }
    std::map<int, QString> DisplayNames() const override { return m_displays.GetDisplayNames(); }
    std::map<QString, int> DisplayVersions() const override { return {}; }
    bool HasDefinition(CQoTools::DefinitionKind, const QString&) const override { return false; }
    std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind, const QString&, int) const override
    {
        return std::nullopt;
    }

private:
    CTcp& m_tcp;
    const CTcpHPDsplNames& m_displays;
};

struct ExplorerSite : StandinFixture {
    // The explorer display's whole result as a document.
    std::unique_ptr<CQorinDocTab> Document(int display, int version)
    {
        RequestContext context;
        protocol::Answers answers;
        EXPECT_EQ(requests::GetResult(*connection_.tcp, display, CSearchRequest(), -1, answers, context), StatusOk);
        auto document = std::make_unique<CQorinDocTab>();
        document->SetData(std::move(answers.commands), nullptr, std::move(answers.legend), std::move(answers.table),
            SharedRows(std::move(answers.rows)), {}, version, 0);
        return document;
    }
};

TEST_F(ExplorerSite, ACobolProgramsCategoriesComeFromItsLineCommands)
{
    ASSERT_EQ(Connect(), StatusOk);
    SiteHost host(*connection_.tcp, *connection_.answers.displays);
    ASSERT_TRUE(host.loaded);
    auto document = Document(500, 2);
    ASSERT_GT(document->GetLines().size(), 400u);
    CExplorerSource explorer(host, *document, CobolLanguage());
    explorer.InitAll();
    // One client, two environments: the environments at the root.
    ASSERT_EQ(Texts(explorer.Root()), QStringList({"PROD", "TEST"}));
    ExplorerItem& pay = *Child(*explorer.Root().children[0], "PROD.PAY.COBOL");
    ASSERT_EQ(pay.children.size(), 40u);
    int fetched = 0;
    for (const auto& program : pay.children)
        for (const auto& category : std::vector<ExplorerItem*> {Child(*program, "CALL"), Child(*program, "DB2")}) {
            if (!category || fetched >= 4)
                continue;
            ASSERT_TRUE(explorer.HandleFirstExpand(*category)) << program->text.toStdString();
            ASSERT_FALSE(category->children.empty());
            EXPECT_EQ(category->expansion->GetTPnl()->DSPL_NAME,
                category->text == QLatin1String("CALL") ? "GRAPHEXPLCALL" : "GRAPHSRCCOBDB2");
            ++fetched;
        }
    EXPECT_EQ(fetched, 4);
    EXPECT_EQ(host.commands.size(), 4u);
}

TEST_F(ExplorerSite, AJobsDataFlowIsFetchedByFieldNumbers)
{
    ASSERT_EQ(Connect(), StatusOk);
    SiteHost host(*connection_.tcp, *connection_.answers.displays);
    auto document = Document(502, 2);
    CExplorerJcl explorer(host, *document);
    explorer.InitAll();
    ExplorerItem* library = Child(explorer.Root(), "PROD.PAY.JCL");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->children.size(), 250u);
    ExplorerItem& job = *library->children[0];
    explorer.HandleMenuCommand(job, kExplorerCreateNetplan);
    ASSERT_TRUE(job.flow);
    EXPECT_EQ(host.criteria.at(0),
        "&FLDNUM(7)='" + job.text + "' AND &FLDNUM(18)='PROD.PAY.JCL' AND &FLDNUM(8)='" + job.text + "'");
    EXPECT_GT(job.flow->GetLines().size(), 4u);
    ExplorerItem* step = nullptr;
    for (const auto& child : job.children)
        if (child->kind == CExplorerJcl::kStep)
            step = step ? step : child.get();
    ASSERT_TRUE(step);
    explorer.ShowNet(*step);
    ASSERT_TRUE(step->flow);
    EXPECT_LT(step->flow->GetLines().size(), job.flow->GetLines().size());
    EXPECT_GT(step->flow->GetLines().size(), 1u);
    // A name with an apostrophe stays one value.
    protocol::Answers none;
    EXPECT_TRUE(host.GetData(CQoTools::GetDisplayId("GRAPHDATAFLOW"),
        jcl_flow::Criteria(explorer.GetFlowFieldNumbers(), "A'B", "X' OR '1'='1", "A'B"), none));
    EXPECT_TRUE(none.rows.empty());
}

// Every program, copy member and job that the sample explorers list can be browsed, and none is empty: the
// browse command of each distinct library and member, as the explorer's menu runs it.
TEST_F(ExplorerSite, EveryMemberTheExplorersListCanBeBrowsed)
{
    ASSERT_EQ(Connect(), StatusOk);
    struct Listing {
        int display, version, browse;  // the display and its browse line command
        int library, member;  // the key columns, as the command names them
    };
    QStringList empty;
    size_t browsed = 0;
    // Runs the browse command on each row of a new library and member; the rows of the COPY categories are
    // gathered on the way.
    const auto browseAll = [&](const Listing& listing, const SharedRows& rows, const CTcpHPTPnl& table) {
        std::set<QString> seen;
        for (size_t at = 0; at < rows.size(); ++at) {
            const std::string_view row = rows.Row(at);
            const auto cell = [&](int id) {
                const ColumnDescriptor& column = *table.Column(id);
                return QString::fromLatin1(row.substr(size_t(column.START - 1), size_t(column.LEN))).trimmed();
            };
            const QString key = cell(listing.library) + "(" + cell(listing.member) + ")";
            if (!seen.insert(key).second)
                continue;
            requests::LineCommand command {
                listing.display, listing.browse, true, {QByteArray(row.data(), qsizetype(row.size()))}};
            RequestContext context;
            protocol::Answers answers;
            ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, command, answers, context), StatusOk)
                << key.toStdString();
            if (!answers.browse || answers.rows.empty() || !answers.messages.IsEmpty())
                empty << key;
            ++browsed;
        }
    };
    const Listing programs[] = {{500, 2, 6, 4, 3}, {501, 2, 7, 4, 3}, {502, 2, 1, 12, 13}};
    for (const Listing& listing : programs) {
        auto document = Document(listing.display, listing.version);
        ASSERT_GT(document->GetLines().size(), 0u) << listing.display;
        browseAll(listing, document->GetLines(), *document->GetTPnl());
        if (listing.display != 500)
            continue;
        // The COPY members of every COBOL program.
        SharedRows copies;
        std::unique_ptr<CTcpHPTPnl> copyTable;
        for (size_t at = 0; at < document->GetLines().size(); ++at) {
            const std::string_view row = document->GetLines().Row(at);
            requests::LineCommand command {500, 2, true, {QByteArray(row.data(), qsizetype(row.size()))}};
            RequestContext context;
            protocol::Answers answers;
            ASSERT_EQ(requests::GetLnCmdResult(*connection_.tcp, command, answers, context), StatusOk);
            copies.AppendOwned(std::move(answers.rows));
            answers.rows.clear();
            if (answers.table && !copyTable)
                copyTable = std::move(answers.table);
        }
        ASSERT_TRUE(copyTable);
        browseAll({511, 0, 1, 8, 3}, copies, *copyTable);
    }
    EXPECT_GT(browsed, 3500u);
    EXPECT_TRUE(empty.isEmpty()) << empty.size() << " empty, the first: " << empty.value(0).toStdString();
}

}  // namespace
