#include "cfg_fixture.h"
#include "support/full_disk.h"
#include "support/held_lock.h"
#include "support/scripted_prompter.h"

#include "config/settings_file.h"
#include "foundation/basekit/crypt_aes.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "libnetcomm/netcomm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qorin::test::CfgFixture;
using qorin::test::FileSizeLimit;
using qorin::test::HeldLock;
using qorin::test::ScriptedPrompter;
using USR = CCfg::_USR;
using Net = CCfg::_DEF::_NETPLAN;

// Texts that must survive the file: quotes, markup, line ends, letters beyond the ANSI code page.
const QString kAwkward = QString::fromUtf8("M\u00fcller \"x\" <a & b> 'c'\nzweite Zeile \u20ac \u0416\u0443\u043a");

void FillEverything(USR& user)
{
    user.global.msglevel = 2;
    user.global.trclevel = 1;
    user.global.outputlines = 0;
    user.global.wild_all = '%';
    user.global.csv = '\t';
    user.global.default_view = 'T';
    user.global.maxrows = 500;
    user.global.codepage = "Germany (IBM-273)";
    user.global.keepfilter = 1;
    user.global.syntax_highlighter["JCL"]["Comment"] = 0x010203;
    user.net_general = {4, 3, 0x00FF00, 0x800000};
    user.tab_font.faceName = "Courier New";
    user.tab_font.height = 12;
    user.tab_font.weight = 700;
    user.tab_font.italic = 1;
    user.favourites = {"GRAPHOPC", "JOBS", kAwkward};
    USR::_FILTER filter;
    filter.pred = 2;
    filter.succ = 3;
    filter.items[0] = {{kAwkward, "EQ", "A"}, {"  ", "NE", " "}};
    filter.items[7] = {{"X*", "GE", "O"}};
    user.filters["JOBS"]["Night " + kAwkward] = filter;
    user.shortcuts["JOBS"]["Short"] = {4, filter};
    // Statements are kept as Base64 of their ANSI form, as the format has them.
    user.sqls["JOBS"]["Mine"] = QString::fromUtf8("SELECT * FROM T WHERE A = 'M\u00fcller \u20ac \"x\"'\n  AND B < 1");
    user.free_sql["All"] = "SELECT 1\nFROM SYSIBM.SYSDUMMY1";
    USR::_TABLE_LAYOUT layout;
    layout.frozen_columns = 1;
    layout.columns = {{4, true, "A", "Job", "Job name"}, {1, false, "", "Run", kAwkward}};
    user.table_layouts["JOBS"] = layout;
    user.var_sets["BIF_CMD_LINE_VARS"] = {{"OUT", "/data/a.dat"}, {"Q", kAwkward}};
    USR::_NETPLAN& net = user.netplans["GRAPHOPC"];
    net.graph.emplace();
    net.graph->orientation = 2;
    net.graph->bgcolor = 0x123456;
    net.graph->cluster = "SYS";
    net.graph->dep_pred = 5;
    net.graph->dep_succ = 999;
    net.graph->bundling = 6;
    net.graph->rank.emplace();
    net.graph->rank->time_unit = 5;
    net.graph->rank->show_borders = 1;
    Net::_CLUSTER_FORMAT format;
    format.level = 1;
    format.frcolor = 0x0000FF;
    net.graph->cluster_formats[1] = format;
    Net::_NODE node;
    node.id = "JOB";
    node.shape = 6;
    node.thickness = 20;
    node.width = 1000;
    node.lines = 255;
    node.layout.Parse("[[($JOB//$SYS)--$TIME]]");
    node.fields["JOB"] = node.FieldFromNode("JOB");
    node.fields["JOB"].halign = 3;
    net.nodes = {node};
    Net::_LINK link;
    link.id = "DEP";
    link.routing = 2;
    link.thickness = 15;
    link.show_arrow = 0;
    net.links = {link};
    // A background left to the program stays so.
    user.netplans["GRAPHUNI"].graph.emplace();
}

void ExpectSame(const USR& a, const USR& b)
{
    EXPECT_EQ(a.global, b.global);
    EXPECT_EQ(a.net_general, b.net_general);
    EXPECT_EQ(a.tab_font, b.tab_font);
    EXPECT_EQ(a.favourites, b.favourites);
    EXPECT_EQ(a.filters, b.filters);
    EXPECT_EQ(a.shortcuts, b.shortcuts);
    EXPECT_EQ(a.sqls, b.sqls);
    EXPECT_EQ(a.free_sql, b.free_sql);
    EXPECT_EQ(a.table_layouts, b.table_layouts);
    EXPECT_EQ(a.var_sets, b.var_sets);
    ASSERT_EQ(a.netplans.size(), b.netplans.size());
    for (const auto& [id, net] : a.netplans) {
        const USR::_NETPLAN& other = b.netplans.at(id);
        EXPECT_EQ(net.nodes, other.nodes);
        EXPECT_EQ(net.links, other.links);
        ASSERT_EQ(net.graph.has_value(), other.graph.has_value());
        if (net.graph) {
            EXPECT_EQ(net.graph->cluster, other.graph->cluster);
            EXPECT_EQ(net.graph->rank, other.graph->rank);
            EXPECT_EQ(net.graph->cluster_formats, other.graph->cluster_formats);
            EXPECT_EQ(std::tie(net.graph->orientation, net.graph->bgcolor, net.graph->dep_pred, net.graph->dep_succ,
                          net.graph->bundling),
                std::tie(other.graph->orientation, other.graph->bgcolor, other.graph->dep_pred, other.graph->dep_succ,
                    other.graph->bundling));
        }
    }
}

