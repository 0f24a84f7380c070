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

namespace {

constexpr int kShadow = 3, kGap = 6;

}  // namespace

// Paints every thumbnail with its shadow and passes clicks to the dialog.
class CNetPrint::Area : public QWidget {
public:
    explicit Area(CNetPrint& dialog) : QWidget(&dialog), m_dialog(dialog)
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
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (CNetPrintThumbnail& thumbnail : m_dialog.m_thumbnails) {
            const QRect& r = thumbnail.rect;
            if (!event->rect().intersects(r.adjusted(0, 0, kShadow, kShadow)))
                continue;
            const int right = r.left() + r.width(), bottom = r.top() + r.height();
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(right, r.top() + 2, right, bottom + 2);
            painter.drawLine(right + 1, r.top() + 2, right + 1, bottom + 2);
            painter.drawLine(r.left() + 3, bottom, right + 1, bottom);
            painter.drawLine(r.left() + 3, bottom + 1, right + 2, bottom + 1);
            painter.setBrush(Qt::white);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            if (thumbnail.bitmap.isNull())
                m_dialog.RenderPage(thumbnail);
            painter.drawImage(r.topLeft() + QPoint(1, 1), thumbnail.bitmap);
            if (thumbnail.exists && !thumbnail.selected) {
                const QPoint a = r.topLeft() + QPoint(1, 1);
                const QPoint b = a + QPoint(thumbnail.bitmap.width() - 1, thumbnail.bitmap.height() - 1);
                painter.setPen(QPen(Qt::red, 2));
                painter.drawLine(a, b);
                painter.drawLine(QPoint(b.x(), a.y()), QPoint(a.x(), b.y()));
            }
        }
    }

private:
    CNetPrint& m_dialog;
};

CNetPrint::CNetPrint(const CNetCtrl& net, const QString& title, const QSizeF& paper, QWidget* parent)
    : QDialog(parent), m_net(net), m_paper(paper)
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
    m_noCut = new QCheckBox(QStringLiteral("Do not cut nodes"), this);
    m_noCut->setEnabled(false);
    m_title = new QLineEdit(title, this);
    m_fontSize = new QComboBox(this);
    for (const char* size : {"8", "10", "12", "14", "16", "20", "26", "32", "40", "48"})
        m_fontSize->addItem(QString::fromLatin1(size));
    m_fontSize->setCurrentIndex(1);
    m_used = new QLabel(this);
    m_area = new Area(*this);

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
    connect(m_noCut, &QCheckBox::toggled, this, [this] {
        BuildThumbnails();
        m_area->update();
    });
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
    m_thumbnails.clear();
    if (m_paper.width() <= 0 || m_paper.height() <= 0) {
        CQoTools::MessageBoxError(kNoPrinter);
        UpdateUsedPages();
        return false;
    }
    const int across = m_across->currentIndex() + 1, down = m_down->currentIndex() + 1;
    const double proportion = m_paper.width() / m_paper.height();
    m_split = m_net.SplitPages(across, down, m_noCut->isChecked(), proportion);
    m_thumbnails.resize(size_t(across) * down);
    for (size_t i = 0; i < m_thumbnails.size(); ++i) {
        CNetPrintThumbnail& thumbnail = m_thumbnails[i];
        thumbnail.row = static_cast<int>(i) / across + 1;
        thumbnail.column = static_cast<int>(i) % across + 1;
        thumbnail.exists = m_split.exists(thumbnail.row, thumbnail.column);
        thumbnail.selected = thumbnail.exists;
    }
    PlaceThumbnails();
    UpdateUsedPages();
    return true;
}

void CNetPrint::PlaceThumbnails()
{
    if (m_thumbnails.empty())
        return;
    const std::vector<QRect> rects = LayoutThumbnails(m_area->rect(), m_across->currentIndex() + 1,
        m_down->currentIndex() + 1, m_paper.width() / m_paper.height(), kShadow, kGap);
    for (size_t i = 0; i < m_thumbnails.size() && i < rects.size(); ++i) {
        m_thumbnails[i].rect = rects[i];
        m_thumbnails[i].bitmap = QImage();
    }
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
    m_area->update();
}

void CNetPrint::RenderPage(CNetPrintThumbnail& thumbnail) const
{
    const QSize size(std::max(1, thumbnail.rect.width() - 2), std::max(1, thumbnail.rect.height() - 2));
    thumbnail.bitmap = QImage(size, QImage::Format_RGB32);
    thumbnail.bitmap.fill(Qt::white);
    QPainter painter(&thumbnail.bitmap);
    // The thumbnail is the sheet in small: its margins shrink with it.
    const double dpi = size.width() / (m_paper.width() / 25.4);
    if (!m_net.RenderPageThumbnail(
            painter, m_split, thumbnail.column, thumbnail.row, size.width(), size.height(), dpi)) {
        painter.fillRect(QRect(QPoint(), size), QColor(222, 222, 222));
        painter.setPen(QPen(QColor(176, 176, 176), 1));
        painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
        painter.drawLine(size.width() - 1, 0, 0, size.height() - 1);
    }
}

void CNetPrint::ClickAt(const QPoint& point)
{
    for (CNetPrintThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.rect.contains(point)) {
            if (!thumbnail.exists)
                return;
            thumbnail.selected = !thumbnail.selected;
            m_area->update(thumbnail.rect);
            UpdateUsedPages();
            return;
        }
}

int CNetPrint::UsedPages() const
{
    return static_cast<int>(std::count_if(m_thumbnails.begin(), m_thumbnails.end(),
        [](const CNetPrintThumbnail& thumbnail) { return thumbnail.exists && thumbnail.selected; }));
}

void CNetPrint::UpdateUsedPages() { m_used->setText(QStringLiteral("Used pages: %1").arg(UsedPages())); }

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
    for (const CNetPrintThumbnail& thumbnail : m_thumbnails)
        if (thumbnail.exists && thumbnail.selected)
            settings.pages.emplace_back(thumbnail.row, thumbnail.column);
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
