#include "timebar/bar_ctrl_bif.h"

#include "timebar/bar_hist_info.h"
#include "timebar/bar_print.h"

#include "foundation/files.h"
#include "foundation/image_file.h"
#include "foundation/log.h"
#include "foundation/parallel_parts.h"

#include <cmath>

namespace {

const char* const kFile = "BarCtrlBif";

void Trace(const QString& text, const char* method, int line) { CLog::Process().Trace(text, kFile, method, line); }

}  // namespace

std::unique_ptr<CBarCtrlBif> CBarCtrlBif::CreateBifInstance(
    BarCtrlHost* host, const ResultSource* snapshot, const QString& barClass)
{
    std::unique_ptr<CBarCtrl> ctrl = CBarCtrl::CreateInstance(host, snapshot, barClass);
    if (!ctrl) {
        Trace(QStringLiteral("failed to create the bif-barctrl"), "CBarCtrl::CreateBifInstance", __LINE__);
        return nullptr;
    }
    return std::make_unique<CBarCtrlBif>(std::move(ctrl));
}

void CBarCtrlBif::InitAll()
{
    m_ctrl->InitAll();
    if (!m_ctrl->IsInitialized())
        return;
    m_ctrl->LayOut(96);
    if (auto* info = static_cast<CBarHistInfo*>(m_ctrl->HistInfo()))
        timebar::FillAllCurves(*info, *m_ctrl->Table());
}

QSize CBarCtrlBif::ImageSize(double w, double h, int wantedWidth)
{
    if (!(w > 0) || !(h > 0))
        return {};
    // In floating point: a content of millions of pixels overflows 32-bit products.
    double width = w, height = h;
    if (wantedWidth != 0) {
        width = wantedWidth;
        height = std::floor(h / w * wantedWidth + 0.5);
    }
    if (width > kMaxSide) {
        width = kMaxSide;
        height = std::floor(h / w * kMaxSide + 0.5);
        if (height > kMaxSide) {
            height = kMaxSide;
            width = std::floor(w / h * kMaxSide + 0.5);
        }
    } else if (height > kMaxSide) {
        height = kMaxSide;
        width = std::floor(w / h * kMaxSide + 0.5);
    }
    if (width * height > kMaxPixels) {
        width = std::floor(std::sqrt(kMaxPixels / (height / width)));
        height = std::floor(h / w * width + 0.5);
    }
    return QSize(int(width), int(height));
}

namespace timebar {

namespace {

constexpr int kMaxPaintThreads = 8;

}  // namespace

QImage RenderChartImage(const CBarCtrl& ctrl, QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const CBarPrintLayout layout(ctrl, 1, 1, size, QPointF(96, 96));
    // Band by band, each painted straight into the image's lines: the painter's clips cost what its device is
    // high, and each band draws only its own rows. Bands share nothing but what they read, so they are
    // painted on several threads.
    constexpr int kBand = 512;
    const int bands = (size.height() + kBand - 1) / kBand;
    uchar* const bits = image.bits();  // detached here, not in the threads
    CQoTools::RunParts(bands, CQoTools::ThreadsToUse(kMaxPaintThreads), [&](int at) {
        const int top = at * kBand;
        const int height = std::min(kBand, size.height() - top);
        QImage band(bits + qsizetype(top) * image.bytesPerLine(), size.width(), height, image.bytesPerLine(),
            QImage::Format_RGB32);
        band.fill(Qt::white);  // here, so that the picture's pages are first touched on every thread
        QPainter painter(&band);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(0, -top);
        layout.PaintPage(painter, QRect(QPoint(), size), 0, 0, false, QRect(0, top, size.width(), height));
    });
    return image;
}

QString ImageSizeProblem(const QString& path, QSize size)
{
    return ImageSizeProblem(CQoTools::RasterPictureTypeOfPath(path).value_or(CQoTools::PictureType::Png), size);
}

QString ImageSizeProblem(CQoTools::PictureType type, QSize size)
{
    if (type == CQoTools::PictureType::Jpg && std::max(size.width(), size.height()) > CBarCtrlBif::kMaxJpegSide)
        return QStringLiteral("a JPEG image can't be wider or higher than %1 pixels").arg(CBarCtrlBif::kMaxJpegSide);
    return {};
}

}  // namespace timebar

BarExportResult CBarCtrlBif::Export(const QString& imageType, const QString& path, int wantedWidth, bool pathIsFile)
{
    static const char* const kMethod = "CBarCtrlBif::Export";
    const timebar::BarContent content = timebar::ContentOf(*m_ctrl);
    m_content =
        QSize(int(std::min<int64_t>(content.Width(), INT32_MAX)), int(std::min<int64_t>(content.Height(), INT32_MAX)));
    m_image = ImageSize(double(content.Width()), double(content.Height()), wantedWidth);
    BarExportResult result;
    if (m_image.isEmpty()) {
        Trace(QStringLiteral("the chart has no content"), kMethod, __LINE__);
        result.message = QStringLiteral("the chart has no content to draw");
        return result;
    }
    const QString target = pathIsFile ? path : CQoTools::GetTempFileName(path, QStringLiteral("bar"), imageType);
    if (target.isEmpty()) {
        Trace(QStringLiteral("error"), kMethod, __LINE__);
        return result;
    }
    // The type is the statement's, whatever the file is named.
    const auto type = CQoTools::PictureTypeOfExtension(imageType).value_or(CQoTools::PictureType::Png);
    result.message = timebar::ImageSizeProblem(type, m_image);
    if (!result.message.isEmpty()) {
        Trace(result.message, kMethod, __LINE__);
        return result;
    }
    const QImage image = timebar::RenderChartImage(*m_ctrl, m_image);
    if (image.isNull()) {
        result.message = QStringLiteral("not enough memory for an image of %1 x %2 pixels")
                             .arg(m_image.width())
                             .arg(m_image.height());
        Trace(result.message, kMethod, __LINE__);
        return result;
    }
    const bool ok = CQoTools::ExportImage(image, target, type);
    Trace(pathIsFile ? (ok ? QStringLiteral("ok") : QStringLiteral("failed"))
                     : (ok ? QStringLiteral("save ok") : QStringLiteral("save failed")),
        kMethod, __LINE__);
    // A failed write is a failure: the script must not report an image that is not there.
    if (!ok) {
        result.message = target;
        return result;
    }
    result.path = target;
    result.width = m_image.width();
    result.height = m_image.height();
    return result;
}
