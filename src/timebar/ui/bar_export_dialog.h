#pragma once
// "Export to a graphic file": the whole chart as one image of a chosen width, its height following the
// chart's shape. The proposed size is the content's own under the export's caps, moved into the sizes OK
// accepts: no side below 100 pixels, no more than 64,000,000 pixels in all. A chart too long or too wide
// for any such picture is told so as the dialog opens and at every OK. The file name's extension names the
// picture's type; OK refuses one of no type written here, and keeps the dialog open when the file cannot be
// written.

#include "timebar/bar_ctrl.h"

#include <QDialog>

#include <optional>
#include <utility>

class QLineEdit;

class CBarExport : public QDialog {
    Q_OBJECT
public:
    static const QString kTooSmall;  // 334
    static const QString kTooLarge;  // 335
    static const QString kNotCreated;  // 318

    CBarExport(const CBarCtrl& ctrl, QWidget* parent = nullptr);

    // The widths whose picture of a content size OK accepts, smallest and largest; none when the content
    // fits no picture (or has no width or height).
    static std::optional<std::pair<int, int>> AcceptedWidths(double contentWidth, double contentHeight);
    // The height of a width in the content's shape, in floating point: long charts overflow 32 bits.
    static double HeightFor(double contentWidth, double contentHeight, double width);
    // The content's own size under the export's caps, moved to the nearest of its accepted widths where
    // there are any (AcceptedWidths of the same content).
    static QSize ProposedSize(
        double contentWidth, double contentHeight, const std::optional<std::pair<int, int>>& widths);

    QLineEdit* FileEdit() const { return m_file; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QSize ImageSize() const { return {m_imageWidth, m_imageHeight}; }
    // Whether no width gives a picture that OK accepts.
    bool FitsNoPicture() const { return !m_widths && m_contentWidth > 0 && m_contentHeight > 0; }
    // The up-down control: a step of 100 pixels up or down, from 100 when the width has no number.
    void StepWidth(bool up);
    // "...": the save-file dialog with the filter of the current extension.
    void Browse();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WidthChanged();
    bool SaveImage();

    const CBarCtrl& m_ctrl;
    double m_contentWidth, m_contentHeight;
    int m_imageWidth = 0, m_imageHeight = 0;
    std::optional<std::pair<int, int>> m_widths;
    bool m_told = false;
    QLineEdit* m_file;
    QLineEdit* m_width;
    QLineEdit* m_height;
};
