#pragma once
// Printing with preview. What is printed is a PrintSource: it lays itself out on the printer's page and
// paints one page at a time, so the same code serves the printer, the preview and PDF output. Text pages
// (row details, statistics) are one such source. A print job can be aborted between pages.

#include <QFont>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

class PrintSource {
public:
    virtual ~PrintSource() = default;
    virtual QString Title() const = 0;
    // Lays the content out for pages of this size (device pixels of painter's device); returns the count.
    virtual int Paginate(QPainter& painter, const QRect& page) = 0;
    // Paints page (from 0) into page.
    virtual void PaintPage(QPainter& painter, int page, const QRect& area) = 0;
};

// Lines of text in one fixed font, with a title line and "Page n of m" on every page.
class TextPrintSource : public PrintSource {
public:
    TextPrintSource(QString title, QStringList lines, QFont font = QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    QString Title() const override { return m_title; }
    int Paginate(QPainter& painter, const QRect& page) override;
    void PaintPage(QPainter& painter, int page, const QRect& area) override;
    int LinesPerPage() const { return m_perPage; }

private:
    QString m_title;
    QStringList m_lines;
    QFont m_font;
    int m_perPage = 1;
    int m_pages = 1;
};

// Report pages of the details and statistics dialogs: the lines alone, a third of an inch inside the paper on
// every side, lines 1.1 times the font's spacing apart. A page takes lines while the one after the last would
// still end inside the margins.
// The fixed-pitch font of report pages, at this size in points.
QFont ReportFont(int points);

class ReportPrintSource : public PrintSource {
public:
    ReportPrintSource(QString title, QStringList lines, QFont font);
    QString Title() const override { return m_title; }
    int Paginate(QPainter& painter, const QRect& page) override;
    void PaintPage(QPainter& painter, int page, const QRect& area) override;
    int LineHeight() const { return m_lineHeight; }
    const QRect& Margins() const { return m_rect; }

private:
    QString m_title;
    QStringList m_lines;
    QFont m_font;
    QRect m_rect;
    int m_lineHeight = 1;
    std::vector<qsizetype> m_firsts;  // the first line of each page
};

// The process's print-abort flag: cleared when a job starts, set by a Cancel button, read between pages.
std::atomic<bool>& PrintAbortFlag();

struct PrintOutcome {
    bool ok = false;
    int pages = 0;
    QString error;
};

// Prints every page (or the printer's page range) to an open printer.
PrintOutcome PrintTo(PrintSource& source, QPrinter& printer);
// Writes the pages as a PDF file.
PrintOutcome PrintToPdf(PrintSource& source, const QString& path);
// The program's printer: what "Printer Setup" chooses, every later print and preview starts from.
QPrinter& ApplicationPrinter();
// "Printer Setup": paper, orientation and margins of the program's printer.
void ShowPrintSetup(QWidget* parent);
// The print dialog over the run's one printer, so that the choice made last is offered again; null when
// the user cancelled or the choice names no printer. The program may put its own dialog in.
using PrinterChooser = std::function<QPrinter*(QWidget* parent)>;
void SetPrinterChooser(PrinterChooser chooser);
QPrinter* ChoosePrinter(QWidget* parent);
// The print dialog, then the printer. Cancelling prints nothing (ok false, no error).
PrintOutcome PrintWithDialog(PrintSource& source, QWidget* parent);
// The preview window, from which the user may print; on the given printer's paper, else a new printer's.
void ShowPrintPreview(PrintSource& source, QWidget* parent, QPrinter* printer = nullptr);
