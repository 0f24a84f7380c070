#include "timebar/ui/bar_print_dialog.h"

#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QString CBarPrint::kNoPrinter = QStringLiteral(
    "Failed to get information about the default printer. Printing functions require at least one installed printer.");
const QString CBarPrint::kNoPageSelected = QStringLiteral("No page is selected.");

CBarPrint::CBarPrint(const CBarCtrl& ctrl, const QPrinter& printer, QWidget* parent)
    : QDialog(parent),
      m_ctrl(ctrl),
      // The printer's page already follows its orientation.
      m_page(printer.isValid() ? printer.pageLayout().paintRectPixels(printer.resolution()).size() : QSize()),
      m_resolution(printer.resolution(), printer.resolution())
{
    setWindowTitle(QStringLiteral("Select pages you want to print"));
    m_across = PageCountList(this);
    m_down = PageCountList(this);
    m_used = new QLabel(this);
    m_numbers = new QCheckBox(QStringLiteral("Print page numbers"), this);
    m_numbers->setChecked(true);
    m_area = new PageThumbnailArea(
        [this](const CBarPrintThumbnail& thumbnail, QSize size) { return RenderPage(thumbnail, size); }, this);
    connect(m_area, &PageThumbnailArea::choiceChanged, this,
        [this] { m_used->setText(QStringLiteral("Used pages: %1").arg(UsedPages())); });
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
        connect(list, &QComboBox::currentIndexChanged, this, &CBarPrint::BuildThumbnails);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBarPrint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBarPrint::reject);
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_file_print"), 124);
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
    m_area->SetPages(across, down, double(m_page.width()) / std::max(1, m_page.height()),
        [this](int row, int column) { return m_layout->HasContent(column - 1, row - 1); });
}

QImage CBarPrint::RenderPage(const CBarPrintThumbnail& thumbnail, QSize size) const
{
    const int margin = std::min(size.width(), size.height()) / 20;
    size -= QSize(2 * margin, 2 * margin);
    if (!m_layout || size.isEmpty())
        return {};
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_layout->PaintPage(painter, bitmap.rect(), thumbnail.column - 1, thumbnail.row - 1, false);
    return bitmap;
}

void CBarPrint::accept()
{
    PrintPageSelection selection;
    selection.columns = m_across->currentIndex() + 1;
    selection.rows = m_down->currentIndex() + 1;
    selection.pageNumbers = m_numbers->isChecked();
    selection.pages = m_area->ChosenPages();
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
