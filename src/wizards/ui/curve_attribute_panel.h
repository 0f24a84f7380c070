#pragma once
// The seven curve attributes as lists, shared by the single-curve and the multiple-curves pages: line type,
// colour, style and thickness, marker colour, type and size. It shows and reads a CurvePanel.

#include "wizards/curve_panel.h"

#include <QWidget>

#include <utility>
#include <vector>

class CColorComboBox;
class CLineComboBox;
class QComboBox;

namespace linewizard {

class CurveAttributePanel : public QWidget {
    Q_OBJECT
public:
    // `leading` rows (a label and its edit) come first, in the same columns as the lists.
    explicit CurveAttributePanel(
        QWidget* parent = nullptr, const std::vector<std::pair<QString, QWidget*>>& leading = {});
    void Show(const CurvePanel& panel);
    CurvePanel Read() const;

private:
    void OnMarkSizeActivated();

    CLineComboBox* m_lineType = nullptr;
    CColorComboBox* m_lineColor = nullptr;
    QComboBox* m_lineStyle = nullptr;
    QComboBox* m_thickness = nullptr;
    CColorComboBox* m_markColor = nullptr;
    QComboBox* m_markType = nullptr;
    QComboBox* m_markSize = nullptr;
};

}  // namespace linewizard
