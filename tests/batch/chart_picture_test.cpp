// Business charts as script pictures: the stored definition by display and exact name, the picture in its own
// file or a report, and a line chart's virtual columns gone again after the statement.
#include "batch/run_state.h"
#include "batch/script_pictures.h"

#include "config/cfg.h"
#include "foundation/display_lookup.h"
#include "script_fixture.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace qorin::test;

namespace {

class ChartPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChartBarDefinition bars;
        bars.data = std::make_unique<ChartBarDefinition::_PAGE_DATA>();
        bars.data->bundle = QStringLiteral("STATUS");
        bars.data->assignment = 1;
        bars.single_series = std::make_unique<ChartBarDefinition::_PAGE_SINGLE_SERIES>();
        bars.single_series->legend = QStringLiteral("Jobs");
        bars.options = std::make_unique<ChartBarDefinition::_PAGE_OPTIONS>();
        bars.options->vertical = 1;
        cfg.m_usr.charts.vbar[QStringLiteral("JOBLIST")].charts[QStringLiteral("By status")] = std::move(bars);
        // X: the first three letters of the job name as a number column; Y: the return code.
        ChartLineDefinition line;
        line.data = std::make_unique<ChartLineDefinition::_PAGE_DATA>();
        line.data->x = QStringLiteral("NUMBER");
        line.data->y = QStringLiteral("RC");
        VirtualColumnRecord number;
        number.name = QStringLiteral("NUMBER");
        number.baseName = QStringLiteral("JOB");
        number.format = 2;
        number.fnc.Parse(QStringLiteral("RIGHT(1)"));
        number.Restore();
        line.data->virtual_columns.push_back(number);
        line.single_curve = std::make_unique<ChartLineDefinition::_PAGE_SINGLE_CURVE>();
        line.options = std::make_unique<ChartLineDefinition::_PAGE_OPTIONS>();
        cfg.m_usr.charts.line[QStringLiteral("JOBLIST")].charts[QStringLiteral("Codes")] = std::move(line);
        RegisterChartPictures(cfg);
    }
    void TearDown() override
    {
        for (PictureKind kind :
            {PictureKind::LineChart, PictureKind::PieChart, PictureKind::VBarChart, PictureKind::HBarChart})
            RegisterScriptPicture(kind, {});
    }
    bool Run(const QString& script, Managers& run)
    {
        return RunText(script, run, nullptr, {{"D", QString::fromStdString(dir.path())}});
    }
    static std::unique_ptr<CBifData> Jobs()
    {
        return JobSnapshot("Jobs", {{"PAY1", "OK", "0"}, {"PAY2", "ERROR", "12"}, {"PAY3", "OK", "4"}});
    }
    TempDir dir;
    CCfg cfg;
};

}  // namespace

TEST_F(ChartPictures, StoredChartsAreDrawnOthersAreNotFound)
{
    LogLines log;
    Managers run;
    run.data.Append(Jobs());
    ASSERT_TRUE(Run("image_size = 400,300\nvbar_chart = 'By status'\ncreate_png_file = '^D^/bars.png'", run))
        << log.All();
    const QImage picture(QString::fromStdString(dir.file("bars.png")));
    EXPECT_EQ(picture.size(), QSize(400, 300));
    EXPECT_TRUE(log.Has("graphic file has been created successfully"));
    // Names compare exactly, case included; nothing is written.
    EXPECT_FALSE(Run("vbar_chart = 'by status'\ncreate_png_file = '^D^/none.png'", run));
    EXPECT_TRUE(log.Has("requested chart was not found: by status"));
    EXPECT_FALSE(log.Has("failed to create the vertical bar chart"));  // one error, not two
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("none.png"))));
}

