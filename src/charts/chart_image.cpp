#include "charts/chart_image.h"

#include "plotkit/chart_renderer.h"

#include "foundation/files.h"
#include "foundation/image_file.h"
#include "foundation/log.h"

#include <QPainter>

namespace charts {

QImage RenderChart(const plotkit::Chart& chart, QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    plotkit::Chart onWhite = chart;
    onWhite.background = Qt::white;
    onWhite.text = Qt::black;
    onWhite.grid = QColor(0xD0, 0xD0, 0xD0);
    QPainter painter(&image);
    plotkit::paint(painter, image.rect(), onWhite);
    return image;
}

ChartImageResult ExportChart(const plotkit::Chart& chart, QSize size, const QString& type, const QString& target,
    bool targetIsFile, QString& error)
{
    const QImage image = RenderChart(chart, size);
    QString path = target;
    if (!targetIsFile) {
        path = CQoTools::GetTempFileName(target, QStringLiteral("bar"), type);
        if (path.isEmpty()) {
            QO_TRACE(QStringLiteral("error while saving the chart as an image"));
            return {};
        }
    }
    const auto written = CQoTools::PictureTypeOfExtension(type).value_or(CQoTools::PictureType::Png);
    if (!CQoTools::ExportImage(image, path, written)) {
        if (!error.isEmpty())
            error += QStringLiteral("; ");
        error += QStringLiteral("failed to save the image to file: ") + path;
        QO_TRACE(QStringLiteral("saving the image failed"));
        return {};
    }
    QO_TRACE(QStringLiteral("graphic file created: ") + path);
    return {path, image.width(), image.height()};
}

}  // namespace charts