bool Load(CfgFixture& f)
{
    std::set<QString> user, admin;
    return f.cfg.LoadProfile(user, admin, &f.messages);
}

// What the next start reads from the user's file of `f`.
USR::_GLOBAL SavedGlobal(const CfgFixture& f)
{
    CfgFixture after;
    after.cfg.m_userFile = f.cfg.m_userFile;
    EXPECT_TRUE(Load(after));
    return after.cfg.m_usr.global;
}

TEST(Settings, ASavedProfileReadsBackUnchanged)
{
    CfgFixture first;
    ASSERT_TRUE(Load(first));  // no file yet: one is written with the defaults
    ASSERT_TRUE(QFile::exists(first.cfg.m_userFile));
    FillEverything(first.cfg.m_usr);
    ASSERT_TRUE(first.cfg.SaveUserXml());

    CfgFixture second;
    second.cfg.m_userFile = first.cfg.m_userFile;
    ASSERT_TRUE(Load(second));
    ExpectSame(first.cfg.m_usr, second.cfg.m_usr);
    // And a second save writes the same bytes.
    const std::string bytes = first.dir.read("user/qorin_setting.xml");
    ASSERT_TRUE(second.cfg.SaveUserXml());
    EXPECT_EQ(first.dir.read("user/qorin_setting.xml"), bytes);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST(Settings, SectionsOfLaterViewsAreKept)
{
    CfgFixture f;
    f.dir.write("user/qorin_setting.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qorin_setting version=\"0.9\">\n"
        "  <later_view>\n    <display id=\"GRAPHSMF\">\n      <styles bgcolor=\"white\" gridline=\"1\"/>\n"
        "    </display>\n  </later_view>\n  <global>\n    <csv value=\",\"/>\n  </global>\n"
        "  <timebars><display id=\"X\" name='a \"b\"'/></timebars>\n</qorin_setting>\n");
    ASSERT_TRUE(Load(f));
    EXPECT_EQ(f.cfg.m_usr.global.csv, QChar(','));
    ASSERT_TRUE(f.cfg.SaveUserXml());
    const std::string saved = f.dir.read("user/qorin_setting.xml");
    EXPECT_NE(saved.find("<later_view>\r\n    <display id=\"GRAPHSMF\">\r\n      <styles bgcolor=\"white\" "
                         "gridline=\"1\"/>"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<display id=\"X\" name='a \"b\"'/>"), std::string::npos) << saved;
}

TEST(Settings, AFailedSaveLeavesTheOldFile)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const std::string before = f.dir.read("user/qorin_setting.xml");
    FillEverything(f.cfg.m_usr);
    ScriptedPrompter prompter {MessageButton::Ok};
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(f.cfg.SaveUserXml());
    }
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Failed to save the program setting.");
    EXPECT_EQ(f.dir.read("user/qorin_setting.xml"), before);

    // The first save at start-up happens before the log is open: its failure must reach the queued messages.
    CfgFixture early;
    QDir(early.Folder() + "user").removeRecursively();
    early.dir.write("user", "not a folder");
    ScriptedPrompter earlyPrompter {MessageButton::Ok};
    Load(early);
    const std::vector<int> numbers = early.Numbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 6007), numbers.end());
    EXPECT_EQ(earlyPrompter.boxes.size(), 1u);
}

TEST(Settings, ADamagedFileIsSetAsideAndReported)
{
    CfgFixture f;
    const std::string damaged = "<qorin_setting>\n  <global>\n    <csv value=\"|\"/>\n";
    f.dir.write("user/qorin_setting.xml", damaged);
    EXPECT_FALSE(Load(f));
    ASSERT_GE(f.messages.Messages().size(), 2u);
    EXPECT_EQ(f.messages.Messages()[0].number, 6011);
    EXPECT_TRUE(f.messages.Messages()[0].line.contains("qorin_setting.xml"))
        << f.messages.Messages()[0].line.toStdString();
    EXPECT_TRUE(f.messages.Messages()[1].line.contains("qorin_setting.xml.damaged"));
    EXPECT_EQ(f.dir.read("user/qorin_setting.xml.damaged"), damaged);
    EXPECT_EQ(f.cfg.m_usr.global.csv, QChar(';'));

    // Where it cannot be set aside, saving refuses to replace it.
    CfgFixture blocked;
    blocked.dir.write("user/qorin_setting.xml", damaged);
    blocked.cfg.m_userFileBlocked = blocked.cfg.m_userFile;
    ScriptedPrompter prompter {MessageButton::Ok};
    EXPECT_FALSE(blocked.cfg.SaveUserXml());
    EXPECT_EQ(blocked.dir.read("user/qorin_setting.xml"), damaged);

    for (const char* text : {"", "<other/>", "\xff\xfe\x00"}) {
        CfgFixture g;
        g.dir.write("user/qorin_setting.xml", text);
        EXPECT_FALSE(Load(g)) << text;
        EXPECT_TRUE(QFile::exists(g.cfg.m_userFile + ".damaged")) << text;
    }
}

