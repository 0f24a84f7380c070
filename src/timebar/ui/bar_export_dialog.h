#pragma once
// "Export to a graphic file": the whole chart as one image of a chosen width, its height following the
// chart's shape. The proposed size is the content's own under the export's caps; OK refuses a side below 100
// pixels or more than 64,000,000 pixels in all and keeps the dialog open when the file cannot be written.

#include "timebar/bar_ctrl.h"

#include <QDialog>

class QLineEdit;

class CBarExport : public QDialog {
    Q_OBJECT
public:
    static const QString kTooSmall;  // 334
    static const QString kTooLarge;  // 335
    static const QString kNotCreated;  // 318

    CBarExport(const CBarCtrl& ctrl, QWidget* parent = nullptr);

    QLineEdit* FileEdit() const { return m_file; }
    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QSize ImageSize() const { return {m_imageWidth, m_imageHeight}; }
    // The up-down control: a step of 100 pixels up or down, from 100 when the width has no number.
    void StepWidth(bool up);
    // "...": the save-file dialog with the filter of the current extension.
    void Browse();
    void accept() override;

private:
    void WidthChanged();
    bool SaveImage();

    const CBarCtrl& m_ctrl;
    double m_contentWidth, m_contentHeight;
    int m_imageWidth = 0, m_imageHeight = 0;
    QLineEdit* m_file;
    QLineEdit* m_width;
    QLineEdit* m_height;
};
