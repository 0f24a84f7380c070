#pragma once
// The windowless twin of the time-bar control, for a script's picture: the control of the display's bar
// class over the script's snapshot, built like the window's (its histogram counted too) and exported whole
// as one page of the image's size. The image size keeps the content's shape under two caps: no side above
// 1,000,000 pixels and no more than 64,000,000 pixels in all.

#include "timebar/bar_ctrl.h"

#include "foundation/image_file.h"

#include <QImage>
#include <QSize>

struct BarExportResult {
    QString path;  // empty on failure
    int width = 0;
    int height = 0;
    QString message;  // why it failed, when the writer knows
};

class CBarCtrlBif {
public:
    static constexpr int kMaxSide = 1000000;
    static constexpr double kMaxPixels = 64000000.0;
    static constexpr int kMaxJpegSide = 65500;

    // The control of `barClass` ("" the plain one, the SMF job run times); none after box 268 for another.
    static std::unique_ptr<CBarCtrlBif> CreateBifInstance(
        BarCtrlHost* host, const ResultSource* snapshot, const QString& barClass);
    explicit CBarCtrlBif(std::unique_ptr<CBarCtrl> ctrl) : m_ctrl(std::move(ctrl)) { }

    // The build, the layout at 96 dpi and the histogram's curves.
    void InitAll();
    bool IsInitialized() const { return m_ctrl->IsInitialized(); }
    CBarCtrl& Control() { return *m_ctrl; }

    // The image of a content size (w, h) for a wanted width (0: the content's own), capped; empty when the
    // content has no width or no height.
    static QSize ImageSize(double contentWidth, double contentHeight, int wantedWidth);
    // The whole chart as an image of `wantedWidth`: into `path` itself when `pathIsFile`, else a new file
    // "bar*.<imageType>" in the folder `path`.
    BarExportResult Export(const QString& imageType, const QString& path, int wantedWidth, bool pathIsFile);
    // The last export's content and image sizes.
    QSize ContentSize() const { return m_content; }
    QSize LastImageSize() const { return m_image; }

private:
    std::unique_ptr<CBarCtrl> m_ctrl;
    QSize m_content, m_image;
};

namespace timebar {

// Draws the whole chart into an image of `size`, white around it; null when the image cannot be made.
QImage RenderChartImage(const CBarCtrl& ctrl, QSize size);
// Why an image of this size cannot be written at this path, or empty: JPEG holds no side above 65,500.
QString ImageSizeProblem(const QString& path, QSize size);
QString ImageSizeProblem(CQoTools::PictureType type, QSize size);

}  // namespace timebar