// A pipe, a device without end or a file far too long in the settings file's place is not waited for and not
// read on for ever: the start says why at once, and no save replaces what stands there.
TEST(Settings, AFileThatCannotBeReadIsSaidAtOnceAndNeverWrittenOver)
{
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"pipe", "(it is a pipe)"}, {"device", "(it is a device)"}, {"too long", "(the file is longer than 64 MiB)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CfgFixture f;
        const std::string path = f.cfg.m_userFile.toStdString();
        if (std::string(c.name) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (std::string(c.name) == "device")
            std::filesystem::create_symlink("/dev/zero", path);
        else {
            f.dir.write("user/qorin_setting.xml", "<");
            std::filesystem::resize_file(path, std::uintmax_t(65) << 20);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Load(f));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_FALSE(f.messages.Messages().empty());
        EXPECT_EQ(f.messages.Messages()[0].number, 6011);
        EXPECT_TRUE(f.messages.Messages()[0].line.contains(f.cfg.m_userFile + " " + c.reason))
            << f.messages.Messages()[0].line.toStdString();

        f.cfg.m_usr.global.maxrows = 777;
        ScriptedPrompter prompter {MessageButton::Ok};
        EXPECT_FALSE(f.cfg.SaveUserXml());
        EXPECT_EQ(prompter.boxes.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(f.cfg.m_userFile + ".damaged"));
        const auto status = std::filesystem::symlink_status(path);
        if (std::string(c.name) == "pipe")
            EXPECT_EQ(status.type(), std::filesystem::file_type::fifo);
        else if (std::string(c.name) == "device")
            EXPECT_EQ(status.type(), std::filesystem::file_type::symlink);
        else
            EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(65) << 20);
    }
}

// A file that could be read at the start and cannot at a save (another client left a pipe there, say) is not
// replaced: that save fails with its reason, and the next one, once the file reads again, goes through.
TEST(Settings, ASaveNeverReplacesAFileItCannotRead)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const std::string path = f.cfg.m_userFile.toStdString();
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    f.cfg.m_usr.global.maxrows = 777;
    const auto start = std::chrono::steady_clock::now();
    const CfgFixture::Said said = f.Traced([&] { return f.cfg.SaveUserXml(); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(said.loaded);
    EXPECT_EQ(said.boxes, QStringList {CCfg::kSaveFailed});
    EXPECT_NE(said.trace.find("the file cannot be read (it is a pipe)"), std::string::npos) << said.trace;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
    std::filesystem::remove(path);
    ScriptedPrompter prompter;
    EXPECT_TRUE(f.cfg.SaveUserXml());
    EXPECT_EQ(SavedGlobal(f).maxrows, 777);
}

TEST(Settings, GarbageIsNeverTakenInSilence)
{
    // Damage the reader would have let through: the file is refused and set aside.
    for (const std::string& text :
        {std::string("<qorin_setting><global><csv value=\"|\0\"/></global></qorin_setting>", 65),
            std::string(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><qorin_setting><x v=\"\xc3\x28\"/></qorin_setting>")}) {
        CfgFixture f;
        f.dir.write("user/qorin_setting.xml", text);
        EXPECT_FALSE(Load(f));
        EXPECT_TRUE(QFile::exists(f.cfg.m_userFile + ".damaged"));
    }
    // Values it does not take are each said.
    CfgFixture f;
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><global><codepage value=\"No such table\"/><maxrows value=\"-5\"/>"
        "<msglevel value=\"99999999999\"/><csv value=\"\"/></global></qorin_setting>");
    Load(f);
    QStringList said;
    for (const StartupMessage& message : f.messages.Messages())
        said << message.line;
    for (const char* part : {"No such table", "maxrows", "msglevel", "csv"})
        EXPECT_TRUE(said.join('\n').contains(QLatin1String(part))) << part << "\n" << said.join('\n').toStdString();
}

// A code page not chosen is no setting: a new file leaves it out, and an empty one that an older run wrote is
// read without a word and keeps the first start asking.
TEST(Settings, ACodePageNotChosenIsLeftOutAndAnEmptyOneIsNoError)
{
    CfgFixture fresh;
    ASSERT_TRUE(Load(fresh));
    EXPECT_EQ(fresh.dir.read("user/qorin_setting.xml").find("codepage"), std::string::npos);

    CfgFixture older;
    older.dir.write("user/qorin_setting.xml", "<qorin_setting><global><codepage value=\"\"/></global></qorin_setting>");
    std::set<QString> user, admin;
    ASSERT_TRUE(older.cfg.LoadProfile(user, admin, &older.messages));
    QStringList said;
    for (const StartupMessage& message : older.messages.Messages())
        said << message.line;
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_EQ(user.count("codepage"), 0u);
    EXPECT_TRUE(older.cfg.m_usr.global.codepage.isEmpty());
}

