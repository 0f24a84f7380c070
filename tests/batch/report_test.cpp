// HTML reports and pictures of scripts: the page and its tables, links that reach the files a scan writes,
// the image options, and net pictures in their own file or in a report.
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/script_pictures.h"
#include "batch/script_run.h"
#include "batch/statements.h"

#include "config/cfg.h"
#include "foundation/display_lookup.h"
#include "script_fixture.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

using namespace qorin::test;

namespace {

std::string Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::vector<std::array<const char*, 3>> Jobs()
{
    return {{"PAY1", "OK", "0"}, {"Pay#2", "ERROR", "12"}, {"\"><b>x", "ERROR", "4"}};
}

// Runs the text against one job snapshot with D as the folder; the report is closed afterwards.
std::string Report(const QString& script, TempDir& dir, bool* ok = nullptr, const char* name = "r.htm")
{
    Managers run;
    run.data.Append(JobSnapshot("Jobs & more", Jobs()));
    const bool result = RunText(script, run, nullptr, {{"D", QString::fromStdString(dir.path())}});
    const bool closed = run.files.CloseFile();
    if (ok)
        *ok = result && closed;
    return Read(dir.file(name));
}

}  // namespace

TEST(ScriptReport, APageWithItsTablesHeaderAndFooterOnce)
{
    LogLines log;
    TempDir dir;
    bool ok = false;
    const std::string page = Report("table_color = green\ncreate_htm_file = '^D^/r.htm'\nseparator\n"
                                    "table_style = record\narrange = 'JOB;RC'\ncreate_htm_file = '^D^/R.HTM'",
        dir, &ok);
    EXPECT_TRUE(ok) << log.All();
    EXPECT_EQ(
        page.find(
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<style type=\"text/css\">\r\n"),
        0u);
    EXPECT_EQ(Count(page, "<!DOCTYPE"), 1u);
    EXPECT_EQ(Count(page, "</html>"), 1u);
    EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
    EXPECT_NE(page.find(".violet th {"), std::string::npos);  // the built-in sheet
    EXPECT_NE(page.find("<p>Jobs&nbsp;&amp;&nbsp;more</p>\r\n<div class=\"table green\">\r\n<table class=\"JOBLIST\">"),
        std::string::npos);
    // Normal layout: integers right-aligned in header and cells; server text escaped.
    EXPECT_NE(page.find("<th title=\"RC\" style=\"text-align:right\">RC</th>"), std::string::npos);
    EXPECT_NE(page.find("<td style=\"text-align:right\">12</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>&quot;&gt;&lt;b&gt;x</td>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("<p></p><hr><p></p>"), std::string::npos);
    // Record layout: one table per row, two breaks between three, no alignment.
    const std::string record = page.substr(page.rfind("<hr>"));
    EXPECT_EQ(Count(record, "<table class"), 3u);
    EXPECT_EQ(Count(record, "<br>"), 2u);
    EXPECT_NE(record.find("<tr>\r\n<th title=\"RC\">RC</th>\r\n<td>12</td>\r\n</tr>"), std::string::npos);
    EXPECT_TRUE(log.Has("HTM data have been written successfully"));
}

TEST(ScriptReport, LinksReachTheFilesAScanWritesAndStayInert)
{
    LogLines log;
    TempDir dir;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    ASSERT_TRUE(RunText("link = 'Jobs/%job%.htm;blank'\ncreate_htm_file = '^D^/r.htm'\nscan = ''\n"
                        "  create_htm_file = '^D^/Jobs/%JOB%.htm'\nend-scan",
        run, nullptr, {{"D", QString::fromStdString(dir.path())}}))
        << log.All();
    ASSERT_TRUE(run.files.CloseFile());
    const std::string page = Read(dir.file("r.htm"));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (auto match = href.globalMatch(QString::fromStdString(page)); match.hasNext(); ++links) {
        const QString address = QUrl::fromPercentEncoding(
            match.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")).toLatin1());
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path()) + "/" + address)) << address.toStdString();
    }
    EXPECT_EQ(links, 3);
    EXPECT_NE(page.find("href=\"Jobs/Pay@2.htm\" target=\"_blank\""), std::string::npos) << page;
    EXPECT_NE(page.find("href=\"Jobs/%22%3E%3Cb%3Ex.htm\""), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST(ScriptReport, ReportsWhatStopsATable)
{
    struct Case {
        const char* script;
        bool ok;
        const char* line;
        const char* absent;  // not in the page
    };
    const Case cases[] = {
        {"link = 'x/%NOPE%.htm'\ncreate_htm_file = '^D^/r.htm'", false,
            "error   (line 002): unknown field found in the link: nope", "<p>"},
        {"arrange = 'JOB;NOPE'\ncreate_htm_file = '^D^/r.htm'", false,
            "error   (line 002): unknown arrange field specified: NOPE", "<p>"},
        {"link = 'x/%RC%.htm'\narrange = 'JOB'\ncreate_htm_file = '^D^/r.htm'", true,
            "HTM data have been written successfully", "href"},
        {"css = 'my.css'\ncreate_htm_file = '^D^/r.htm'", true, "HTM data have been written successfully", "<div"},
        {"create_htm_file = ''", false, "error   (line 001): no file is opened", ""},
    };
    for (const Case& c : cases) {
        LogLines log;
        TempDir dir;
        bool ok = false;
        const std::string page = Report(c.script, dir, &ok);
        EXPECT_EQ(ok, c.ok) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.script << "\n" << log.All();
        if (*c.absent) {
            EXPECT_EQ(page.find(c.absent), std::string::npos) << c.script << "\n" << page;
        }
    }
    TempDir dir;
    EXPECT_NE(Report("css = 'my.css'\ncreate_htm_file = '^D^/r.htm'", dir)
                  .find("<link rel=\"stylesheet\" type=\"text/css\" href=\"my.css\">"),
        std::string::npos);
}

// A statement's own words stand whole though a secret spells one; what it echoes of a value that an earlier
// statement made of a secret is masked.
TEST(ScriptReport, EchoesHideTheRunsSecretsAndTheProgramsWordsStand)
{
    LogLines log;
    TempDir dir;
    Managers run;
    run.data.Append(JobSnapshot("Jobs", Jobs()));
    RunText("set_title = 'a ^MY_PWD^'\narrange = 'JOB;^DB_PASSWORD^'\ncreate_htm_file = '^D^/r.htm'", run, nullptr,
        {{"D", QString::fromStdString(dir.path())}, {"DB_PASSWORD", "NOPE7"}, {"MY_PWD", "title"}});
    run.files.CloseFile();
    EXPECT_TRUE(log.Has("message (line 001): title set: a ***")) << log.All();
    EXPECT_TRUE(log.Has("error   (line 003): unknown arrange field specified: ***")) << log.All();
    EXPECT_FALSE(log.Has("NOPE7")) << log.All();
}

TEST(ScriptReport, AReportThatCannotReachTheDiskFailsTheRun)
{
    LogLines log;
    TempDir dir;
    dir.write("full.bif", "create_htm_file = '/dev/full'\n");
    UnattendedScriptHost host;
    EXPECT_EQ(RunScriptFile(QString::fromStdString(dir.file("full.bif")), {}, &host, ';').exitCode, 8);
}

TEST(ScriptImages, OptionsCheckTheirArguments)
{
    struct Case {
        const char* script;
        bool ok;
        const char* line;
    };
    const Case cases[] = {
        {"image_size = 50", true, "image_size set to: 50"},
        {"image_size = 6000", true, "image_size set to: 6000"},
        {"image_size = 49", false, "value out of range (50 - 6000 is allowed)"},
        {"image_size = 800,6001", false, "value out of range (50 - 6000 is allowed)"},
        {"image_size = 0%", false, "value out of range (1% - 1000% is allowed)"},
        {"image_size = 1001%", false, "value out of range (1% - 1000% is allowed)"},
        {"image_size = 050%", true, "image_size set to: 50%"},
        {"image_size = 'AUTO'", true, "image_size set to: auto"},
        {"image_size = 800,600", true, "image_size set to: 800,600"},
        {"image_size = 800,600,400", false, "=auto or =n or =n% expected"},
        {"image_size = wide", false, "=auto or =n or =n% expected"},
        {"image_size 800", false, "=auto or =n or =n% expected"},
        {"line_chart = ''", false, "empty line chart found"},
        {"pie_chart", false, "='pie_chart_name' expected"},
        {"hbar_chart = 'Runs'", true, "hbar chart set: Runs"},
        {"annotation", false, "='annotation' expected"},
        {"annotation = 'Job %JOB% ended'", true, "annotation set: Job %JOB% ended"},
    };
    for (const Case& c : cases) {
        LogLines log;
        Managers run;
        EXPECT_EQ(RunText(c.script, run), c.ok) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.script << "\n" << log.All();
    }
    Managers run;
    ASSERT_TRUE(RunText("annotation = 'Job %JOB% ended %END%'", run));
    EXPECT_EQ(run.options.GetSet("annotation_column_variables"), (std::set<QString> {"END", "JOB"}));
    ASSERT_TRUE(RunText("annotation = '%A%B%'", run));
    EXPECT_EQ(run.options.GetSet("annotation_column_variables"), (std::set<QString> {"B"}));
}

TEST(ScriptImages, SizesAsTheExportersReadThem)
{
    struct Case {
        const char* text;
        bool automatic;
        int percent, width;
        QSize chart;
    };
    const Case cases[] = {
        {"auto", true, 0, 0, {1600, 1200}},
        {"50%", false, 50, 1600, {1600, 1200}},
        {"80", false, 0, 100, {80, 60}},
        {"800,600", false, 0, 800, {800, 600}},
        {"6000,99", false, 0, 6000, {6000, 100}},
    };
    for (const Case& c : cases) {
        const ScriptImageSize size = ScriptImageSize::FromOption(QString::fromLatin1(c.text));
        EXPECT_EQ(size.automatic, c.automatic) << c.text;
        EXPECT_EQ(size.percent, c.percent) << c.text;
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.chart, c.chart) << c.text;
    }
}

namespace {

const char* kNetDefinitions = R"(<qorin_init><netplans>
  <graph id="GRAPHIMG" ver="1" label="Image net" net_class="">
    <column_names>
      <column pos="1" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="2" db_name="SUCC" dspl_name="Job"/>
    </column_names>
    <nodes><node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC]]"/></nodes>
    <links pred="PRED" succ="SUCC"><link id="L" expr="1=1" layout=""/></links>
  </graph></netplans></qorin_init>)";

