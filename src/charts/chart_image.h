#pragma once
// Chart pictures: the chart drawn on white into an image of the asked size and written by its file's
// extension, either to a named file or under a new name ("bar..." for every kind) in a report's folder.

#include "plotkit/chart_model.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace charts {

struct ChartImageResult {
    QString path;  // empty on failure
    int width = 0;
    int height = 0;
};

QImage RenderChart(const plotkit::Chart& chart, QSize size);

// Writes the file `target` (targetIsFile) or a new file in the folder `target`; a failure appends its reason
// to `error`, after "; " when it already says something.
ChartImageResult ExportChart(const plotkit::Chart& chart, QSize size, const QString& type, const QString& target,
    bool targetIsFile, QString& error);

}  // namespace charts