TEST(Settings, NamesAndReferencesXmlHasNotAreSaid)
{
    // A name no XML name can be is damage: the file is set aside.
    for (const char* text : {"<qorin_setting><glo&#1;bal/></qorin_setting>",
             "<qorin_setting><global><csv va;lue=\"|\"/></global></qorin_setting>"}) {
        CfgFixture f;
        f.dir.write("user/qorin_setting.xml", text);
        EXPECT_FALSE(Load(f)) << text;
        EXPECT_TRUE(QFile::exists(f.cfg.m_userFile + ".damaged")) << text;
    }
    // References that mean nothing are said and kept; a lone ampersand, as the program writes it, is not.
    CfgFixture f;
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><bif><var_sets><var_set name=\"s\"><var name=\"a\" value=\"&bogus;\"/>"
        "<var name=\"b\" value=\"x&#xD800;\"/><var name=\"c\" value=\"RR&D; &amp; &#65;D R&D; &amp; &#65;amp; R&D; "
        "&amp; &#65;#65;\"/></var_set>"
        "</var_sets></bif><global><syntax_highlighter><jcl><token name=\"Comment\" color=\"-4294967286;0;0\"/>"
        "</jcl></syntax_highlighter></global></qorin_setting>");
    ASSERT_TRUE(Load(f));
    QStringList said;
    for (const StartupMessage& message : f.messages.Messages())
        said << message.line;
    const QString all = said.join('\n');
    for (const char* part : {"&bogus;", "&#xD800;", "-4294967286"})
        EXPECT_TRUE(all.contains(QLatin1String(part))) << part << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("R&D"))) << all.toStdString();
    EXPECT_EQ(f.cfg.m_usr.var_sets.at("s").at("a"), "&bogus;");
}

TEST(Settings, LockedGroupsKeepTheAdministratorsValues)
{
    CfgFixture f;
    ASSERT_TRUE(f.ReadIni("[disabled_options]\ngeneral.basic.logging=1\nnetplans.node=1\n"));
    f.dir.write("program/qorin_setting.xml",
        "<qorin_setting><global><msglevel value=\"1\"/><csv value=\",\"/></global></qorin_setting>");
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><global><msglevel value=\"3\"/><csv value=\"|\"/><outputlines value=\"5\"/></global>"
        "<netplans><display id=\"N\"><graph bgcolor=\"red\"/><nodes><node id=\"A\" shape=\"oval\"/></nodes>"
        "</display></netplans></qorin_setting>");
    std::set<QString> user, admin;
    ASSERT_TRUE(f.cfg.LoadProfile(user, admin, &f.messages));
    EXPECT_EQ(f.cfg.m_usr.global.msglevel, 1);
    EXPECT_EQ(f.cfg.m_usr.global.outputlines, 10000);
    EXPECT_EQ(f.cfg.m_usr.global.csv, QChar('|'));
    EXPECT_TRUE(f.cfg.m_usr.netplans.at("N").graph.has_value());
    EXPECT_TRUE(f.cfg.m_usr.netplans.at("N").nodes.empty());
    EXPECT_EQ(admin, (std::set<QString> {"msglevel", "csv"}));
    EXPECT_EQ(user.count("csv"), 1u);
    EXPECT_EQ(user.count("msglevel"), 0u);
}

TEST(Settings, EntriesThatBreakTheRulesAreDropped)
{
    CfgFixture f;
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting>"
        "<search><filters><display id=\"D\">"
        "<filter id=\"ok\"><item id=\"1\"><row value=\"a\" oper=\"EQ\" log=\" \"/></item><item id=\"2\"/></filter>"
        "<filter id=\"  \"><item id=\"1\"><row value=\"a\" oper=\"EQ\" log=\" \"/></item></filter>"
        "<filter id=\"negative\"><item id=\"-1\"><row value=\"a\" oper=\"EQ\" log=\" \"/></item></filter>"
        "<filter id=\"rowless\"><item id=\"1\"><row value=\"a\" oper=\"EQ\"/></item></filter>"
        "</display><display id=\"E\"><filter id=\"x\"><item id=\"z\"/></filter></display></filters>"
        "<sqls><display id=\"D\"><sql id=\"s\" value=\"U0VMRUNU\"/><sql id=\"empty\" value=\"\"/>"
        "<sql id=\" \" value=\"U0VMRUNU\"/></display></sqls></search>"
        "<free_sql><sql id=\"a\" value=\"U0VMRUNU\"/><sql id=\"b\" value=\"AAAA\"/></free_sql>"
        "<table_layout>"
        "<display id=\"good\" frozen_columns=\"0\"><column id=\"1\" visible=\"1\" sort=\"D\" header=\"h\" "
        "legend=\"l\"/></display>"
        "<display id=\"sort\" frozen_columns=\"0\"><column id=\"1\" visible=\"1\" sort=\"X\" header=\"h\" "
        "legend=\"l\"/></display>"
        "<display id=\"visible\" frozen_columns=\"0\"><column id=\"1\" visible=\"yes\" sort=\"\" header=\"h\" "
        "legend=\"l\"/></display>"
        "<display id=\"header\" frozen_columns=\"0\"><column id=\"1\" visible=\"0\" sort=\"\" header=\"\" "
        "legend=\"l\"/></display>"
        "<display id=\"frozen\" frozen_columns=\"one\"><column id=\"1\" visible=\"0\" sort=\"\" header=\"h\" "
        "legend=\"l\"/></display>"
        "</table_layout></qorin_setting>");
    ASSERT_TRUE(Load(f));
    const USR& user = f.cfg.m_usr;
    ASSERT_EQ(user.filters.size(), 1u);
    EXPECT_EQ(user.filters.at("D").size(), 1u);
    EXPECT_EQ(user.filters.at("D").at("ok").items.size(), 1u);  // the empty item goes
    EXPECT_EQ(user.sqls.at("D").size(), 1u);
    EXPECT_EQ(user.sqls.at("D").at("s"), "SELECT");
    EXPECT_EQ(user.free_sql.size(), 1u);
    EXPECT_EQ(user.table_layouts.size(), 1u);
    EXPECT_EQ(user.table_layouts.count("good"), 1u);
}

