#include "timebar/ui/bar_print_dialog.h"

#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"
#include "toolkit/page_thumbnails.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QString CBarPrint::kNoPrinter = QStringLiteral(
    "Failed to get information about the default printer. Printing functions require at least one installed printer.");
const QString CBarPrint::kNoPageSelected = QStringLiteral("No page is selected.");

namespace {

constexpr int kShadow = 3, kGap = 6;

}  // namespace

// Paints the thumbnails with their shadows and passes clicks to the dialog.
class CBarPrint::Area : public QWidget {
public:
    explicit Area(CBarPrint& dialog) : QWidget(&dialog), m_dialog(dialog)
    {
        setMinimumSize(360, 300);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_dialog.PlaceThumbnails(); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_dialog.ClickAt(event->position().toPoint());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (CBarPrintThumbnail& thumbnail : m_dialog.m_thumbnails) {
            const QRect& r = thumbnail.rect;
            painter.fillRect(r.translated(2, 2), Qt::black);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(thumbnail.hasContent ? QColor(Qt::white) : QColor(222, 222, 222));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            if (!thumbnail.hasContent) {
                painter.setPen(QPen(QColor(176, 176, 176), 1));
                painter.drawLine(r.topLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomLeft());
                continue;
            }
            if (thumbnail.bitmap.isNull())
                m_dialog.RenderPage(thumbnail);
            const int margin = std::min(r.width(), r.height()) / 20;
            painter.drawImage(r.topLeft() + QPoint(margin, margin), thumbnail.bitmap);
            if (!thumbnail.selected) {
                painter.setPen(QPen(Qt::red, 2));
                painter.drawLine(r.topLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomLeft());
            }
        }
    }

private:
    CBarPrint& m_dialog;
};

CBarPrint::CBarPrint(const CBarCtrl& ctrl, const QPrinter& printer, QWidget* parent)
    : QDialog(parent),
      m_ctrl(ctrl),
      // The printer's page already follows its orientation.
      m_page(printer.isValid() ? printer.pageLayout().paintRectPixels(printer.resolution()).size() : QSize()),
      m_resolution(printer.resolution(), printer.resolution())
{
    setWindowTitle(QStringLiteral("Select pages you want to print"));
    auto pageList = [this] {
        auto* list = new QComboBox(this);
        for (int n = 1; n <= 25; ++n)
            list->addItem(QString::number(n));
        return list;
    };
    m_across = pageList();
    m_down = pageList();
    m_used = new QLabel(this);
    m_numbers = new QCheckBox(QStringLiteral("Print page numbers"), this);
    m_numbers->setChecked(true);
    m_area = new Area(*this);
    auto* split = new QHBoxLayout;
    split->addWidget(new QLabel(QStringLiteral("Split the printout to pages      x:"), this));
    split->addWidget(m_across);
    split->addWidget(new QLabel(QStringLiteral("y:"), this));
    split->addWidget(m_down);
    split->addStretch(1);
    split->addWidget(m_used);
    auto* note = new QLabel(
        QStringLiteral("Note: by clicking on thumbnails you can decide what pages will be printed (or previewed)"),
        this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(split);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_numbers);
    layout->addWidget(note);
    layout->addWidget(buttons);
    for (QComboBox* list : {m_across, m_down})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            BuildThumbnails();
            m_area->update();
        });
    connect(buttons, &QDialogButtonBox::accepted, this, &CBarPrint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBarPrint::reject);
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_file_print"), 0);
    if (!m_page.isEmpty())
        BuildThumbnails();
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

int CBarPrint::exec()
{
    if (m_page.isEmpty()) {
        CQoTools::MessageBoxError(kNoPrinter);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CBarPrint::BuildThumbnails()
{
    const int across = m_across->currentIndex() + 1, down = m_down->currentIndex() + 1;
    m_layout.emplace(m_ctrl, across, down, m_page, m_resolution);
    m_thumbnails.clear();
    for (int row = 1; row <= down; ++row)
        for (int column = 1; column <= across; ++column) {
            CBarPrintThumbnail thumbnail;
            thumbnail.column = column;
            thumbnail.row = row;
            thumbnail.hasContent = m_layout->HasContent(column - 1, row - 1);
            thumbnail.selected = thumbnail.hasContent;
            m_thumbnails.push_back(thumbnail);
        }
    PlaceThumbnails();
    UpdateUsedPages();
}

void CBarPrint::PlaceThumbnails()
{
    if (m_thumbnails.empty())
        return;
    const double proportion = double(m_page.width()) / std::max(1, m_page.height());
    const std::vector<QRect> rects = LayoutThumbnails(
        m_area->rect(), m_across->currentIndex() + 1, m_down->currentIndex() + 1, proportion, kShadow, kGap);
    for (size_t i = 0; i < m_thumbnails.size() && i < rects.size(); ++i) {
        if (m_thumbnails[i].rect.size() != rects[i].size())
            m_thumbnails[i].bitmap = QImage();
        m_thumbnails[i].rect = rects[i];
    }
}

void CBarPrint::RenderPage(CBarPrintThumbnail& thumbnail) const
{
    const int margin = std::min(thumbnail.rect.width(), thumbnail.rect.height()) / 20;
    const QSize size = thumbnail.rect.size() - QSize(2 * margin, 2 * margin);
    if (!m_layout || size.isEmpty())
        return;
    thumbnail.bitmap = QImage(size, QImage::Format_RGB32);
    thumbnail.bitmap.fill(Qt::white);
    QPainter painter(&thumbnail.bitmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_layout->PaintPage(painter, thumbnail.bitmap.rect(), thumbnail.column - 1, thumbnail.row - 1, false);
}

void CBarPrint::ClickAt(const QPoint& point)
{
    for (CBarPrintThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.hasContent && thumbnail.rect.contains(point)) {
            thumbnail.selected = !thumbnail.selected;
            m_area->update(thumbnail.rect.adjusted(0, 0, kShadow, kShadow));
            UpdateUsedPages();
            return;
        }
}

int CBarPrint::UsedPages() const
{
    return int(std::count_if(m_thumbnails.begin(), m_thumbnails.end(),
        [](const CBarPrintThumbnail& t) { return t.hasContent && t.selected; }));
}

void CBarPrint::UpdateUsedPages() { m_used->setText(QStringLiteral("Used pages: %1").arg(UsedPages())); }

void CBarPrint::accept()
{
    PrintPageSelection selection;
    selection.columns = m_across->currentIndex() + 1;
    selection.rows = m_down->currentIndex() + 1;
    selection.pageNumbers = m_numbers->isChecked();
    for (const CBarPrintThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.hasContent && thumbnail.selected)
            selection.pages.emplace_back(thumbnail.row, thumbnail.column);
    if (selection.pages.empty()) {
        CQoTools::InfoMessageBox(kNoPageSelected);
        return;
    }
    m_selection = std::move(selection);
    QDialog::accept();
}

int CBarPrintPages::Paginate(QPainter& painter, const QRect& page)
{
    const QPaintDevice* device = painter.device();
    const QPointF resolution(device ? device->logicalDpiX() : 96, device ? device->logicalDpiY() : 96);
    m_layout.emplace(m_ctrl, m_selection.columns, m_selection.rows, page.size(), resolution);
    return int(m_selection.pages.size());
}

void CBarPrintPages::PaintPage(QPainter& painter, int page, const QRect& area)
{
    if (!m_layout || page < 0 || page >= int(m_selection.pages.size()))
        return;
    const auto [row, column] = m_selection.pages[size_t(page)];
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_layout->PaintPage(painter, area, column - 1, row - 1, m_selection.pageNumbers);
    painter.restore();
}
