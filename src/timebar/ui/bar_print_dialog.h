#pragma once
// "Select pages you want to print": the chart split over 1 to 25 pages across and down, a thumbnail of each
// page in the printer's shape; a click leaves a page with content out or takes it in again, and pages
// without content are never printed. The chosen pages then print or preview through the program's printing,
// one sheet each, with the label "row.column" when page numbers are on.

#include "timebar/bar_print.h"
#include "toolkit/page_thumbnails.h"
#include "toolkit/printing.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;

// The pages to print: the split and the chosen pages' (row, column), both from 1, in print order.
struct PrintPageSelection {
    int columns = 1;
    int rows = 1;
    bool pageNumbers = true;
    std::vector<std::pair<int, int>> pages;
};

// A page of the split as the dialog shows it.
using CBarPrintThumbnail = PageThumbnail;

class CBarPrint : public QDialog {
    Q_OBJECT
public:
    static const QString kNoPrinter;  // 296
    static const QString kNoPageSelected;  // 347

    CBarPrint(const CBarCtrl& ctrl, const QPrinter& printer, QWidget* parent = nullptr);

    // Ends at once, cancelled, after box 296 when the printer has no page.
    int exec() override;
    void accept() override;
    const PrintPageSelection& Selection() const { return m_selection; }

    QComboBox* AcrossList() const { return m_across; }
    QComboBox* DownList() const { return m_down; }
    QCheckBox* PageNumbersCheck() const { return m_numbers; }
    QLabel* UsedPagesLabel() const { return m_used; }
    PageThumbnailArea* ThumbnailArea() const { return m_area; }
    const std::vector<CBarPrintThumbnail>& Thumbnails() const { return m_area->Thumbnails(); }
    void ClickAt(const QPoint& point) { m_area->ClickAt(point); }
    int UsedPages() const { return m_area->UsedPages(); }

private:
    void BuildThumbnails();
    QImage RenderPage(const CBarPrintThumbnail& thumbnail, QSize size) const;

    const CBarCtrl& m_ctrl;
    QSize m_page;
    QPointF m_resolution;
    std::optional<CBarPrintLayout> m_layout;
    PrintPageSelection m_selection;
    QComboBox* m_across;
    QComboBox* m_down;
    QCheckBox* m_numbers;
    QLabel* m_used;
    PageThumbnailArea* m_area;
};

// The chosen pages, laid out anew on the page of the device that prints them.
class CBarPrintPages : public PrintSource {
public:
    CBarPrintPages(const CBarCtrl& ctrl, PrintPageSelection selection, QString title)
        : m_ctrl(ctrl), m_selection(std::move(selection)), m_title(std::move(title))
    {
    }
    // The pages chosen after the printer was.
    void SetSelection(PrintPageSelection selection) { m_selection = std::move(selection); }
    QString Title() const override { return m_title; }
    int Paginate(QPainter& painter, const QRect& page) override;
    void PaintPage(QPainter& painter, int page, const QRect& area) override;

private:
    const CBarCtrl& m_ctrl;
    PrintPageSelection m_selection;
    QString m_title;
    std::optional<CBarPrintLayout> m_layout;
};
