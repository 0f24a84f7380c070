#include "timebar/ui/bar_export_dialog.h"

#include "timebar/bar_ctrl_bif.h"
#include "timebar/bar_print.h"

#include "foundation/image_file.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"
#include "toolkit/dialog_help.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

const QString CBarExport::kTooSmall = QStringLiteral("The requested image it too small.");
const QString CBarExport::kTooLarge = QStringLiteral("The requested image is too large.");
const QString CBarExport::kNotCreated = QStringLiteral(
    "The bitmap couldn't been created. Please check the file name or make the image smaller and try again.");

namespace {

constexpr int kMinSide = 100;

struct Filter {
    const char* extension;
    const char* text;
};
const Filter kFilters[] = {{"bmp", "BMP - Windows Bitmap (*.bmp)"}, {"jpg", "JPG - JPEG (*.jpg)"},
    {"png", "PNG - Portable Network Graphics (*.png)"}, {"tif", "TIF - TIFF (*.tif)"}};

// The leading decimal number of a text as "%d" reads it: blanks, a sign, digits.
std::optional<int> LeadingInt(const QString& text)
{
    static const QRegularExpression kNumber(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = kNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return int(std::clamp(match.captured(1).toLongLong(), -2147483647LL, 2147483647LL));
}

// The part after the last point, when that point is neither the first nor the last character of the name.
QString ExtensionOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < name.size() - 1 ? name.mid(dot + 1).toLower() : QString();
}

// The desktop, where it exists; many desktops have none, and a file there could never be made.
QString ProposedFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

}  // namespace

CBarExport::CBarExport(const CBarCtrl& ctrl, QWidget* parent)
    : QDialog(parent),
      m_ctrl(ctrl),
      m_file(new QLineEdit(this)),
      m_width(new QLineEdit(this)),
      m_height(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Export to a graphic file"));
    const timebar::BarContent content = timebar::ContentOf(ctrl);
    m_contentWidth = double(content.Width());
    m_contentHeight = double(content.Height());
    m_widths = AcceptedWidths(m_contentWidth, m_contentHeight);
    const QSize proposed = ProposedSize(m_contentWidth, m_contentHeight, m_widths);
    m_imageWidth = proposed.width();
    m_imageHeight = proposed.height();

    m_height->setReadOnly(true);
    m_file->setText(QDir::toNativeSeparators(ProposedFolder() + QStringLiteral("/barchart.png")));
    m_file->setMinimumWidth(m_file->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setAutoDefault(false);
    auto arrow = [this](Qt::ArrowType type) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        return button;
    };
    QToolButton* up = arrow(Qt::UpArrow);
    QToolButton* down = arrow(Qt::DownArrow);
    auto* steps = new QVBoxLayout;
    steps->setSpacing(0);
    steps->addWidget(up);
    steps->addWidget(down);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("File name"), this), 0, 0);
    grid->addWidget(m_file, 0, 1, 1, 2);
    grid->addWidget(browse, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addLayout(steps, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Height"), this), 2, 0);
    grid->addWidget(m_height, 2, 1);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    m_width->setText(QString::number(m_imageWidth));
    m_height->setText(QString::number(m_imageHeight));
    connect(m_width, &QLineEdit::textEdited, this, &CBarExport::WidthChanged);
    connect(up, &QToolButton::clicked, this, [this] { StepWidth(true); });
    connect(down, &QToolButton::clicked, this, [this] { StepWidth(false); });
    connect(browse, &QPushButton::clicked, this, &CBarExport::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBarExport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBarExport::reject);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_file_export"), 122);
}

double CBarExport::HeightFor(double contentWidth, double contentHeight, double width)
{
    return std::clamp(std::trunc(contentHeight / contentWidth * width + 0.5), double(INT_MIN), double(INT_MAX));
}

std::optional<std::pair<int, int>> CBarExport::AcceptedWidths(double contentWidth, double contentHeight)
{
    if (!(contentWidth > 0) || !(contentHeight > 0))
        return std::nullopt;
    // The height grows with the width, so the widths of a height of 100 or more and those of at most
    // 64,000,000 pixels are each one range: found near their bounds and then moved a pixel at a time.
    const double shape = contentHeight / contentWidth;
    auto height = [&](double width) { return HeightFor(contentWidth, contentHeight, width); };
    auto highEnough = [&](double width) { return width >= kMinSide && height(width) >= kMinSide; };
    auto smallEnough = [&](double width) { return width * height(width) <= CBarCtrlBif::kMaxPixels; };
    double least = std::max<double>(kMinSide, std::ceil((kMinSide - 0.5) / shape));
    while (!highEnough(least))
        ++least;
    while (highEnough(least - 1))
        --least;
    // Capped first: a content some 10^8 times wider than high rounds to no height at all far past the side's
    // cap, where stepping a pixel at a time would not end.
    double most = std::min<double>(std::floor(std::sqrt(CBarCtrlBif::kMaxPixels / shape)), CBarCtrlBif::kMaxSide);
    while (most > 0 && !smallEnough(most))
        --most;
    while (most < CBarCtrlBif::kMaxSide && smallEnough(most + 1))
        ++most;
    if (least > most)
        return std::nullopt;
    return std::pair(int(least), int(most));
}

QSize CBarExport::ProposedSize(
    double contentWidth, double contentHeight, const std::optional<std::pair<int, int>>& widths)
{
    const QSize capped = CBarCtrlBif::ImageSize(contentWidth, contentHeight, 0);
    if (!widths)
        return capped;
    const int width = std::clamp(capped.width(), widths->first, widths->second);
    return QSize(width, int(HeightFor(contentWidth, contentHeight, width)));
}

void CBarExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FitsNoPicture() || m_told)
        return;
    m_told = true;
    // Once the dialog is on screen, so that the box stands over it; the dialog stays for Cancel.
    QTimer::singleShot(0, this, [] { CQoTools::MessageBoxError(kTooLarge); });
}

