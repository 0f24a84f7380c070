// The export and page dialogs of the bar view: the proposed and typed image sizes, the refusals that keep the
// dialog open, the file type by the name's extension, the page choice, and what a print to PDF holds.

#include "../bar_fixture.h"

#include "timebar/bar_ctrl_bif.h"
#include "timebar/bar_print.h"
#include "timebar/ui/bar_export_dialog.h"
#include "timebar/ui/bar_print_dialog.h"

#include "foundation/image_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

}  // namespace

TEST(BarExportDialog, SizesFollowTheChartsShapeAndOkRefusesWhatCannotBeWritten)
{
    ScriptedPrompter prompter;
    RunsChart chart(30);
    ASSERT_TRUE(chart.ctrl->IsInitialized());
    const timebar::BarContent content = timebar::ContentOf(*chart.ctrl);
    CBarExport dialog(*chart.ctrl);
    EXPECT_EQ(dialog.ImageSize(), CBarCtrlBif::ImageSize(double(content.Width()), double(content.Height()), 0));
    EXPECT_TRUE(dialog.FileEdit()->text().endsWith(QLatin1String("barchart.png")));

    dialog.WidthEdit()->setText(QStringLiteral("1500"));
    dialog.WidthEdit()->textEdited(QStringLiteral("1500"));
    const int height = int(double(content.Height()) / double(content.Width()) * 1500 + 0.5);
    EXPECT_EQ(dialog.HeightEdit()->text(), QString::number(height));
    dialog.StepWidth(true);
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("1600"));
    dialog.StepWidth(false);
    dialog.StepWidth(false);
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("1400"));

    // No number: no height, OK says too small; the steps then start from 100 and stay at least 100.
    dialog.WidthEdit()->setText(QStringLiteral("wide"));
    dialog.WidthEdit()->textEdited(QStringLiteral("wide"));
    EXPECT_TRUE(dialog.HeightEdit()->text().isEmpty());
    prompter.Add(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.WidthEdit()->setText(QStringLiteral("wide"));
    dialog.StepWidth(false);
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("100"));
    dialog.WidthEdit()->setText(QStringLiteral("wide"));
    dialog.StepWidth(true);
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("200"));

    // Too large, then a file in a missing folder: boxes, the dialog stays.
    dialog.WidthEdit()->setText(QStringLiteral("100000"));
    dialog.WidthEdit()->textEdited(QStringLiteral("100000"));
    prompter.Add(1);
    dialog.accept();
    const QString folder = QString::fromStdString(chart.host.dir.path());
    dialog.FileEdit()->setText(folder + QStringLiteral("/missing/chart.png"));
    dialog.WidthEdit()->setText(QStringLiteral("800"));
    dialog.WidthEdit()->textEdited(QStringLiteral("800"));
    prompter.Add(1);
    dialog.accept();
    EXPECT_EQ(BoxTexts(prompter), QStringList({CBarExport::kTooSmall, CBarExport::kTooLarge, CBarExport::kNotCreated}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // A written file has the size shown.
    dialog.FileEdit()->setText(folder + QStringLiteral("/chart.bmp"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QImage(folder + QStringLiteral("/chart.bmp")).size(), dialog.ImageSize());
    EXPECT_EQ(dialog.ImageSize().width(), 800);
}

// Whatever the content's shape, the proposed size passes OK's checks, or no width does.
TEST(BarExportDialog, TheProposedSizeIsOneOkAcceptsOrTheContentFitsNoPicture)
{
    auto accepted = [](QSize size) {
        return size.width() >= 100 && size.height() >= 100 && double(size.width()) * size.height() <= 64000000.0;
    };
    struct Case {
        double width, height;
        QSize proposed;  // empty: fits no picture
    };
    const Case cases[] = {
        {3000, 800, {3000, 800}}, {20000, 5000, {16000, 4000}},  // the area cap
        {50, 30, {166, 100}},  // a small chart is drawn larger, not refused
        {30, 50, {100, 167}}, {100, 640000, {100, 640000}},  // the longest shape that fits, exactly 64,000,000 pixels
        {100, 640100, {}}, {1300, 19403400, {}},  // a million runs: 65 x 970,170 under the caps, no width fits
        {2000000, 100, {}},  // the width cap leaves 50 pixels high; a width of 100 high is too large
        {4e13, 10, {}},  // so wide that widths far past the cap round to no height at all
    };
    for (const Case& test : cases) {
        const auto widths = CBarExport::AcceptedWidths(test.width, test.height);
        const QSize proposed = CBarExport::ProposedSize(test.width, test.height, widths);
        if (test.proposed.isEmpty()) {
            EXPECT_FALSE(widths) << test.width << " x " << test.height;
            EXPECT_FALSE(accepted(proposed));
        } else {
            EXPECT_EQ(proposed, test.proposed) << test.width << " x " << test.height;
        }
    }
    // Shapes about the limits, where the caps' rounding lands a pixel beyond what OK takes.
    for (double shape = 6350; shape <= 6450; shape += 0.37) {
        const auto widths = CBarExport::AcceptedWidths(1000, 1000 * shape);
        const QSize proposed = CBarExport::ProposedSize(1000, 1000 * shape, widths);
        EXPECT_EQ(bool(widths), accepted(proposed)) << shape;
        if (!widths) {
            EXPECT_FALSE(accepted(QSize(100, int(CBarExport::HeightFor(1000, 1000 * shape, 100))))) << shape;
        }
    }
    for (int height = 1; height < 20000; height += 7) {
        const auto widths = CBarExport::AcceptedWidths(9001, height);
        EXPECT_EQ(bool(widths), accepted(CBarExport::ProposedSize(9001, height, widths))) << height;
    }
}

TEST(BarExportDialog, OkWritesTheTypeOfTheNameAndRefusesAnUnknownOne)
{
    ScriptedPrompter prompter;
    RunsChart chart(5);
    CBarExport dialog(*chart.ctrl);
    const QString folder = QString::fromStdString(chart.host.dir.path());
    struct Case {
        const char* name;
        const char* format;  // as a reader sees it; empty: refused with the box, nothing written
    };
    const Case cases[] = {
        {"a.BMP", "bmp"}, {"b.jpeg", "jpeg"}, {"c.tiff", "tiff"}, {"d.pdf", ""}, {"e.emf", ""}, {"noext", ""}};
    for (const Case& test : cases) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(test.name);
        dialog.FileEdit()->setText(path);
        dialog.setResult(QDialog::Rejected);
        if (!*test.format)
            prompter.Add(1);
        dialog.accept();
        if (*test.format) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << test.name;
            EXPECT_EQ(QImageReader(path).format().toStdString(), test.format) << test.name;
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << test.name;
            EXPECT_FALSE(QFile::exists(path)) << test.name;
            ASSERT_FALSE(prompter.boxes.empty()) << test.name;
            EXPECT_EQ(prompter.boxes.back().text, CQoTools::kUnsupportedPictureFormat) << test.name;
        }
    }
    EXPECT_EQ(prompter.boxes.size(), 3u);
}