TEST(Settings, OnlyKnownHighlighterClassesAreRead)
{
    CfgFixture f;
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><global><syntax_highlighter>"
        "<jcl><token name=\"Comment\" color=\"1;2;3\"/><token name=\"Invented\" color=\"red\"/>"
        "<token name=\"Label\" color=\"no colour\"/></jcl><pli><token name=\"Comment\" color=\"red\"/></pli>"
        "<cobol><token name=\"Keyword\" color=\"red\"/></cobol>"
        "</syntax_highlighter></global></qorin_setting>");
    ASSERT_TRUE(Load(f));
    const auto& map = f.cfg.m_usr.global.syntax_highlighter;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("JCL").size(), 8u);
    EXPECT_EQ(map.at("JCL").at("Comment"), 0x030201);
    EXPECT_EQ(map.at("JCL").at("Label"), 0x00A400);
    EXPECT_EQ(map.at("Cobol").at("Keyword"), 0x0000FF);
}

}  // namespace

// Passwords among the script variables: by name or because a logon takes them; never in the file in clear,
// read back as they were, and files of earlier versions, with every value in clear, still read.
TEST(Settings, PasswordVariablesAreStoredEncoded)
{
    CfgFixture f;
    const QString key = f.Folder() + "qorin.key";
    Tvl::CryptAESKey::CreateFromRandomBytes(Tvl::WrappingKey::from_hex(Settings().aesWrappingKey.toStdString()))
        ->save_to_file(key.toStdString());
    cm_set_kvl_dll("/nonexistent/libckvl-1.so");
    Settings().cryptKey = key;
    f.dir.write("user/qorin_setting.xml",
        "<qorin_setting><bif><var_sets><var_set name=\"Prod\"><var name=\"Db_Password\" value=\"old-clear\"/>"
        "<var name=\"ROWS\" value=\"5\"/></var_set></var_sets></bif></qorin_setting>");
    ASSERT_TRUE(Load(f));
    EXPECT_EQ(f.cfg.m_usr.var_sets.at("Prod").at("Db_Password"), "old-clear");
    // A password goes to the server in the ANSI code page, and is kept in it as the connection passwords are.
    const QString awkward = QString::fromUtf8("M\u00fcller \"x\" <a & b> 'c'\nzweite \u20ac");
    f.cfg.m_usr.var_sets["Prod"]["LOGON_VALUE"] = awkward;
    f.cfg.m_usr.secret_vars.insert("LOGON_VALUE");
    f.cfg.m_usr.var_sets["Prod"]["EMPTY_PWD"] = "";
    ASSERT_TRUE(f.cfg.SaveUserXml());
    // Readable by its owner alone, also where the file it replaced was not.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(f.cfg.m_userFile) & others, QFileDevice::Permissions());
    const std::string saved = f.dir.read("user/qorin_setting.xml");
    for (const char* clear : {"old-clear", "Müller", "zweite"})
        EXPECT_EQ(saved.find(clear), std::string::npos) << clear << "\n" << saved;
    EXPECT_NE(saved.find("<var name=\"ROWS\" value=\"5\"/>"), std::string::npos) << saved;

    CfgFixture again;
    again.cfg.m_userFile = f.cfg.m_userFile;
    ASSERT_TRUE(Load(again));
    EXPECT_EQ(again.cfg.m_usr.var_sets, f.cfg.m_usr.var_sets);
    EXPECT_TRUE(again.cfg.m_usr.secret_vars.count("LOGON_VALUE"));

    // Without the key the values cannot be read, and saving keeps their stored form rather than losing them.
    Settings().cryptKey.clear();
    CfgFixture keyless;
    keyless.cfg.m_userFile = f.cfg.m_userFile;
    ASSERT_TRUE(Load(keyless));
    EXPECT_EQ(keyless.cfg.m_usr.var_sets.at("Prod").at("LOGON_VALUE"), "");
    keyless.cfg.m_usr.var_sets["Prod"]["NEW_PASS"] = "typed-now";
    ASSERT_TRUE(keyless.cfg.SaveUserXml());
    EXPECT_EQ(f.dir.read("user/qorin_setting.xml").find("typed-now"), std::string::npos);
    Settings().cryptKey = key;
    CfgFixture restored;
    restored.cfg.m_userFile = f.cfg.m_userFile;
    ASSERT_TRUE(Load(restored));
    EXPECT_EQ(restored.cfg.m_usr.var_sets.at("Prod").at("LOGON_VALUE"), awkward);
    EXPECT_EQ(restored.cfg.m_usr.var_sets.at("Prod").at("NEW_PASS"), "");
    Settings().cryptKey.clear();
    cm_set_kvl_dll("libckvl-1.so");
}