void CBarExport::WidthChanged()
{
    const std::optional<int> width = LeadingInt(m_width->text());
    if (!width || m_contentWidth <= 0) {
        m_imageWidth = m_imageHeight = 0;
        m_height->clear();
        return;
    }
    m_imageWidth = *width;
    m_imageHeight = int(HeightFor(m_contentWidth, m_contentHeight, *width));
    m_height->setText(QString::number(m_imageHeight));
}

void CBarExport::StepWidth(bool up)
{
    const int from = LeadingInt(m_width->text().trimmed()).value_or(100);
    const int64_t next = std::clamp<int64_t>(int64_t(from) + (up ? 100 : -100), 100, CBarCtrlBif::kMaxSide);
    m_width->setText(QString::number(next));
    WidthChanged();
}

void CBarExport::Browse()
{
    FileChoice choice;
    choice.caption = QStringLiteral("Choose the output file");
    choice.path = m_file->text();
    choice.defaultSuffix = QStringLiteral("png");
    QString chosen;
    choice.chosenFilter = &chosen;
    const QString extension = ExtensionOf(m_file->text());
    for (const Filter& filter : kFilters) {
        choice.filters << QLatin1String(filter.text);
        if (extension == QLatin1String(filter.extension))
            choice.initialFilter = QLatin1String(filter.text);
    }
    QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return;
    // The name's own extension decides, as in every picture export (OK refuses one of no type written here);
    // a name without one gets the chosen type's.
    if (ExtensionOf(path).isEmpty()) {
        QString wanted = QStringLiteral("png");
        for (const Filter& filter : kFilters)
            if (chosen == QLatin1String(filter.text))
                wanted = QLatin1String(filter.extension);
        if (!path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += wanted;
    }
    m_file->setText(path);
}

bool CBarExport::SaveImage()
{
    const QSize size(m_imageWidth, m_imageHeight);
    const QImage image = timebar::RenderChartImage(m_ctrl, size);
    return !image.isNull() && CQoTools::ExportImage(image, m_file->text());
}

void CBarExport::accept()
{
    m_imageWidth = LeadingInt(m_width->text()).value_or(0);
    m_imageHeight = LeadingInt(m_height->text()).value_or(0);
    auto refuse = [this](const QString& text) {
        CQoTools::MessageBoxError(text);
        m_width->setFocus();
    };
    // A chart that fits no picture says so whatever the width: a smaller one is too low, a wider too large.
    if (FitsNoPicture())
        return refuse(kTooLarge);
    if (m_imageWidth < kMinSide || m_imageHeight < kMinSide)
        return refuse(kTooSmall);
    if (double(m_imageWidth) * m_imageHeight > CBarCtrlBif::kMaxPixels)
        return refuse(kTooLarge);
    if (!CQoTools::RasterPictureTypeOfPath(m_file->text())) {
        CQoTools::MessageBoxError(CQoTools::kUnsupportedPictureFormat);
        m_file->setFocus();
        return;
    }
    // The problem is worded to follow a script's error text; a box starts it as a sentence.
    if (QString problem = timebar::ImageSizeProblem(m_file->text(), ImageSize()); !problem.isEmpty())
        return refuse(problem.replace(0, 1, problem.front().toUpper()) + QLatin1Char('.'));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveImage();
    QApplication::restoreOverrideCursor();
    if (!saved)
        return CQoTools::MessageBoxError(kNotCreated);
    QDialog::accept();
}
