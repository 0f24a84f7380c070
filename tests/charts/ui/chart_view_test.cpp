// The chart views: a payload without a definition gives no view (its document opens as a table), the ribbon's
// commands follow the chart kind, zooming and turning change the chart shown, Table shows the rows, in the open
// table when there is one, and Export writes the type its file name says.

#include "charts/ui/chart_view.h"
#include "support/fake_program_services.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/view_host.h"

#include "foundation/image_file.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

class Host : public qorin::test::QuietViewHost {
public:
    DocumentView* NewDocument(int kind, std::any) override
    {
        opened.push_back(kind);
        return nullptr;
    }
    std::vector<int> opened;
};

// Jobs of three applications: NAME, APP, SECONDS.
std::shared_ptr<CQorinDocTab> Jobs()
{
    auto table = std::make_unique<CTcpHPTPnl>();
    table->DSPL_NAME = QStringLiteral("JOBS");
    table->AddColumn(QStringLiteral("NAME"), 1, 4, 0, 4, 4, 1);
    table->AddColumn(QStringLiteral("APP"), 5, 3, 0, 4, 3, 1);
    table->AddColumn(QStringLiteral("SECONDS"), 8, 5, 0, 1, 5, 2);
    ResultRows rows;
    for (const char* text : {"J1  PAY   10", "J2  PAY   20", "J3  LDG   30", "J4  DWH   40"})
        rows.push_back(CTcpHPResultLine::FromString(std::string_view(text)).release());
    auto document = std::make_shared<CQorinDocTab>();
    document->SetData(
        nullptr, nullptr, std::make_unique<CTcpHPSayLegend>(), std::move(table), SharedRows(std::move(rows)), {}, 1, 0);
    return document;
}

ChartBarDefinition Bars(bool threeD)
{
    ChartBarDefinition d;
    d.data = std::make_unique<ChartBarDefinition::_PAGE_DATA>();
    d.data->bundle = QStringLiteral("APP");
    d.data->assignment = 1;
    d.single_series = std::make_unique<ChartBarDefinition::_PAGE_SINGLE_SERIES>();
    d.options = std::make_unique<ChartBarDefinition::_PAGE_OPTIONS>();
    d.options->vertical = 1;
    d.options->style3d = threeD;
    return d;
}

bool Enabled(const ChartView& view, const char* id) { return view.CommandStatus(QLatin1String(id)).enabled; }

}  // namespace

TEST(ChartView, WithoutADefinitionThereIsNoView)
{
    qorin::test::FakeProgramServices program;
    Host host;
    documents::DocumentPayload payload;
    payload.document = Jobs();
    EXPECT_FALSE(ChartView::Create(KindBarChart, payload, host, program));
    payload.chartDefinition = ChartPieDefinition();  // of another kind
    EXPECT_FALSE(ChartView::Create(KindBarChart, payload, host, program));
}

TEST(ChartView, FlatBarsZoomBoxedBarsTurn)
{
    qorin::test::FakeProgramServices program;
    Host host;
    documents::DocumentPayload payload;
    payload.document = Jobs();
    payload.title = QStringLiteral("Jobs");
    payload.chartDefinition = Bars(false);
    std::unique_ptr<ChartView> flat = ChartView::Create(KindBarChart, payload, host, program);
    ASSERT_TRUE(flat && flat->Built());
    EXPECT_EQ(flat->Chart()->categories, (QStringList {"DWH", "LDG", "PAY"}));
    // Flat bars offer all three zoom commands from the start; Smaller of the whole chart zooms out about the
    // plot's left end, Bigger back in.
    for (const char* id : {"ID_CHART_BIGGER", "ID_CHART_SMALLER", "ID_CHART_FIT_ALL"})
        EXPECT_TRUE(Enabled(*flat, id)) << id;
    EXPECT_FALSE(Enabled(*flat, "ID_CHART_ROTATE_LEFT"));
    flat->RunCommand(QStringLiteral("ID_CHART_SMALLER"));
    EXPECT_EQ(flat->Zoom().factor, -2);
    EXPECT_EQ(flat->Chart()->x.view, std::pair(-0.5, 5.5));
    flat->RunCommand(QStringLiteral("ID_CHART_BIGGER"));
    EXPECT_EQ(flat->Zoom().factor, 0);
    EXPECT_FALSE(flat->Chart()->x.view);
    flat->RunCommand(QStringLiteral("ID_CHART_BIGGER"));
    flat->RunCommand(QStringLiteral("ID_CHART_BIGGER"));
    EXPECT_EQ(flat->Zoom().factor, 4);
    flat->RunCommand(QStringLiteral("ID_CHART_SMALLER"));
    EXPECT_EQ(flat->Zoom().factor, 2);
    EXPECT_TRUE(Enabled(*flat, "ID_CHART_FIT_ALL"));
    flat->RunCommand(QStringLiteral("ID_CHART_FIT_ALL"));
    EXPECT_FALSE(flat->Chart()->x.view);
    flat->RunCommand(QStringLiteral("ID_CHART_TABLE"));
    EXPECT_EQ(host.opened, std::vector<int> {KindTable});

    payload.chartDefinition = Bars(true);
    std::unique_ptr<ChartView> boxed = ChartView::Create(KindBarChart, payload, host, program);
    ASSERT_TRUE(boxed);
    for (const char* id : {"ID_CHART_BIGGER", "ID_CHART_SMALLER", "ID_CHART_FIT_ALL"})
        EXPECT_FALSE(Enabled(*boxed, id)) << id;
    EXPECT_TRUE(Enabled(*boxed, "ID_CHART_ROTATE_UP"));
    const int turn = boxed->Chart()->rotateY;
    boxed->RunCommand(QStringLiteral("ID_CHART_ROTATE_RIGHT"));
    EXPECT_EQ(boxed->Chart()->rotateY, turn + 10);
    boxed->RunCommand(QStringLiteral("ID_CHART_ROTATE_CENTRE"));
    EXPECT_EQ(boxed->Chart()->rotateY, turn);
}

