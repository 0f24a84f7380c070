#include "support/temp_dir.h"
#include "toolkit/printing.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
using qorin::test::TempDir;

QStringList Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1 of the report").arg(i);
    return lines;
}

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return int(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
}

TEST(Printing, TextPagesToPdf)
{
    TempDir dir;
    for (int lines : {0, 1, 300}) {
        TextPrintSource source("Statistics", Lines(lines));
        const QString path = QString::fromStdString(dir.path() + "/out.pdf");
        const PrintOutcome outcome = PrintToPdf(source, path);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        const int expected = std::max(1, (lines + source.LinesPerPage() - 1) / source.LinesPerPage());
        EXPECT_EQ(outcome.pages, expected) << lines;
        EXPECT_EQ(PdfPages(path), expected) << lines;
    }
}

TEST(Printing, AbortBetweenPagesStops)
{
    struct Aborting : TextPrintSource {
        using TextPrintSource::TextPrintSource;
        void PaintPage(QPainter& painter, int page, const QRect& area) override
        {
            TextPrintSource::PaintPage(painter, page, area);
            if (page == 1)
                PrintAbortFlag() = true;
        }
    } source("Details", Lines(400));
    TempDir dir;
    const PrintOutcome outcome = PrintToPdf(source, QString::fromStdString(dir.path() + "/cut.pdf"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.pages, 2);
    EXPECT_FALSE(outcome.error.isEmpty());
}

TEST(Printing, UnwritablePdfIsAnError)
{
    TextPrintSource source("x", Lines(3));
    EXPECT_FALSE(PrintToPdf(source, "/nonexistent-folder/x.pdf").ok);
}

TEST(Printing, PreviewShowsEveryPage)
{
    TextPrintSource source("Preview", Lines(200));
    int shownPages = -1;
    QTimer::singleShot(200, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget); dialog && dialog->isVisible()) {
                if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
                    shownPages = preview->pageCount();
                dialog->reject();
            }
    });
    ShowPrintPreview(source, nullptr);
    EXPECT_EQ(shownPages, (200 + source.LinesPerPage() - 1) / source.LinesPerPage());
    EXPECT_GT(shownPages, 1);
}

}  // namespace

TEST(Printing, TheChosenPrinterIsKeptAndAChoiceOfNothingPrintsNothing)
{
    QPrinter kept(QPrinter::HighResolution);
    int asked = 0;
    SetPrinterChooser([&](QWidget*) { return ++asked, &kept; });
    kept.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(ChoosePrinter(nullptr), nullptr);  // neither a printer nor a file
    TempDir dir;
    kept.setOutputFileName(QString::fromStdString(dir.file("out.pdf")));
    EXPECT_EQ(ChoosePrinter(nullptr), &kept);
    SetPrinterChooser([](QWidget*) { return nullptr; });
    TextPrintSource source("Statistics", Lines(3));
    EXPECT_FALSE(PrintWithDialog(source, nullptr).ok);
    SetPrinterChooser(nullptr);
    EXPECT_EQ(asked, 2);
}

TEST(Printing, ReportPagesTakeLinesWhileTheNextWouldStillFit)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.path() + "/report.pdf");
    ReportPrintSource empty("Detailed Report", {}, ReportFont(9));
    const PrintOutcome none = PrintToPdf(empty, path);
    ASSERT_TRUE(none.ok) << none.error.toStdString();
    EXPECT_EQ(none.pages, 0);

    ReportPrintSource report("Detailed Report", Lines(300), ReportFont(9));
    const PrintOutcome outcome = PrintToPdf(report, path);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // A line that leaves no room for the next one below it closes its page.
    const QRect& margins = report.Margins();
    int perPage = 1;
    while (margins.top() + (perPage - 1) * report.LineHeight() + 2 * report.LineHeight() <= margins.bottom())
        ++perPage;
    EXPECT_GT(perPage, 40);
    EXPECT_EQ(outcome.pages, (300 + perPage - 1) / perPage);
    EXPECT_EQ(PdfPages(path), outcome.pages);
}