// Two clients on one home folder, each saving the whole file from memory. Whatever the order of their saves,
// neither undoes what the other changed: every entry this client left alone is taken from the file as the
// other wrote it, a removal included.
TEST(Settings, TwoClientsOnOneFileKeepEachOthersChanges)
{
    using Edit = std::function<void(USR&)>;
    USR::_CHART_LINE chart;
    chart.options = std::make_unique<USR::_CHART_LINE::_PAGE_OPTIONS>();
    const Edit start = [&](USR& user) {
        user.var_sets["Prod"] = {{"ROWS", "5"}};
        user.filters["JOBS"]["Old"].pred = 1;
        user.charts.line["OPCJOBS"].name = "Jobs";
        user.charts.line["OPCJOBS"].charts.emplace("kept", chart);
        user.charts.line["OPCJOBS"].charts.emplace("dropped", chart);
        user.favourites = {"JOBS"};
    };
    const Edit first = [&](USR& user) {
        user.global.maxrows = 777;
        user.filters["JOBS"]["Night"].succ = 4;
        user.var_sets["BIF_CMD_LINE_VARS"] = {{"NAME", "value"}};
        user.charts.line["OPCJOBS"].charts.erase("dropped");
        user.favourites.push_back("FIRST");
        user.netplans["GRAPHOPC"].graph.emplace().bgcolor = 0x123456;
    };
    const Edit second = [&](USR& user) {
        user.global.startuplogon = 1;
        user.shortcuts["JOBS"]["Short"].pos = 2;
        user.var_sets["Prod"]["ROWS"] = "9";
        user.filters["JOBS"].erase("Old");
        user.charts.pie["OPCJOBS"].charts.emplace("pie", USR::_CHART_PIE());
        user.favourites.push_back("SECOND");
    };
    for (const bool firstSavesFirst : {true, false}) {
        CfgFixture a;
        ASSERT_TRUE(Load(a));
        start(a.cfg.m_usr);
        ASSERT_TRUE(a.cfg.SaveUserXml());
        CfgFixture b;
        b.cfg.m_userFile = a.cfg.m_userFile;
        ASSERT_TRUE(Load(b));
        first(a.cfg.m_usr);
        second(b.cfg.m_usr);
        ASSERT_TRUE((firstSavesFirst ? a : b).cfg.SaveUserXml());
        ASSERT_TRUE((firstSavesFirst ? b : a).cfg.SaveUserXml());
        // The one that saved first saves again with nothing new: it writes nothing of its old view back.
        ASSERT_TRUE((firstSavesFirst ? a : b).cfg.SaveUserXml());

        CfgFixture third;
        third.cfg.m_userFile = a.cfg.m_userFile;
        ASSERT_TRUE(Load(third));
        const USR& read = third.cfg.m_usr;
        SCOPED_TRACE(firstSavesFirst ? "first saves first" : "second saves first");
        EXPECT_EQ(read.global.maxrows, 777);
        EXPECT_EQ(read.global.startuplogon, 1);
        EXPECT_EQ(read.filters.at("JOBS").count("Night"), 1u);
        EXPECT_EQ(read.filters.at("JOBS").count("Old"), 0u);
        EXPECT_EQ(read.shortcuts.at("JOBS").at("Short").pos, 2);
        EXPECT_EQ(read.var_sets.at("BIF_CMD_LINE_VARS").at("NAME"), "value");
        EXPECT_EQ(read.var_sets.at("Prod").at("ROWS"), "9");
        EXPECT_EQ(read.charts.line.at("OPCJOBS").charts.count("kept"), 1u);
        EXPECT_EQ(read.charts.line.at("OPCJOBS").charts.count("dropped"), 0u);
        EXPECT_EQ(read.charts.pie.at("OPCJOBS").charts.count("pie"), 1u);
        EXPECT_EQ(read.netplans.at("GRAPHOPC").graph->bgcolor, 0x123456);
        EXPECT_EQ(read.favourites,
            QStringList({"JOBS", firstSavesFirst ? "FIRST" : "SECOND", firstSavesFirst ? "SECOND" : "FIRST"}));
        // Both clients hold what the file holds.
        for (const CfgFixture* client : {&a, &b}) {
            EXPECT_EQ(client->cfg.m_usr.global, read.global);
            EXPECT_EQ(client->cfg.m_usr.var_sets, read.var_sets);
            EXPECT_EQ(client->cfg.m_usr.filters, read.filters);
        }
    }

    // Both change the same entry: the later save is the one the user made last, and it stands.
    CfgFixture a;
    ASSERT_TRUE(Load(a));
    CfgFixture b;
    b.cfg.m_userFile = a.cfg.m_userFile;
    ASSERT_TRUE(Load(b));
    a.cfg.m_usr.global.maxrows = 1;
    b.cfg.m_usr.global.maxrows = 2;
    ASSERT_TRUE(a.cfg.SaveUserXml());
    ASSERT_TRUE(b.cfg.SaveUserXml());
    CfgFixture third;
    third.cfg.m_userFile = a.cfg.m_userFile;
    ASSERT_TRUE(Load(third));
    EXPECT_EQ(third.cfg.m_usr.global.maxrows, 2);
}