// GRAPHIMG and GRAPHODD are nets, GRAPHBAR a time-bar display; everything else is a table.
class Displays : public CQoTools::DisplayLookup {
public:
    std::map<int, QString> DisplayNames() const override { return {}; }
    std::map<QString, int> DisplayVersions() const override { return {}; }
    bool HasDefinition(CQoTools::DefinitionKind kind, const QString& id) const override
    {
        if (kind == CQoTools::DefinitionKind::BarChart)
            return id == QLatin1String("GRAPHBAR");
        return kind == CQoTools::DefinitionKind::Netplan && id.startsWith(QLatin1String("GRAPH")) &&
            id != QLatin1String("GRAPHBAR");
    }
    std::optional<QString> DefinitionLabel(CQoTools::DefinitionKind, const QString&, int) const override
    {
        return std::nullopt;
    }
    std::optional<QString> DefinitionClass(CQoTools::DefinitionKind, const QString& id, int) const override
    {
        return id == QLatin1String("GRAPHODD") ? QStringLiteral("CNetCtrlNoSuchKind") : QString();
    }
};

class NetPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("nets.xml", kNetDefinitions);
        ASSERT_TRUE(cfg.LoadDef({QString::fromStdString(dir.file("nets.xml"))}));
        CQoTools::SetDisplayLookup(&displays);
        RegisterNetPictures(cfg);
    }
    void TearDown() override
    {
        RegisterScriptPicture(PictureKind::Net, {});
        CQoTools::SetDisplayLookup(nullptr);
    }
    // A net of A -> B -> C under the display name.
    static std::unique_ptr<CBifData> Net(const QString& display)
    {
        auto snapshot = std::make_unique<CBifData>();
        snapshot->m_strTitle = QStringLiteral("Net & jobs");
        snapshot->m_nDisplayVersion = 1;
        snapshot->m_pTcpHPTPnl = std::make_unique<CTcpHPTPnl>();
        snapshot->m_pTcpHPTPnl->DSPL_NAME = display;
        snapshot->m_pTcpHPTPnl->AddColumn("PRED", 1, 8, 0, 4, 8, 1);
        snapshot->m_pTcpHPTPnl->AddColumn("SUCC", 9, 8, 0, 4, 8, 1);
        SharedRows rows;
        for (const char* row : {"        A       ", "A       B       ", "B       C       "})
            rows.Append(CTcpHPResultLine::FromString(QByteArray(row)));
        snapshot->m_rows = std::move(rows);
        return snapshot;
    }
    bool Run(const QString& script, Managers& run)
    {
        return RunText(script, run, nullptr, {{"D", QString::fromStdString(dir.path())}});
    }
    TempDir dir;
    CCfg cfg;
    Displays displays;
};

}  // namespace

