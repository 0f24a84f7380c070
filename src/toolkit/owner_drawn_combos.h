#pragma once
// Combo boxes that draw their items: colours with a swatch, line styles with a dash sample, node shapes
// with a picture, and plain texts. Each keeps its own entries beside the list items; one delegate draws
// list and selection field alike through the combo's DrawItem.

#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class OwnerDrawnComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit OwnerDrawnComboBox(QWidget* parent = nullptr);
    // Draws entry index (may be -1) into rect; inList tells a list item from the selection field.
    virtual void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const;
    // The size of a list item; an empty size keeps the style's.
    virtual QSize MeasureItem() const { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void DrawText(QPainter& painter, const QRect& rect, const QString& text, bool selected) const;
};

class CColorComboBox : public OwnerDrawnComboBox {
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget* parent = nullptr);
    void AddColor(const QString& name, int colour);
    // Empties the list and its entries, so that it can be filled again.
    void ResetContent();
    void SetColor(const QString& name, int colour);
    // Selects the first entry of that colour, else gives the last entry the colour; returns the index.
    int SelectColor(int colour);
    int ColorAt(int index) const;
    int SampleWidth() const { return m_sampleWidth; }
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const override;
    // The names stand behind the swatch, so the box is wider by it than the texts alone.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Entry {
        QString name;
        int colour;
    };
    std::vector<Entry> m_entries;
    int m_sampleWidth = 50;
};

// "Custom..." of the colour lists, after the sixteen named colours.
constexpr int kCustomColourEntry = 16;
// The colour dialog behind "Custom..." of every colour list; tests put their own in its place, and an empty
// chooser brings the standard dialog back.
using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
void SetColourChooser(ColourChooser chooser);
std::optional<QColor> ChooseColour(const QColor& initial, QWidget* parent);
// After the user chose entry `index` of the list: "Custom..." opens the chooser with the entry's colour and,
// on OK, selects the colour chosen. A choice the selection itself reports while the dialog is open is ignored.
void ChooseCustomColour(CColorComboBox& list, int index, QWidget* parent);
// The same for a list whose "Custom..." is entry `customEntry` (17 in lists that start with "Automatic").
void ChooseCustomColourAt(CColorComboBox& list, int index, int customEntry, QWidget* parent);

class CLineComboBox : public OwnerDrawnComboBox {
    Q_OBJECT
public:
    explicit CLineComboBox(QWidget* parent = nullptr);
    void AddLineStyle(const QString& name, const QString& pattern, int value);
    // The index of the first entry with value, selected; -1 and no selection when none has it.
    int SelectLineStyle(int value);
    int ValueAt(int index) const;
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const override;
    // The sample's pixels on one row from x = left + 5 to sampleRight: a "-" in the pattern sets one.
    static std::vector<bool> SamplePixels(const QString& pattern, int count);

private:
    struct Entry {
        QString name;
        QString pattern;
        int value;
    };
    std::vector<Entry> m_entries;
    int m_sampleWidth = 50;
};

class CShapeComboBox : public OwnerDrawnComboBox {
    Q_OBJECT
public:
    struct CShapeInfo {
        QString name;
        int shape = 1;  // 1 rectangle ... 11 triangle up
        QPixmap image;  // 63 x 31, transparent background
    };
    explicit CShapeComboBox(QWidget* parent = nullptr);
    void AddShape(const QString& name, int shape);
    const CShapeInfo* ShapeAt(int index) const;
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const override;
    QSize MeasureItem() const override { return {100, 35}; }
    // The picture of a node shape, drawn in the given colours.
    static QPixmap ShapePicture(int shape, const QColor& line, const QColor& fill, qreal scale = 1.0);

private:
    std::vector<CShapeInfo> m_entries;
};

namespace CQoTools {
// Fills the combo with "Automatic" when asked, the named colours, "Transparent" when asked and "Custom..." last;
// selects the entry of colour (an unlisted colour lands in "Custom..."). Returns the selected index.
int FillColorCombo(CColorComboBox& combo, int colour, bool withTransparent, bool withAutomatic);
// "Solid" 1, "Dashed" 2, "Dotted" 3, "Dashed and dotted" 4, only those in allowed when it is given; selects the
// entry of value (none when it is not listed) and returns its index.
int FillLineStyleCombo(CLineComboBox& combo, int value, const std::vector<int>* allowed = nullptr);
// The eleven node shapes, item data 1 to 11 in value order.
void FillShapeCombo(CShapeComboBox& combo);
// Legend places "None" to "Bottom" with item data 1 to 6; "Right" selected.
void FillLegendPosCombo(QComboBox& combo);
// "Simple", "Spline", "Step", "Reversed step"; the first selected.
void FillCurveTypeCombo(QComboBox& combo);
// "Circle", "Rectangle", "Rhombus", "Triangle"; the first selected.
void FillMarkerTypeCombo(QComboBox& combo);
// 10% to 100% in steps of 10, the number as item data; 50% selected.
void FillPercentCombo(QComboBox& combo);
}  // namespace CQoTools

class CVisualStyleComboBox : public OwnerDrawnComboBox {
    Q_OBJECT
public:
    using OwnerDrawnComboBox::OwnerDrawnComboBox;
};
