#include "netplan/ui/net_print_dialog.h"

#include "foundation/message_boxes.h"
#include "toolkit/dialog_help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

const QString CNetPrint::kNoPrinter = QStringLiteral(
    "Failed to get information about the default printer. Printing functions require at least one installed printer.");
const QString CNetPrint::kNoPageSelected = QStringLiteral("No page is selected.");

CNetPrint::CNetPrint(const CNetCtrl& net, const QString& title, const QSizeF& paper, QWidget* parent)
    : QDialog(parent), m_net(net), m_paper(paper)
{
    setWindowTitle(QStringLiteral("Select pages you want to print"));
    m_across = PageCountList(this);
    m_down = PageCountList(this);
    m_noCut = new QCheckBox(QStringLiteral("Do not cut nodes"), this);
    m_noCut->setEnabled(false);
    m_title = new QLineEdit(title, this);
    m_fontSize = new QComboBox(this);
    for (const char* size : {"8", "10", "12", "14", "16", "20", "26", "32", "40", "48"})
        m_fontSize->addItem(QString::fromLatin1(size));
    m_fontSize->setCurrentIndex(1);
    m_used = new QLabel(this);
    m_area = new PageThumbnailArea(
        [this](const CNetPrintThumbnail& thumbnail, QSize size) { return RenderPage(thumbnail, size); }, this);
    connect(m_area, &PageThumbnailArea::choiceChanged, this,
        [this] { m_used->setText(QStringLiteral("Used pages: %1").arg(UsedPages())); });

    auto* split = new QHBoxLayout;
    split->addWidget(new QLabel(QStringLiteral("Split the printout to pages"), this));
    split->addSpacing(12);
    split->addWidget(new QLabel(QStringLiteral("x:"), this));
    split->addWidget(m_across);
    split->addSpacing(8);
    split->addWidget(new QLabel(QStringLiteral("y:"), this));
    split->addWidget(m_down);
    split->addSpacing(16);
    split->addWidget(m_noCut);
    split->addStretch();
    split->addWidget(m_used);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Title printed at every page"), this));
    titleRow->addWidget(m_title, 1);
    titleRow->addSpacing(12);
    titleRow->addWidget(new QLabel(QStringLiteral("Font size"), this));
    titleRow->addWidget(m_fontSize);

    auto* hint = new QLabel(
        QStringLiteral("Note: by clicking on thumbnails you can decide what pages will be printed (or previewed)"),
        this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNetPrint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNetPrint::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(split);
    layout->addLayout(titleRow);
    layout->addWidget(m_area, 1);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    resize(600, 640);

    connect(m_across, &QComboBox::currentIndexChanged, this, &CNetPrint::SplitChanged);
    connect(m_down, &QComboBox::currentIndexChanged, this, &CNetPrint::SplitChanged);
    connect(m_noCut, &QCheckBox::toggled, this, &CNetPrint::BuildThumbnails);
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_file_print"), 124);
    m_failed = !BuildThumbnails();
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

int CNetPrint::exec()
{
    if (m_failed)
        return QDialog::Rejected;
    return QDialog::exec();
}

bool CNetPrint::BuildThumbnails()
{
    if (m_paper.width() <= 0 || m_paper.height() <= 0) {
        m_area->Clear();
        CQoTools::MessageBoxError(kNoPrinter);
        return false;
    }
    const int across = m_across->currentIndex() + 1, down = m_down->currentIndex() + 1;
    const double proportion = m_paper.width() / m_paper.height();
    m_split = m_net.SplitPages(across, down, m_noCut->isChecked(), proportion);
    m_area->SetPages(across, down, proportion, [this](int row, int column) { return m_split.exists(row, column); });
    return true;
}

void CNetPrint::SplitChanged()
{
    const bool several = m_across->currentIndex() > 0 || m_down->currentIndex() > 0;
    if (!several) {
        const QSignalBlocker quiet(m_noCut);
        m_noCut->setChecked(false);
    }
    m_noCut->setEnabled(several);
    BuildThumbnails();
}

QImage CNetPrint::RenderPage(const CNetPrintThumbnail& thumbnail, QSize size) const
{
    size = QSize(std::max(1, size.width() - 2), std::max(1, size.height() - 2));
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    // The thumbnail is the sheet in small: its margins shrink with it.
    const double dpi = size.width() / (m_paper.width() / 25.4);
    if (!m_net.RenderPageThumbnail(painter, m_split, thumbnail.column, thumbnail.row, size.width(), size.height(), dpi))
        return {};
    return bitmap;
}

void CNetPrint::accept()
{
    CNetCtrl::_PRINT_SETTINGS settings;
    settings.across = m_across->currentIndex() + 1;
    settings.down = m_down->currentIndex() + 1;
    settings.pageNumbers = 1;
    settings.noCut = m_noCut->isChecked() ? 1 : 0;
    settings.title = m_title->text().trimmed();
    bool number = false;
    const int size = m_fontSize->currentText().trimmed().toInt(&number);
    settings.titleSize = number ? size : -1;
    // Thumbnails are kept row by row, columns left to right.
    settings.pages = m_area->ChosenPages();
    if (settings.pages.empty()) {
        CQoTools::InfoMessageBox(kNoPageSelected);
        return;
    }
    m_settings = std::move(settings);
    QDialog::accept();
}

int CNetPrintPages::Paginate(QPainter&, const QRect&)
{
    return m_net.PrintSettings() ? static_cast<int>(m_net.PrintSettings()->pages.size()) : 0;
}

void CNetPrintPages::PaintPage(QPainter& painter, int page, const QRect& area)
{
    m_net.PrintPage(painter, area, painter.device()->logicalDpiX(), page + 1);
}
