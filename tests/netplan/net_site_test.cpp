// The stand-in's net displays open as nets of the built-in definitions: their rows read from the sample site as
// the server would send them.

#include "net_fixture.h"

#include "config/ini_settings.h"
#include "config/startup_messages.h"
#include "foundation/ini_parser.h"
#include "site_universal.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <set>

namespace qorin::test {
namespace {

// The site file, read as the server would send a display's rows.
class Site {
public:
    Site() { sqlite3_open_v2(STANDIN_SAMPLE_SITE, &m_db, SQLITE_OPEN_READONLY, nullptr); }
    ~Site() { sqlite3_close(m_db); }
    bool Open() const { return m_db; }

    void Query(const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& each) const
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr), SQLITE_OK) << sql.constData();
        while (sqlite3_step(statement) == SQLITE_ROW)
            each(statement);
        sqlite3_finalize(statement);
    }
    static QString Text(sqlite3_stmt* s, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    }
    // The rows of display `id` in its columns, with an optional condition.
    FixtureSource Rows(int id, const QString& name, int version, const QString& source, const QString& where = {}) const
    {
        FixtureSource rows(name, version);
        QStringList names;
        Query("SELECT name, length, type, format FROM display_columns WHERE display = " + QByteArray::number(id) +
                " ORDER BY position",
            [&](sqlite3_stmt* s) {
                names << Text(s, 0);
                rows.Column(Text(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3));
            });
        const QString sql = "SELECT " + names.join(QLatin1Char(',')) + " FROM " + source +
            (where.isEmpty() ? QString() : " WHERE " + where);
        Query(sql.toUtf8(), [&](sqlite3_stmt* s) {
            QStringList cells;
            for (int i = 0; i < names.size(); ++i)
                cells << Text(s, i);
            rows.Row(cells);
        });
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

TEST(NetSite, EveryNetDisplayOfTheDefinitionsIsInTheSite)
{
    Site site;
    ASSERT_TRUE(site.Open());
    QStringList names;
    site.Query("SELECT name FROM displays", [&](sqlite3_stmt* s) { names << Site::Text(s, 0); });
    for (const char* name : {"GRAPHOPCCP", "GRAPHOPC", "GRAPHSRCCHAIN", "GRAPHUNI", "GRAPHUMR"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST(NetSite, TheSampleJobNetBuilds)
{
    Site site;
    ASSERT_TRUE(site.Open());
    int id = 0;
    QString graph;
    int version = 0;
    site.Query("SELECT id, name, version FROM displays WHERE source = 'v_jobnet'", [&](sqlite3_stmt* s) {
        id = sqlite3_column_int(s, 0);
        graph = Site::Text(s, 1);
        version = sqlite3_column_int(s, 2);
    });
    ASSERT_EQ(graph, QStringLiteral("GRAPHUNI"));
    FixtureSource rows =
        site.Rows(id, graph, version, QStringLiteral("v_jobnet"), QStringLiteral("unifield01 = 'PAY'"));
    ASSERT_GT(rows.rows.size(), 250u);

    ScriptedPrompter prompter;
    FixtureHost host;
    ASSERT_TRUE(host.loaded);
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());
    EXPECT_EQ(net->NodeCount(), 250);
    EXPECT_GT(net->LinkCount(), 250);
    EXPECT_FALSE(net->GetNodeLegend()->nodes.empty());

    // It opens on some of its nodes, Fit All centres it, and Bigger zooms towards its middle.
    auto shownNodes = [&net] {
        int shown = 0;
        for (const netkit::SceneNode& node : net->Scene().nodes)
            shown += node.rect.intersects(net->VisibleRect()) ? 1 : 0;
        return shown;
    };
    EXPECT_GT(shownNodes(), 0);
    const QPointF middle = net->Scene().extent.center();
    auto offCentre = [&] {
        const QPointF off = net->VisibleRect().center() - middle;
        return std::max(
            std::abs(off.x()) / net->VisibleRect().width(), std::abs(off.y()) / net->VisibleRect().height());
    };
    net->ZoomFitAll();
    EXPECT_TRUE(net->VisibleRect().adjusted(-1, -1, 1, 1).contains(net->Scene().extent));
    EXPECT_LT(offCentre(), 0.01);
    net->ZoomIn();
    EXPECT_LT(offCentre(), 0.01);
    EXPECT_GT(shownNodes(), 0);
}

// The site's qorin.ini names the job net's shapes, lines and fields: its legend, search menu, search fields
// and node details show those names, and leave out the formats and fields the net does not use.
TEST(NetSite, TheSampleJobNetNamesItsParts)
{
    Site site;
    ASSERT_TRUE(site.Open());
    FixtureSource rows = site.Rows(140, QStringLiteral("GRAPHUNI"), 1, QStringLiteral("v_jobnet"));
    std::set<QString> symbols;
    site.Query("SELECT DISTINCT unisymbol FROM v_jobnet", [&](sqlite3_stmt* s) { symbols.insert(Site::Text(s, 0)); });
    std::set<QString> links;
    site.Query("SELECT DISTINCT unilink FROM v_jobnet", [&](sqlite3_stmt* s) { links.insert(Site::Text(s, 0)); });

    struct DetailsHost : FixtureHost {
        void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override { details = pairs; }
        std::vector<std::pair<QString, QString>> details;
    } host;
    ASSERT_TRUE(host.loaded);
    host.dir.write("qorin.ini", standin::SampleUniversalNetplans().toStdString());
    CIniParser ini;
    ini.m_fileName = QString::fromStdString(host.dir.file("qorin.ini"));
    ASSERT_TRUE(ini.Load());
    StartupMessages messages;
    ReadUniversalNetplans(ini, host.config.m_ini.universal_netplans, messages);
    EXPECT_TRUE(messages.Messages().empty());
    const CCfg::_UNIVERSAL_NETPLAN& labels = host.config.m_ini.universal_netplans.at("GRAPHUNI").at(1);

    ScriptedPrompter prompter;
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());
    std::set<QString> legend, expected;
    for (const auto& node : net->GetNodeLegend()->nodes)
        legend.insert(node.id);
    for (const QString& symbol : symbols)
        expected.insert(labels.nodes.at(symbol));
    EXPECT_EQ(legend, expected);
    const std::set<QString> nodeNames = expected;
    legend.clear();
    expected.clear();
    for (const auto& link : net->GetLinkLegend()->links)
        legend.insert(link.id);
    for (const QString& link : links)
        expected.insert(labels.links.at(link));
    EXPECT_EQ(legend, expected);

    // The search menu offers the used formats by their names; their fields are named too.
    const std::vector<QString> types = net->SearchableNodeTypes();
    std::set<QString> offered;
    for (const CNetCtrl::MenuEntry& entry : net->ShowAnalysisMenu()) {
        const int type = entry.command - CNetCtrl::kSearchCommandBase;
        if (type < 1 || type > int(types.size()))
            continue;
        offered.insert(entry.text);
        for (const auto& column : net->SearchColumns(types[size_t(type - 1)]))
            EXPECT_FALSE(column.title.startsWith(QLatin1String("UNI"))) << column.title.toStdString();
    }
    EXPECT_EQ(offered, nodeNames);

    // A format the settings list no search fields for leaves the menu and its numbering, whatever its
    // definition offers.
    ASSERT_GE(types.size(), 2u);
    const QString dropped = types.front();
    const auto& definitions = host.config.m_def.netplans.at("GRAPHUNI").at(1).nodes;
    ASSERT_TRUE(std::any_of(definitions.begin(), definitions.end(),
        [&](const auto& node) { return node.id == dropped && !node.search_fields_include.empty(); }));
    host.config.m_ini.universal_netplans.at("GRAPHUNI").at(1).search.erase(dropped);
    EXPECT_TRUE(net->GetSearchFields(dropped).empty());
    EXPECT_EQ(net->SearchableNodeTypes(), std::vector<QString>(types.begin() + 1, types.end()));

    for (int node = 1; node <= net->NodeCount(); ++node) {
        host.details.clear();
        net->ShowNodeDetails(node);
        ASSERT_FALSE(host.details.empty()) << node;
        for (const auto& [caption, value] : host.details) {
            EXPECT_FALSE(caption.startsWith(QLatin1String("UNI"))) << caption.toStdString();
            EXPECT_FALSE(value.trimmed().isEmpty()) << caption.toStdString() << " of node " << node;
        }
    }
}

// Every display of the site that the program opens as a net has a definition of its version and builds as
// its kind with nodes, links and a legend.
TEST(NetSite, EveryNetDisplayOpensAsItsKind)
{
    Site site;
    ASSERT_TRUE(site.Open());
    ScriptedPrompter prompter;
    FixtureHost host;
    ASSERT_TRUE(host.loaded);
    struct Display {
        int id;
        QString name, source;
        int version;
    };
    std::vector<Display> displays;
    site.Query(
        "SELECT id, name, source, version FROM displays WHERE source <> 'v_jobnet' ORDER BY id", [&](sqlite3_stmt* s) {
            displays.push_back(
                {sqlite3_column_int(s, 0), Site::Text(s, 1), Site::Text(s, 2), sqlite3_column_int(s, 3)});
        });
    int nets = 0;
    for (const Display& display : displays) {
        if (!host.config.m_def.netplans.count(display.name))
            continue;
        SCOPED_TRACE(display.name.toStdString());
        ++nets;
        ASSERT_TRUE(host.config.HasDefinition(display.name, display.version));
        FixtureSource rows = site.Rows(display.id, display.name, display.version, display.source);
        auto net = CNetCtrl::CreateInstance(
            &host, &rows, host.config.GetNetplanDef(display.name, display.version, false).net_class);
        ASSERT_TRUE(net);
        net->SetWindowSize(QSizeF(800, 600), 96);
        net->InitAll();
        ASSERT_TRUE(net->IsInitialized());
        EXPECT_GT(net->NodeCount(), 1);
        EXPECT_GT(net->LinkCount(), 0);
        EXPECT_FALSE(net->GetNodeLegend()->nodes.empty());
    }
    EXPECT_GT(nets, 15);
    EXPECT_TRUE(prompter.boxes.empty());
}

// The sample Orvel net describes every net, also one it first meets as a predecessor; the sample CA7 net
// draws a link for every row, also for a network that releases several jobs.
TEST(NetSite, TheSampleSchedulerNetsDescribeAndLinkEveryJob)
{
    Site site;
    ASSERT_TRUE(site.Open());
    struct DetailsHost : FixtureHost {
        void ShowDetails(const std::vector<std::pair<QString, QString>>& pairs) override { details = pairs; }
        std::vector<std::pair<QString, QString>> details;
    } host;
    ASSERT_TRUE(host.loaded);
    ScriptedPrompter prompter;

    auto build = [&host](FixtureSource& rows) {
        auto net = CNetCtrl::CreateInstance(
            &host, &rows, host.config.GetNetplanDef(rows.header.DSPL_NAME, 1, false).net_class);
        net->SetWindowSize(QSizeF(800, 600), 96);
        net->InitAll();
        return net;
    };
    FixtureSource orvelRows = site.Rows(402, QStringLiteral("GRAPHORVEL"), 1, QStringLiteral("v_orvel"));
    auto orvel = build(orvelRows);
    ASSERT_TRUE(orvel->IsInitialized());
    int nets = 0;
    for (int node = 1; node <= orvel->NodeCount(); ++node) {
        if (orvel->NodeParam(node)->type != QLatin1String("NET"))
            continue;
        ++nets;
        host.details.clear();
        orvel->ShowNodeDetails(node);
        const auto description = std::find_if(host.details.begin(), host.details.end(),
            [](const auto& pair) { return pair.first == QLatin1String("AVGSDESC"); });
        ASSERT_NE(description, host.details.end()) << node;
        EXPECT_FALSE(description->second.trimmed().isEmpty()) << "node " << node;
    }
    EXPECT_GT(nets, 30);

    FixtureSource ca7Rows = site.Rows(406, QStringLiteral("GRAPHCA7"), 1, QStringLiteral("v_ca7"));
    auto ca7 = build(ca7Rows);
    ASSERT_TRUE(ca7->IsInitialized());
    EXPECT_EQ(ca7->LinkCount(), static_cast<int>(ca7Rows.rows.size()));
}

}  // namespace
}  // namespace qorin::test