TEST_F(NetPictures, AReportTakesTheImageBesideItWithItsBlock)
{
    LogLines log;
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHIMG")));
    ASSERT_TRUE(Run("create_htm_file = '^D^/Out/r.htm'\nimage_size = 300\nannotation = 'Net\\nof jobs'\n"
                    "create_png_file = ''\nimage_size = 50%\ncreate_png_file = ''",
        run))
        << log.All();
    ASSERT_TRUE(run.files.CloseFile());
    const std::string page = Read(dir.file("Out/r.htm"));
    static const QRegularExpression image(
        QStringLiteral("<p>Net&nbsp;&amp;&nbsp;jobs</p>\r\n<div class=\"imgnet\">\r\n"
                       "<img src=\"(net[0-9a-f]+\\.png)\" width=\"300\" height=\"([0-9]+)\">\r\n</div>"));
    const QRegularExpressionMatch match = image.match(QString::fromStdString(page));
    ASSERT_TRUE(match.hasMatch()) << page;
    // The block gives the size of the file written, the annotation's band included.
    const QSize written = QImageReader(QString::fromStdString(dir.file("Out/")) + match.captured(1)).size();
    EXPECT_EQ(written.width(), 300);
    EXPECT_EQ(written.height(), match.captured(2).toInt());
    EXPECT_NE(page.find("<div class=\"imgnet\" style=\"width:50%;\">\r\n<img src=\"net"), std::string::npos);
    EXPECT_NE(page.find("\" style=\"width:100%;\">"), std::string::npos);
    EXPECT_EQ(log.Count("graphic file has been created successfully"), 2);
    EXPECT_EQ(run.options.GetString("annotation"), QString());  // one picture only
}