namespace {

// Whether a child process ended by itself with 0.
bool EndedWithZero(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Many clients saving at the same moment: each save waits its turn at the lock, and every change is kept.
TEST(Settings, ClientsSavingAtOnceKeepEveryChange)
{
    constexpr int kClients = 12;
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int client = 0; client < kClients; ++client) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            ScriptedPrompter prompter;
            // A variable set is one entry: each client's own set is its change.
            f.cfg.m_usr.var_sets["C" + QString::number(client)] = {{"V", "saved"}};
            char byte;
            (void)::read(go[0], &byte, 1);  // every client starts when the test closes the pipe
            const bool saved = f.cfg.SaveUserXml();
            f.cfg.m_usr.var_sets["D" + QString::number(client)] = {{"V", "saved"}};
            ::_exit(saved && f.cfg.SaveUserXml() && prompter.boxes.empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children)
        EXPECT_TRUE(EndedWithZero(child)) << "a save failed or showed a box";
    CfgFixture after;
    after.cfg.m_userFile = f.cfg.m_userFile;
    ASSERT_TRUE(Load(after));
    QStringList lost;
    for (int client = 0; client < kClients; ++client)
        for (const char* change : {"C", "D"})
            if (!after.cfg.m_usr.var_sets.count(change + QString::number(client)))
                lost << change + QString::number(client);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.cfg.m_userFile + ".lock"));
}

