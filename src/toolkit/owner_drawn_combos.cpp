#include "toolkit/owner_drawn_combos.h"

#include "toolkit/colour_names.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // Owned by its combo, which does not take over an item delegate by itself.
    explicit OwnerDrawDelegate(OwnerDrawnComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) { }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        m_combo->DrawItem(*painter, option.rect, index.row(), selected, true);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QSize measured = m_combo->MeasureItem();
        if (!measured.isEmpty())
            return QSize(std::max(size.width(), measured.width()), measured.height());
        size.setHeight(std::max(size.height(), 20));
        return size;
    }

private:
    const OwnerDrawnComboBox* m_combo;
};

}  // namespace

OwnerDrawnComboBox::OwnerDrawnComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new OwnerDrawDelegate(this));
}

void OwnerDrawnComboBox::DrawText(QPainter& painter, const QRect& rect, const QString& text, bool selected) const
{
    painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void OwnerDrawnComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool) const
{
    if (index < 0)
        return;
    DrawText(painter, rect.adjusted(5, 0, 0, 0), itemText(index), selected);
}

void OwnerDrawnComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    painter.setClipRect(field);
    DrawItem(painter, field, currentIndex(), false, false);
    painter.restore();
}

CColorComboBox::CColorComboBox(QWidget* parent) : OwnerDrawnComboBox(parent) { }

void CColorComboBox::AddColor(const QString& name, int colour)
{
    m_entries.push_back({name, colour});
    addItem(name);
}

void CColorComboBox::ResetContent()
{
    m_entries.clear();
    clear();
}

void CColorComboBox::SetColor(const QString& name, int colour)
{
    for (Entry& entry : m_entries)
        if (entry.name == name) {
            entry.colour = colour;
            update();
            return;
        }
}

int CColorComboBox::SelectColor(int colour)
{
    for (int i = 0; i < int(m_entries.size()); ++i)
        if (m_entries[i].colour == colour) {
            setCurrentIndex(i);
            return i;
        }
    if (m_entries.empty())
        return -1;
    const int last = int(m_entries.size()) - 1;
    m_entries[last].colour = colour;
    setCurrentIndex(last);
    update();
    return last;
}

int CColorComboBox::ColorAt(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? m_entries[index].colour : kColourTransparent;
}

void CColorComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const Entry& entry = m_entries[index];
    QRect swatch(rect.left() + 5, rect.top() + 3, m_sampleWidth - 5, rect.height() - 6);
    const int textLeft = rect.left() + m_sampleWidth + 5;
    if (entry.colour == kColourAutomatic) {
        DrawText(painter, rect.adjusted(5, 0, 0, 0), entry.name, selected);
        return;
    }
    if (entry.colour == kColourTransparent) {
        painter.fillRect(swatch, Qt::white);
        painter.setPen(Qt::black);
        painter.drawLine(swatch.topLeft(), QPoint(swatch.right(), swatch.bottom() - 1));
    } else {
        painter.fillRect(swatch, FromColourValue(entry.colour));
    }
    painter.setPen(Qt::black);
    painter.drawRect(swatch);
    DrawText(painter, QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()), entry.name, selected);
}

QSize CColorComboBox::sizeHint() const { return QComboBox::sizeHint() + QSize(m_sampleWidth + 5, 0); }

QSize CColorComboBox::minimumSizeHint() const { return QComboBox::minimumSizeHint() + QSize(m_sampleWidth + 5, 0); }

CLineComboBox::CLineComboBox(QWidget* parent) : OwnerDrawnComboBox(parent) { }

void CLineComboBox::AddLineStyle(const QString& name, const QString& pattern, int value)
{
    m_entries.push_back({name, pattern, value});
    addItem(name);
}

int CLineComboBox::SelectLineStyle(int value)
{
    for (int i = 0; i < int(m_entries.size()); ++i)
        if (m_entries[i].value == value) {
            setCurrentIndex(i);
            return i;
        }
    setCurrentIndex(-1);
    return -1;
}

int CLineComboBox::ValueAt(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? m_entries[index].value : -1;
}

std::vector<bool> CLineComboBox::SamplePixels(const QString& pattern, int count)
{
    std::vector<bool> pixels(std::max(0, count), false);
    if (pattern.isEmpty())
        return pixels;
    for (int i = 0; i < count; ++i)
        pixels[i] = pattern[i % pattern.size()] == '-';
    return pixels;
}

void CLineComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const Entry& entry = m_entries[index];
    const int left = rect.left() + 5;
    const int right = rect.left() + m_sampleWidth;
    const int y = rect.top() + rect.height() / 2;
    const std::vector<bool> pixels = SamplePixels(entry.pattern, right - left);
    painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    for (int i = 0; i < int(pixels.size()); ++i)
        if (pixels[i])
            painter.drawPoint(left + i, y);
    const int textLeft = rect.left() + m_sampleWidth + 5;
    DrawText(painter, QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()), entry.name, selected);
}

CShapeComboBox::CShapeComboBox(QWidget* parent) : OwnerDrawnComboBox(parent) { view()->setMinimumWidth(180); }

QPixmap CShapeComboBox::ShapePicture(int shape, const QColor& line, const QColor& fill, qreal scale)
{
    const QSize size(63, 31);
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, 1.5));
    painter.setBrush(fill);
    const QRectF r(2.5, 2.5, size.width() - 5, size.height() - 5);
    QPainterPath path;
    switch (shape) {
    case 2:  // parallelogram
        path.addPolygon(QPolygonF({QPointF(r.left() + 8, r.top()), r.topRight(), QPointF(r.right() - 8, r.bottom()),
            r.bottomLeft(), QPointF(r.left() + 8, r.top())}));
        break;
    case 3:  // if: a diamond
        path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
            QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y()), QPointF(r.center().x(), r.top())}));
        break;
    case 4:  // oval: rounded ends
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        break;
    case 5:
        path.addRoundedRect(r, 6, 6);
        break;
    case 6: {
        const qreal d = r.height();
        path.addEllipse(QRectF(r.center().x() - d / 2, r.top(), d, d));
        break;
    }
    case 7:
        path.addEllipse(r);
        break;
    case 8:  // arrow left
        path.addPolygon(QPolygonF({QPointF(r.left() + 10, r.top()), r.topRight(), r.bottomRight(),
            QPointF(r.left() + 10, r.bottom()), QPointF(r.left(), r.center().y()), QPointF(r.left() + 10, r.top())}));
        break;
    case 9:  // arrow right
        path.addPolygon(QPolygonF({r.topLeft(), QPointF(r.right() - 10, r.top()), QPointF(r.right(), r.center().y()),
            QPointF(r.right() - 10, r.bottom()), r.bottomLeft(), r.topLeft()}));
        break;
    case 10: {  // triangle left
        const qreal w = r.height() * 1.15;
        const qreal x = r.center().x() - w / 2;
        path.addPolygon(QPolygonF({QPointF(x + w, r.top()), QPointF(x + w, r.bottom()), QPointF(x, r.center().y()),
            QPointF(x + w, r.top())}));
        break;
    }
    case 11: {  // triangle up
        const qreal w = r.height() * 1.15;
        path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.center().x() + w / 2, r.bottom()),
            QPointF(r.center().x() - w / 2, r.bottom()), QPointF(r.center().x(), r.top())}));
        break;
    }
    default:
        path.addRect(r);
        break;
    }
    painter.drawPath(path);
    return pixmap;
}

void CShapeComboBox::AddShape(const QString& name, int shape)
{
    m_entries.push_back({name, shape, ShapePicture(shape, QColor(0x33, 0x41, 0x55), QColor(0xdb, 0xe8, 0xf7), 2.0)});
    addItem(name);
}

const CShapeComboBox::CShapeInfo* CShapeComboBox::ShapeAt(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? &m_entries[index] : nullptr;
}

void CShapeComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const CShapeInfo& info = m_entries[index];
    if (!inList) {
        DrawText(painter, rect.adjusted(5, 0, 0, 0), info.name, selected);
        return;
    }
    painter.drawPixmap(QPoint(rect.left() + 5, rect.top() + 2), info.image);
    const int textLeft = rect.left() + rect.width() / 2 + 5;
    DrawText(painter, QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()), info.name, selected);
}

int CQoTools::FillColorCombo(CColorComboBox& combo, int colour, bool withTransparent, bool withAutomatic)
{
    if (withAutomatic)
        combo.AddColor(QObject::tr("Automatic"), kColourAutomatic);
    for (const NamedColour& named : NamedColours())
        combo.AddColor(named.name, named.value);
    if (withTransparent)
        combo.AddColor(QObject::tr("Transparent"), kColourTransparent);
    combo.AddColor(QObject::tr("Custom..."), 0xffffff);
    return combo.SelectColor(colour);
}