TEST(BarExportDialog, ProposesTheDesktopWhereItExistsAndElseTheHomeFolder)
{
    RunsChart chart(5);
    TempDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const bool configSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.file(".config")));
    const QString folder = QString::fromStdString(home.path());
    auto proposed = [&] { return CBarExport(*chart.ctrl).FileEdit()->text(); };
    EXPECT_EQ(proposed(), QDir::toNativeSeparators(folder + QStringLiteral("/barchart.png")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Desktop")));
    EXPECT_EQ(proposed(), QDir::toNativeSeparators(folder + QStringLiteral("/Desktop/barchart.png")));
    qputenv("HOME", oldHome);
    if (configSet)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(BarExportDialog, BrowseShowsTheFilterOfTheExtensionAndKeepsTheNamesOwn)
{
    ScriptedPrompter prompter;
    RunsChart chart(5);
    CBarExport dialog(*chart.ctrl);
    dialog.FileEdit()->setText(QStringLiteral("/data/chart.tif"));
    // The chosen type only completes a name without an extension; a name's own, known or not, stays.
    const std::pair<const char*, const char*> cases[] = {{"/data/b.png", "/data/b.png"},
        {"/data/other", "/data/other.bmp"}, {"/data/b.", "/data/b.bmp"}, {"/data/b.pdf", "/data/b.pdf"}};
    prompter.chosenFilter = QStringLiteral("BMP - Windows Bitmap (*.bmp)");
    for (const auto& [chosen, shown] : cases) {
        prompter.Add(QStringList {QLatin1String(chosen)});
        dialog.Browse();
        EXPECT_EQ(dialog.FileEdit()->text(), QLatin1String(shown)) << chosen;
    }
    EXPECT_EQ(prompter.choices[0].initialFilter, QStringLiteral("TIF - TIFF (*.tif)"));
    EXPECT_EQ(prompter.choices[0].caption, QStringLiteral("Choose the output file"));
    EXPECT_EQ(prompter.choices[1].initialFilter, QStringLiteral("PNG - Portable Network Graphics (*.png)"));
}

TEST(BarPrintDialog, ThePageChoiceCountsPagesWithContentAndPrintsThemToPdf)
{
    ScriptedPrompter prompter;
    RunsChart chart(40);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(150);
    CBarPrint dialog(*chart.ctrl, printer);
    dialog.resize(700, 600);
    EXPECT_EQ(dialog.UsedPagesLabel()->text(), QStringLiteral("Used pages: 1"));

    dialog.AcrossList()->setCurrentIndex(2);
    dialog.DownList()->setCurrentIndex(1);
    ASSERT_EQ(dialog.Thumbnails().size(), 6u);
    // A wide chart on portrait pages leaves the lower row partly or wholly blank.
    const int used = dialog.UsedPages();
    EXPECT_GE(used, 3);
    EXPECT_EQ(dialog.UsedPagesLabel()->text(), QStringLiteral("Used pages: %1").arg(used));

    // Leave one page out: the others print, one sheet each.
    dialog.ClickAt(dialog.Thumbnails()[1].rect.center());
    EXPECT_EQ(dialog.UsedPages(), used - 1);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const PrintPageSelection& selection = dialog.Selection();
    EXPECT_EQ(selection.columns, 3);
    EXPECT_EQ(selection.rows, 2);
    EXPECT_EQ(int(selection.pages.size()), used - 1);
    EXPECT_EQ(selection.pages.front(), std::make_pair(1, 1));
    EXPECT_NE(selection.pages[1], std::make_pair(1, 2));

    const QString pdf = QString::fromStdString(chart.host.dir.file("chart.pdf"));
    CBarPrintPages source(*chart.ctrl, selection, QStringLiteral("Runs"));
    const PrintOutcome outcome = PrintToPdf(source, pdf);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.pages, used - 1);

    // No page left: box 347 and the dialog stays.
    dialog.setResult(QDialog::Rejected);
    for (const auto& thumbnail : std::vector<CBarPrintThumbnail>(dialog.Thumbnails()))
        if (thumbnail.selected)
            dialog.ClickAt(thumbnail.rect.center());
    EXPECT_EQ(dialog.UsedPages(), 0);
    prompter.Add(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(BoxTexts(prompter).back(), CBarPrint::kNoPageSelected);
}