// A client in the middle of its save holds the lock: a save waits for it and then keeps its change. A lock
// whose client is gone holds nothing up.
TEST(Settings, ASaveWaitsForTheLockOfALiveClientAlone)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const QString lockPath = f.cfg.m_userFile + ".lock";
    const std::string before = f.dir.read("user/qorin_setting.xml");
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        const bool locked = lock.tryLock(0);
        (void)::write(held[1], "x", 1);
        ::sleep(4);
        // Nothing was written under this client's lock; now it writes its own change, as its save would.
        const bool untouched = f.dir.read("user/qorin_setting.xml") == before;
        f.cfg.m_usr.global.maxrows = 321;
        const QByteArray bytes = cfg::SettingsBytes(f.cfg.m_usr, f.cfg.m_version);
        const bool written = Tvl::SafeFile::write_all(
            f.cfg.m_userFile.toStdString(), std::string_view(bytes.constData(), bytes.size()), nullptr, true);
        lock.unlock();
        ::_exit(locked && untouched && written ? 0 : 1);
    }
    char byte;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    f.cfg.m_usr.global.startuplogon = 1;
    ScriptedPrompter prompter;
    EXPECT_TRUE(f.cfg.SaveUserXml());
    EXPECT_TRUE(EndedWithZero(child)) << "a save landed while the lock was held";
    CfgFixture after;
    after.cfg.m_userFile = f.cfg.m_userFile;
    ASSERT_TRUE(Load(after));
    EXPECT_EQ(after.cfg.m_usr.global.maxrows, 321);
    EXPECT_EQ(after.cfg.m_usr.global.startuplogon, 1);

    // A client that died holding the lock; an empty lock an hour old, whose client died before naming itself.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "its client is gone" : "an empty lock an hour old");
        if (named) {
            const pid_t holder = ::fork();
            ASSERT_GE(holder, 0);
            if (holder == 0) {
                QLockFile lock(lockPath);
                ::_exit(lock.tryLock(0) ? 0 : 1);  // the lock file stays behind
            }
            ASSERT_TRUE(EndedWithZero(holder));
        } else {
            f.dir.write("user/qorin_setting.xml.lock", "");
            std::filesystem::last_write_time(
                lockPath.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
        ASSERT_TRUE(QFileInfo::exists(lockPath));
        f.cfg.m_usr.global.maxrows = named ? 11 : 12;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(f.cfg.SaveUserXml());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    ::close(held[0]);
    ::close(held[1]);
    EXPECT_TRUE(prompter.boxes.empty());
}

// A folder, link or pipe where the lock belongs is no lock: the save fails at once with its box and says why,
// and leaves the file and the thing in the lock's place as they were.
TEST(Settings, ALockThatIsNoFileFailsTheSave)
{
    const struct {
        const char* kind;
        const char* said;
    } cases[] = {{"folder", " is a folder"}, {"link", " is a symbolic link"}, {"dangling link", " is a symbolic link"},
        {"pipe", " is not a file"}};
    for (const auto& c : cases) {
        const std::string kind = c.kind;
        SCOPED_TRACE(kind);
        CfgFixture f;
        ASSERT_TRUE(Load(f));
        const std::string before = f.dir.read("user/qorin_setting.xml");
        const std::string lockPath = f.cfg.m_userFile.toStdString() + ".lock";
        if (kind == "folder") {
            std::filesystem::create_directory(lockPath);
        } else if (kind == "pipe") {
            ASSERT_EQ(::mkfifo(lockPath.c_str(), 0600), 0);
        } else {
            f.dir.write("elsewhere", "");
            std::filesystem::create_symlink(f.dir.file(kind == "link" ? "elsewhere" : "none"), lockPath);
        }
        const auto type = std::filesystem::symlink_status(lockPath).type();
        f.cfg.m_usr.global.maxrows = 777;
        const auto start = std::chrono::steady_clock::now();
        const CfgFixture::Said said = f.Traced([&] { return f.cfg.SaveUserXml(); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(said.loaded);
        EXPECT_EQ(said.boxes, QStringList {"Failed to save the program setting."});
        EXPECT_NE(said.trace.find(lockPath + c.said), std::string::npos) << said.trace;
        EXPECT_EQ(said.trace.find("Configuration updated successfully"), std::string::npos) << said.trace;
        EXPECT_EQ(f.dir.read("user/qorin_setting.xml"), before);
        EXPECT_EQ(std::filesystem::symlink_status(lockPath).type(), type);
    }
}

// A live client's lock is never broken, however old; a window's save gives up on it within about a second
// with its box and keeps the change for the next save.
TEST(Settings, ALiveClientsLockIsWaitedForAndNeverBroken)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const QString lockPath = f.cfg.m_userFile + ".lock";
    HeldLock held(lockPath);
    // Older than any age at which a lock of a holder that cannot be told is broken.
    std::filesystem::last_write_time(
        lockPath.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    f.cfg.m_saveLockWait = CCfg::kWindowLockWait;
    f.cfg.m_usr.global.maxrows = 321;
    const auto start = std::chrono::steady_clock::now();
    const CfgFixture::Said said = f.Traced([&] { return f.cfg.SaveUserXml(); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(said.loaded);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::milliseconds(1800));
    EXPECT_EQ(said.boxes, QStringList {"Failed to save the program setting."});
    EXPECT_NE(said.trace.find("is held by another client (process " + std::to_string(held.Pid())), std::string::npos)
        << said.trace;
    EXPECT_TRUE(held.Release()) << "the live client's lock was broken";
    ScriptedPrompter prompter;
    EXPECT_TRUE(f.cfg.SaveUserXml());
    EXPECT_EQ(SavedGlobal(f).maxrows, 321);
}

// A lock that cannot be read says so at once, and is not taken for one held by another client. Root reads
// any file, so the save runs as the user "nobody", in a child.
TEST(Settings, ALockThatCannotBeReadHasItsOwnReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const std::string lockPath = f.cfg.m_userFile.toStdString() + ".lock";
    f.dir.write("user/qorin_setting.xml.lock", "1\nQorin\nhost\n");
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(f.dir.path().c_str(), nobody, nobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.dir.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
    ASSERT_EQ(::chown(lockPath.c_str(), 0, 0), 0);
    std::filesystem::permissions(lockPath, std::filesystem::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        CLog log;
        log.OpenFile(f.Folder() + "qorin.log", 3, 0, 0);
        CLog::SetProcess(&log);
        ScriptedPrompter prompter {MessageButton::Ok};
        const auto start = std::chrono::steady_clock::now();
        const bool failed = !f.cfg.SaveUserXml() && prompter.boxes.size() == 1;
        const bool atOnce = std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
        CLog::SetProcess(nullptr);
        ::_exit(failed && atOnce ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save did not fail at once with its box; 2: no such user";
    const std::string said = f.dir.read("qorin.log");
    EXPECT_NE(said.find(lockPath + " cannot be read (Permission denied)"), std::string::npos) << said;
    EXPECT_EQ(said.find("held by another client"), std::string::npos) << said;
}

// A NUL in a value (a chart name from an exchange file, say) would make the reader refuse the whole file and
// start from defaults; the writer never writes one.
TEST(Settings, NoValueMakesTheFileUnreadable)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const QString nul = QStringLiteral("Jobs") + QChar(0) + QStringLiteral("per class");
    f.cfg.m_usr.charts.pie["OPCJOBS"].charts.emplace(nul, USR::_CHART_PIE());
    f.cfg.m_usr.var_sets["Set"] = {{"V", nul}, {"W", QString(QChar(0xD800)) + "lone"}, {"X", "a\x01\x1f\x7f b"}};
    f.cfg.m_usr.global.maxrows = 12;
    ASSERT_TRUE(f.cfg.SaveUserXml());
    EXPECT_EQ(f.dir.read("user/qorin_setting.xml").find('\0'), std::string::npos);

    CfgFixture next;
    next.cfg.m_userFile = f.cfg.m_userFile;
    EXPECT_TRUE(Load(next)) << next.messages.Messages().front().line.toStdString();
    EXPECT_FALSE(QFile::exists(f.cfg.m_userFile + ".damaged"));
    EXPECT_EQ(next.cfg.m_usr.global.maxrows, 12);
    EXPECT_EQ(next.cfg.m_usr.charts.pie.at("OPCJOBS").charts.size(), 1u);
    EXPECT_EQ(next.cfg.m_usr.var_sets.at("Set").size(), 3u);
    EXPECT_EQ(next.cfg.m_usr.var_sets.at("Set").at("X"), "a\x01\x1f\x7f b");
}

// A settings file its owner made read-only is kept, as one in a folder that cannot be written is: the save
// fails with its box. Root may write any file, so as root the save runs as the user "nobody", in a child.
TEST(Settings, AReadOnlyFileIsKept)
{
    CfgFixture f;
    ASSERT_TRUE(Load(f));
    const std::string before = f.dir.read("user/qorin_setting.xml");
    std::filesystem::permissions(f.cfg.m_userFile.toStdString(), std::filesystem::perms(0444));
    f.cfg.m_usr.global.maxrows = 777;
    ScriptedPrompter prompter {MessageButton::Ok};
    const auto refused = [&] {
        return !f.cfg.SaveUserXml() && prompter.boxes.size() == 1 &&
            prompter.boxes[0].text == "Failed to save the program setting.";
    };
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        ASSERT_EQ(::chown(f.dir.path().c_str(), nobody, nobody), 0);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(f.dir.path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(::setgid(nobody) != 0 || ::setuid(nobody) != 0 ? 2 : refused() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced or no box was shown; 2: no such user";
    } else {
        EXPECT_TRUE(refused());
    }
    EXPECT_EQ(f.dir.read("user/qorin_setting.xml"), before);
    EXPECT_EQ(std::filesystem::status(f.cfg.m_userFile.toStdString()).permissions(), std::filesystem::perms(0444));
}