int CQoTools::FillLineStyleCombo(CLineComboBox& combo, int value, const std::vector<int>* allowed)
{
    struct Style {
        const char* name;
        const char* pattern;
        int value;
    };
    static const Style kStyles[] = {{QT_TR_NOOP("Solid"), "-", 1}, {QT_TR_NOOP("Dashed"), "------    ", 2},
        {QT_TR_NOOP("Dotted"), "- ", 3}, {QT_TR_NOOP("Dashed and dotted"), "------  -  ", 4}};
    for (const Style& style : kStyles)
        if (!allowed || std::find(allowed->begin(), allowed->end(), style.value) != allowed->end())
            combo.AddLineStyle(QObject::tr(style.name), QString::fromLatin1(style.pattern), style.value);
    return combo.SelectLineStyle(value);
}

void CQoTools::FillShapeCombo(CShapeComboBox& combo)
{
    static const char* const kShapes[] = {QT_TR_NOOP("Rectangle"), QT_TR_NOOP("Parallelogram"), QT_TR_NOOP("If"),
        QT_TR_NOOP("Oval"), QT_TR_NOOP("Rounded rectangle"), QT_TR_NOOP("Circle"), QT_TR_NOOP("Ellipse"),
        QT_TR_NOOP("Arrow left"), QT_TR_NOOP("Arrow right"), QT_TR_NOOP("Triangle left"), QT_TR_NOOP("Triangle up")};
    for (int i = 0; i < int(std::size(kShapes)); ++i)
        combo.AddShape(QObject::tr(kShapes[i]), i + 1);
}

namespace {

// Item data counts from 1 when numbered; otherwise the callers read the index.
void FillTexts(QComboBox& combo, std::initializer_list<const char*> texts, bool numbered, int selected)
{
    int data = 1;
    for (const char* text : texts)
        combo.addItem(QObject::tr(text), numbered ? QVariant(data++) : QVariant());
    combo.setCurrentIndex(selected);
}

}  // namespace

void CQoTools::FillLegendPosCombo(QComboBox& combo)
{
    FillTexts(combo,
        {QT_TR_NOOP("None"), QT_TR_NOOP("Left"), QT_TR_NOOP("Top"), QT_TR_NOOP("Right"), QT_TR_NOOP("Right-Top"),
            QT_TR_NOOP("Bottom")},
        true, 3);
}

void CQoTools::FillCurveTypeCombo(QComboBox& combo)
{
    FillTexts(
        combo, {QT_TR_NOOP("Simple"), QT_TR_NOOP("Spline"), QT_TR_NOOP("Step"), QT_TR_NOOP("Reversed step")}, false, 0);
}

void CQoTools::FillMarkerTypeCombo(QComboBox& combo)
{
    FillTexts(combo, {QT_TR_NOOP("Circle"), QT_TR_NOOP("Rectangle"), QT_TR_NOOP("Rhombus"), QT_TR_NOOP("Triangle")},
        false, 0);
}

void CQoTools::FillPercentCombo(QComboBox& combo)
{
    for (int percent = 10; percent <= 100; percent += 10)
        combo.addItem(QString::asprintf("%d%%", percent), percent);
    combo.setCurrentIndex(combo.findData(50));
}

namespace {

ColourChooser& Chooser()
{
    static ColourChooser chooser;
    return chooser;
}

}  // namespace

void SetColourChooser(ColourChooser chooser) { Chooser() = std::move(chooser); }

std::optional<QColor> ChooseColour(const QColor& initial, QWidget* parent)
{
    if (Chooser())
        return Chooser()(initial, parent);
    const QColor colour = QColorDialog::getColor(initial, parent);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

void ChooseCustomColour(CColorComboBox& list, int index, QWidget* parent)
{
    ChooseCustomColourAt(list, index, kCustomColourEntry, parent);
}

void ChooseCustomColourAt(CColorComboBox& list, int index, int customEntry, QWidget* parent)
{
    static bool choosing = false;
    if (index != customEntry || choosing)
        return;
    choosing = true;
    if (const std::optional<QColor> colour = ChooseColour(FromColourValue(list.ColorAt(index)), parent))
        list.SelectColor(ToColourValue(*colour));
    choosing = false;
    list.update();
}