TEST_F(ChartPictures, ALineChartsVirtualColumnsLastOnlyForItsPicture)
{
    LogLines log;
    Managers run;
    run.data.Append(Jobs());
    const CBifData& snapshot = *run.data.Latest();
    const size_t columns = snapshot.GetTPnl()->m_mapColumns.size();
    const std::string row(snapshot.GetLines().Row(0));
    ASSERT_TRUE(Run("create_htm_file = '^D^/r.htm'\nline_chart = 'Codes'\ncreate_png_file = ''", run)) << log.All();
    EXPECT_TRUE(run.files.CloseFile());
    EXPECT_EQ(snapshot.GetTPnl()->m_mapColumns.size(), columns);
    EXPECT_EQ(std::string(snapshot.GetLines().Row(0)), row);
    EXPECT_TRUE(log.Has("graphic file has been created successfully"));
}

// The exporters trace the file they write: named after a secret, it shows masked in its file-name form too.
TEST_F(ChartPictures, TheTraceOfAPictureNamedAfterASecretHidesIt)
{
    LogLines log;
    Managers run;
    run.data.Append(Jobs());
    CLog& process = CLog::Process();
    const int message = process.MessageLevel(), trace = process.TraceLevel(), protocol = process.ProtocolLevel();
    process.SetLevels(message, 1, protocol);
    const bool made = RunText("vbar_chart = 'By status'\ncreate_png_file = '^D^/^DB_PWD^.png'", run, nullptr,
        {{"D", QString::fromStdString(dir.path())}, {"DB_PWD", "Zq7#secretPW"}});
    process.SetLevels(message, trace, protocol);
    EXPECT_TRUE(made) << log.All();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("Zq7@secretPW.png"))));
    EXPECT_TRUE(log.Has("Image saved successfully: ")) << log.All();
    EXPECT_TRUE(log.Has("graphic file created: ")) << log.All();
    EXPECT_FALSE(log.Has("secretPW")) << log.All();
}

// A known extension of an own file decides the picture's type, a name of none takes the statement's; what a
// chart cannot be drawn as (a metafile) becomes PNG with a warning, and a report's picture is then named so.
TEST_F(ChartPictures, TheNameOrTheStatementGivesTheTypeAndPngStandsInWithAWarning)
{
    const char* const warning = "requested graphic format is not supported, using PNG format instead";
    const struct {
        const char* statement;
        const char* file;
        QByteArray magic;
        int warnings;
    } cases[] = {
        {"create_png_file = '^D^/c.jpg'", "c.jpg", "\xff\xd8", 0}, {"create_jpg_file = '^D^/c.BMP'", "c.BMP", "BM", 0},
        {"create_jpg_file = '^D^/c.pdf'", "c.pdf", "\xff\xd8", 0}, {"create_bmp_file = '^D^/c'", "c", "BM", 0},
        {"create_png_file = '^D^/c.dat'", "c.dat", "\x89PNG", 0}, {"create_wmf_file = '^D^/c.x'", "c.x", "\x89PNG", 1},
        {"create_wmf_file = '^D^/c.wmf'", "c.wmf", "\x89PNG", 1},
        {"create_gif_file = '^D^/c.gif'", "c.gif", "\x89PNG", 1},  // the parse's warning, not a second one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        LogLines log;
        Managers run;
        run.data.Append(Jobs());
        ASSERT_TRUE(Run(QStringLiteral("image_size = 200\nvbar_chart = 'By status'\n") + c.statement, run))
            << log.All();
        QFile file(QString::fromStdString(dir.file(c.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(c.magic.size()), c.magic);
        EXPECT_EQ(log.Count(warning), c.warnings) << log.All();
    }
    LogLines log;
    Managers run;
    run.data.Append(Jobs());
    ASSERT_TRUE(Run("create_htm_file = '^D^/r.htm'\nvbar_chart = 'By status'\ncreate_emf_file = ''", run)) << log.All();
    EXPECT_TRUE(run.files.CloseFile());
    EXPECT_TRUE(log.Has(warning));
    const QStringList pictures = QDir(QString::fromStdString(dir.path())).entryList({"bar*"}, QDir::Files);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].endsWith(".png")) << pictures[0].toStdString();
    QFile report(QString::fromStdString(dir.file("r.htm")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("<img src=\"" + pictures[0].toUtf8() + "\">"));
}