TEST_F(NetPictures, OwnFilesAndReportsWithoutAFolder)
{
    LogLines log;
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHIMG")));
    ASSERT_TRUE(Run("create_png_file = '^D^/pics/Net.png'\ncreate_gif_file = '^D^/n.gif'", run)) << log.All();
    EXPECT_EQ(run.files.File(), nullptr);
    EXPECT_FALSE(QImage(QString::fromStdString(dir.file("pics/Net.png"))).isNull());
    QFile gif(QString::fromStdString(dir.file("n.gif")));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    EXPECT_EQ(gif.read(4), QByteArray("\x89PNG"));
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files), QStringList({"n.gif", "nets.xml"}));

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));
    Managers here;
    here.data.Append(Net(QStringLiteral("GRAPHIMG")));
    EXPECT_TRUE(Run("create_htm_file = 'r.htm'\ncreate_jpg_file = ''", here)) << log.All();
    EXPECT_TRUE(here.files.CloseFile());
    QDir::setCurrent(previous);
    const QStringList pictures = QDir(QString::fromStdString(dir.path())).entryList({"net*.jpg"}, QDir::Files);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_NE(Read(dir.file("r.htm")).find("<img src=\"" + pictures[0].toStdString() + "\">"), std::string::npos);
}

// An own file's known extension decides also a net's type, a metafile's included; a name of none takes the
// statement's.
TEST_F(NetPictures, AnOwnFilesNameGivesItsType)
{
    LogLines log;
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHIMG")));
    ASSERT_TRUE(Run("create_wmf_file = '^D^/n.png'\ncreate_png_file = '^D^/n.emf'\ncreate_jpg_file = '^D^/n.pdf'\n"
                    "create_emf_file = '^D^/n.dat'",
        run))
        << log.All();
    EXPECT_EQ(Read(dir.file("n.png")).substr(0, 4), "\x89PNG");
    EXPECT_EQ(Read(dir.file("n.emf")).substr(0, 4), std::string("\x01\0\0\0", 4));  // the EMF header record
    EXPECT_EQ(Read(dir.file("n.pdf")).substr(0, 2), "\xff\xd8");
    EXPECT_EQ(Read(dir.file("n.dat")).substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_FALSE(log.Has("using PNG format instead")) << log.All();
}

TEST_F(NetPictures, KindsThatCannotBeDrawnFailTheStatement)
{
    struct Case {
        const char* display;
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"GRAPHODD", "create_png_file = '^D^/x.png'", "failed to create the net control"},
        {"GRAPHBAR", "create_png_file = '^D^/x.png'", "failed to create the bar control"},
        {"JOBLIST", "create_png_file = '^D^/x.png'",
            "no chart specified (missing line_chart, pie_chart, vbar_chart or hbar_chart options)"},
        {"JOBLIST", "pie_chart = 'P'\nline_chart = 'L'\ncreate_png_file = '^D^/x.png'",
            "failed to create the line chart"},
    };
    for (const Case& c : cases) {
        LogLines log;
        Managers run;
        run.data.Append(Net(QString::fromLatin1(c.display)));
        EXPECT_FALSE(Run(c.script, run)) << c.script;
        EXPECT_TRUE(log.Has(c.line)) << c.display << "\n" << log.All();
        run.files.CloseFile();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("x.png")))) << c.display;
    }
    LogLines log;
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHODD")));
    Run("create_png_file = '^D^/x.png'", run);
    EXPECT_TRUE(log.Has("Unknown class requested: CNetCtrlNoSuchKind"));
}