TEST(ChartView, AFailedBuildSaysSoAndKeepsTheView)
{
    qorin::test::ScriptedPrompter prompter {1};
    qorin::test::FakeProgramServices program;
    Host host;
    documents::DocumentPayload payload;
    payload.document = Jobs();
    ChartBarDefinition broken = Bars(false);
    broken.data->bundle = QStringLiteral("NO_SUCH_COLUMN");
    payload.chartDefinition = std::move(broken);
    std::unique_ptr<ChartView> view = ChartView::Create(KindBarChart, payload, host, program);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->Built());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("Failed to build the chart."));
}

TEST(ChartView, TableGoesToTheOpenTableOfTheDocument)
{
    qorin::test::FakeProgramServices program;
    qorin::test::ShowingViewHost host;
    documents::DocumentPayload payload;
    payload.document = Jobs();
    payload.title = QStringLiteral("Jobs");
    payload.chartDefinition = Bars(false);
    std::unique_ptr<ChartView> view = ChartView::Create(KindBarChart, payload, host, program);
    ASSERT_TRUE(view);
    qorin::test::StubView otherTable(KindTable, Jobs().get());
    qorin::test::StubView table(KindTable, payload.document.get());
    host.shown = {view.get(), &otherTable, &table};
    view->RunCommand(QStringLiteral("ID_CHART_TABLE"));
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(host.activated, &table);
    // Once that table is closed, Table opens a new one on the same rows.
    host.shown = {view.get(), &otherTable};
    view->RunCommand(QStringLiteral("ID_CHART_TABLE"));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].kind, KindTable);
    EXPECT_EQ(host.opened[0].payload.document, payload.document);
}

TEST(ChartView, ExportWritesTheTypeOfTheNameAndRefusesAnUnknownOne)
{
    qorin::test::ScriptedPrompter prompter;
    qorin::test::FakeProgramServices program;
    Host host;
    qorin::test::TempDir dir;
    documents::DocumentPayload payload;
    payload.document = Jobs();
    payload.chartDefinition = Bars(false);
    std::unique_ptr<ChartView> view = ChartView::Create(KindBarChart, payload, host, program);
    ASSERT_TRUE(view && view->Built());
    view->Widget()->resize(320, 240);
    view->Widget()->show();

    struct Case {
        const char* name;
        const char* format;  // as a reader sees it; empty: refused, nothing written
    };
    const Case cases[] = {{"a.png", "png"}, {"b.JPG", "jpeg"}, {"c.jpeg", "jpeg"}, {"d.tiff", "tiff"}, {"e.bmp", "bmp"},
        {"x.pdf", ""}, {"cy.v2", ""}, {"f.emf", ""}, {"noext", ""}};
    for (const Case& test : cases) {
        const QString path = QString::fromStdString(dir.file(test.name));
        prompter.Add(QStringList {path});
        if (!*test.format)
            prompter.Add(1);
        view->RunCommand(QStringLiteral("ID_EXPORT"));
        if (*test.format) {
            EXPECT_EQ(QImageReader(path).format().toStdString(), test.format) << test.name;
        } else {
            EXPECT_FALSE(QFile::exists(path)) << test.name;
            ASSERT_FALSE(prompter.boxes.empty()) << test.name;
            EXPECT_EQ(prompter.boxes.back().text, CQoTools::kUnsupportedPictureFormat) << test.name;
        }
    }
    EXPECT_EQ(prompter.boxes.size(), 4u);
    EXPECT_TRUE(prompter.Done());
}
