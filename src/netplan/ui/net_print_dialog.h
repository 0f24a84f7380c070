#pragma once
// The page dialog of net printing: the net split over pages across and down, shown as thumbnails of the
// paper's shape; a click on a thumbnail leaves its page out or takes it in again. The split is made once per
// choice and every thumbnail draws its own part of it, so even 25 x 25 pages open at once.

#include "netplan/net_ctrl.h"
#include "toolkit/page_thumbnails.h"
#include "toolkit/printing.h"

#include <QDialog>
#include <QSizeF>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// One page of the split: its place in the grid and whether it is printed.
using CNetPrintThumbnail = PageThumbnail;

class CNetPrint : public QDialog {
    Q_OBJECT
public:
    static const QString kNoPrinter;  // 296
    static const QString kNoPageSelected;  // 347

    // `paper` in millimetres as the printer holds it (orientation applied); empty when there is no printer.
    CNetPrint(const CNetCtrl& net, const QString& title, const QSizeF& paper, QWidget* parent = nullptr);

    // Ends at once, cancelled, when there is no paper to show.
    int exec() override;
    void accept() override;
    // After OK.
    const CNetCtrl::_PRINT_SETTINGS& Settings() const { return m_settings; }

    QComboBox* AcrossList() const { return m_across; }
    QComboBox* DownList() const { return m_down; }
    QCheckBox* NoCutCheck() const { return m_noCut; }
    QLabel* UsedPagesLabel() const { return m_used; }
    PageThumbnailArea* ThumbnailArea() const { return m_area; }
    const std::vector<CNetPrintThumbnail>& Thumbnails() const { return m_area->Thumbnails(); }
    // The click on the thumbnail at a point of the thumbnail area.
    void ClickAt(const QPoint& point) { m_area->ClickAt(point); }
    int UsedPages() const { return m_area->UsedPages(); }

private:
    bool BuildThumbnails();
    void SplitChanged();
    QImage RenderPage(const CNetPrintThumbnail& thumbnail, QSize size) const;

    const CNetCtrl& m_net;
    QSizeF m_paper;
    bool m_failed = false;
    netkit::PageSplit m_split;
    CNetCtrl::_PRINT_SETTINGS m_settings;
    QComboBox* m_across;
    QComboBox* m_down;
    QCheckBox* m_noCut;
    QLineEdit* m_title;
    QComboBox* m_fontSize;
    QLabel* m_used;
    PageThumbnailArea* m_area;
};

// The chosen pages of a net's print settings, one sheet each, for the preview and its printing.
class CNetPrintPages : public PrintSource {
public:
    CNetPrintPages(const CNetCtrl& net, QString title) : m_net(net), m_title(std::move(title)) { }
    QString Title() const override { return m_title; }
    int Paginate(QPainter& painter, const QRect& page) override;
    void PaintPage(QPainter& painter, int page, const QRect& area) override;

private:
    const CNetCtrl& m_net;
    QString m_title;
};