TEST_F(NetPictures, AnAnnotationTakesTheScanRowsValues)
{
    LogLines log;
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHIMG")));
    ASSERT_TRUE(Run("scan = ''\n  annotation = 'Job %SUCC% after %PRED%, %NOPE%'\n"
                    "  create_png_file = '^D^/n_%SUCC%.png'\nend-scan\n"
                    "annotation = 'After %PRED%'\ncreate_bmp_file = '^D^/outside.bmp'",
        run))
        << log.All();
    EXPECT_EQ(log.Count("variable NOPE can't be replaced because the column was not found in the result set"), 3);
    EXPECT_TRUE(log.Has("the current line is not available (no parent scan block found), variables can't be replaced"));
    EXPECT_FALSE(log.Has("variable SUCC")) << log.All();
    EXPECT_FALSE(log.Has("variable PRED")) << log.All();
    for (const char* name : {"n_A.png", "n_B.png", "n_C.png", "outside.bmp"})
        EXPECT_FALSE(QImage(QString::fromStdString(dir.file(name))).isNull()) << name;
}

// The annotation's trace is written by the output statement, which did not put the secret into the text.
TEST_F(NetPictures, TheTraceOfAnAnnotationHidesTheSecretsThatWentIntoIt)
{
    LogLines log;
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    process.SetLevels(message, 1, protocol);
    Managers run;
    run.data.Append(Net(QStringLiteral("GRAPHIMG")));
    const bool ran = RunText(QStringLiteral("annotation = 'Key ^DB_PASSWORD^'\ncreate_png_file = '^D^/n.png'"), run,
        nullptr, {{"D", QString::fromStdString(dir.path())}, {"DB_PASSWORD", "Zq7#secretPW"}});
    process.SetLevels(message, trace, protocol);
    ASSERT_TRUE(ran) << log.All();
    EXPECT_TRUE(log.Has("Creating annotation: Key ***")) << log.All();
    EXPECT_FALSE(log.Has("secretPW")) << log.All();
    EXPECT_FALSE(QImage(QString::fromStdString(dir.file("n.png"))).isNull());
}

