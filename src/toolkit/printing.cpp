#include "toolkit/printing.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

std::atomic<bool>& PrintAbortFlag()
{
    static std::atomic<bool> flag {false};
    return flag;
}

TextPrintSource::TextPrintSource(QString title, QStringList lines, QFont font)
    : m_title(std::move(title)), m_lines(std::move(lines)), m_font(std::move(font))
{
}

int TextPrintSource::Paginate(QPainter& painter, const QRect& page)
{
    painter.setFont(m_font);
    const int lineHeight = std::max(1, QFontMetrics(m_font, painter.device()).lineSpacing());
    // Two lines for the title and the page number, one blank after each.
    m_perPage = std::max(1, page.height() / lineHeight - 4);
    m_pages = std::max<qsizetype>(1, (m_lines.size() + m_perPage - 1) / m_perPage);
    return m_pages;
}

void TextPrintSource::PaintPage(QPainter& painter, int page, const QRect& area)
{
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, painter.device());
    const int lineHeight = metrics.lineSpacing();
    int y = area.top() + metrics.ascent();
    QFont bold = m_font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(area.left(), y, metrics.elidedText(m_title, Qt::ElideRight, area.width()));
    painter.setFont(m_font);
    y += 2 * lineHeight;
    const qsizetype first = qsizetype(page) * m_perPage;
    for (qsizetype i = first; i < std::min<qsizetype>(first + m_perPage, m_lines.size()); ++i, y += lineHeight)
        painter.drawText(area.left(), y, m_lines[i]);
    const QString number = QObject::tr("Page %1 of %2").arg(page + 1).arg(m_pages);
    painter.drawText(QRect(area.left(), area.bottom() - lineHeight, area.width(), lineHeight),
        Qt::AlignRight | Qt::AlignBottom, number);
}

QFont ReportFont(int points)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"), points, QFont::Normal);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

ReportPrintSource::ReportPrintSource(QString title, QStringList lines, QFont font)
    : m_title(std::move(title)), m_lines(std::move(lines)), m_font(std::move(font))
{
}

int ReportPrintSource::Paginate(QPainter& painter, const QRect& page)
{
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, painter.device());
    m_lineHeight = std::max(1, int((metrics.height() + metrics.leading()) * 1.1));
    // The whole sheet in the painter's coordinates, which start at the printable area.
    QRect paper = page;
    if (auto* printer = dynamic_cast<QPrinter*>(painter.device())) {
        const QRect printable = printer->pageLayout().paintRectPixels(printer->resolution());
        paper = printer->pageLayout().fullRectPixels(printer->resolution()).translated(-printable.topLeft());
    }
    const int across = painter.device()->logicalDpiX() / 3;
    const int down = painter.device()->logicalDpiY() / 3;
    m_rect = paper.adjusted(across, down, -across, -down);
    m_firsts.clear();
    int y = m_rect.top();
    bool open = false;
    for (qsizetype line = 0; line < m_lines.size(); ++line) {
        if (!open)
            m_firsts.push_back(line);
        open = true;
        if (y + 2 * m_lineHeight > m_rect.bottom()) {
            open = false;
            y = m_rect.top();
        } else {
            y += m_lineHeight;
        }
    }
    return int(m_firsts.size());
}

void ReportPrintSource::PaintPage(QPainter& painter, int page, const QRect&)
{
    if (page < 0 || size_t(page) >= m_firsts.size())
        return;
    painter.save();
    painter.setFont(m_font);
    painter.setClipRect(m_rect);
    const qsizetype end = size_t(page) + 1 < m_firsts.size() ? m_firsts[size_t(page) + 1] : m_lines.size();
    int y = m_rect.top();
    for (qsizetype line = m_firsts[size_t(page)]; line < end; ++line, y += m_lineHeight)
        painter.drawText(QRect(m_rect.left(), y, m_rect.width(), m_lineHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_lines[line]);
    painter.restore();
}

PrintOutcome PrintTo(PrintSource& source, QPrinter& printer)
{
    PrintAbortFlag() = false;
    printer.setDocName(source.Title());
    QPainter painter;
    if (!painter.begin(&printer))
        return {false, 0, QObject::tr("The printer cannot be opened.")};
    const QRect area = printer.pageLayout()
                           .paintRectPixels(printer.resolution())
                           .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const int count = source.Paginate(painter, area);
    int first = 0, last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(0, printer.fromPage() - 1);
        last = std::min(count - 1, printer.toPage() - 1);
    }
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        if (PrintAbortFlag()) {
            printer.abort();
            painter.end();
            return {false, printed, QObject::tr("Printing was cancelled.")};
        }
        if (page > first && !printer.newPage()) {
            painter.end();
            return {false, printed, QObject::tr("The printer refused a new page.")};
        }
        source.PaintPage(painter, page, area);
        ++printed;
    }
    if (!painter.end())
        return {false, printed, QObject::tr("The print job could not be finished.")};
    return {true, printed, {}};
}

PrintOutcome PrintToPdf(PrintSource& source, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintTo(source, printer);
}

QPrinter& ApplicationPrinter()
{
    // Never destroyed: the print plugins it uses are gone once the application object is.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void ShowPrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&ApplicationPrinter(), parent);
    dialog.setWindowTitle(QObject::tr("Printer Setup"));
    dialog.exec();
}

namespace {

PrinterChooser& Chooser()
{
    static PrinterChooser chooser;
    return chooser;
}

QPrinter* ChooseOwnPrinter(QWidget* parent)
{
    QPrinter& printer = ApplicationPrinter();
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted ? &printer : nullptr;
}

}  // namespace

void SetPrinterChooser(PrinterChooser chooser) { Chooser() = std::move(chooser); }

QPrinter* ChoosePrinter(QWidget* parent)
{
    QPrinter* printer = Chooser() ? Chooser()(parent) : ChooseOwnPrinter(parent);
    // A choice that names neither a printer nor a file prints nothing.
    if (printer && printer->printerName().isEmpty() &&
        (printer->outputFormat() == QPrinter::NativeFormat || printer->outputFileName().isEmpty()))
        return nullptr;
    return printer;
}

PrintOutcome PrintWithDialog(PrintSource& source, QWidget* parent)
{
    QPrinter* printer = ChoosePrinter(parent);
    if (!printer)
        return {};
    return PrintTo(source, *printer);
}

void ShowPrintPreview(PrintSource& source, QWidget* parent, QPrinter* printer)
{
    QPrintPreviewDialog preview(printer ? printer : &ApplicationPrinter(), parent);
    preview.setWindowTitle(QObject::tr("Print Preview - %1").arg(source.Title()));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&source](QPrinter* target) { PrintTo(source, *target); });
    // Around the pages the theme's dark shade, not the preview's fixed light grey; the pages stay white paper.
    for (QGraphicsView* view : preview.findChildren<QGraphicsView*>())
        if (view->scene())
            view->scene()->setBackgroundBrush(preview.palette().color(QPalette::Dark));
    preview.resize(900, 700);
    preview.exec();
}