namespace {

// A red picture saved as p.png in the folder, as an export leaves it for the annotation.
QString RedPicture(const TempDir& dir, QSize size, QImage::Format format)
{
    const QString path = QString::fromStdString(dir.file("p.png"));
    QImage picture(size, format);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(path));
    return path;
}

}  // namespace

TEST(ScriptImages, AnAnnotationAddsABandAndWidensANarrowPicture)
{
    LogLines log;
    TempDir dir;
    const QString path = RedPicture(dir, {30, 40}, QImage::Format_ARGB32);
    Managers run;
    CBifParser parser(QString(), {}, 1, nullptr);
    CBifCmdAnnotation statement(&parser, QStringLiteral("= 'x'"), 0, 0);
    ASSERT_TRUE(AddAnnotation(statement, path, QStringLiteral("a long first line\\nsecond"), {}));
    const QImage one = QImage(path);
    EXPECT_GT(one.width(), 30 + 20);
    EXPECT_GT(one.height(), 40 + 10 + 2 * 8);
    EXPECT_EQ(one.pixelColor((one.width() - 30) / 2 + 15, 10), QColor(Qt::red));  // centred on top
    EXPECT_EQ(one.pixelColor(2, 10), QColor(Qt::white));
    EXPECT_EQ(one.pixelColor(2, one.height() - 2), QColor(237, 237, 237));

    dir.write("bad.png", "not an image");
    EXPECT_FALSE(AddAnnotation(statement, QString::fromStdString(dir.file("bad.png")), QStringLiteral("x"), {}));
    EXPECT_TRUE(log.Has("the created image can't be opened for adding an annotation"));
}

// The size an annotation would make is known before anything is drawn: a text that would add more than a
// bounded picture is refused there, and the file stays as the export wrote it.
TEST(ScriptImages, AnAnnotationTooLargeToDrawIsRefusedBeforeItsCanvas)
{
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const std::optional<QSize> plain = AnnotatedSize({320, 240}, {"Job ended", "second line"}, metrics);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width(), 320);
    EXPECT_EQ(plain->height(), 240 + 2 * metrics.height() + 10);
    EXPECT_FALSE(AnnotatedSize({320, 240}, {QString(1000000, u' ')}, metrics));  // a canvas of gigabytes
    EXPECT_FALSE(AnnotatedSize({320, 240}, QStringList(1000000, "x"), metrics));  // a million lines
    EXPECT_TRUE(AnnotatedSize({1000000, 64}, {"Job ended"}, metrics));  // the widest time bar keeps its note

    LogLines log;
    TempDir dir;
    const QString path = RedPicture(dir, {40, 30}, QImage::Format_RGB32);
    const std::string written = dir.read("p.png");
    CBifParser parser(QString(), {}, 1, nullptr);
    CBifCmdAnnotation statement(&parser, QStringLiteral("= 'x'"), 0, 0);
    EXPECT_FALSE(AddAnnotation(statement, path, QString(250000, u' '), {}));
    EXPECT_EQ(dir.read("p.png"), written);
    EXPECT_FALSE(log.Has("error")) << log.All();
}
