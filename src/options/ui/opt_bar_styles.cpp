// "Styles": the bar styles of the time scale (colours, line type, height), the curve styles of the histogram
// (colours), the sheet's background, its grid lines and the sort column. Every change goes into the working
// copy at once; Cancel in the colour dialog of "Custom..." brings back the colour stored before.

#include "foundation/log.h"
#include "netplan/ui/net_field_dialogs.h"
#include "options/bar_options.h"
#include "options/ui/opt_bar_pages.h"
#include "toolkit/colour_names.h"
#include "toolkit/owner_drawn_combos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace baropt;

namespace {

// The height edit cannot be typed into; only its arrows change it.
class HeightEdit : public CStepEdit {
public:
    explicit HeightEdit(QWidget* parent) : CStepEdit(parent) { lineEdit()->setReadOnly(true); }
};

}  // namespace

struct COptBarStyles::Controls {
    QListWidget* bars;
    CColorComboBox* barBack;
    CColorComboBox* barLine;
    CLineComboBox* lineType;
    HeightEdit* height;
    QListWidget* curves;
    CColorComboBox* curveBack;
    CColorComboBox* curveLine;
    CColorComboBox* sheet;
    QCheckBox* gridLines;
    CVisualStyleComboBox* sort;
    std::vector<QWidget*> labels;

    std::vector<QWidget*> BarControls() const { return {barBack, barLine, lineType, height}; }
};

COptBarStyles::COptBarStyles(OptContext& context, QWidget* parent)
    : COptBarPage(306, OptPage::BarStyles, QStringLiteral("barcharts.styles"), context, parent),
      m_ui(std::make_unique<Controls>())
{
    Controls& ui = *m_ui;
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ui.bars = named(new QListWidget(this), "barStyles");
    ui.barBack = named(new CColorComboBox(this), "barBack");
    ui.barLine = named(new CColorComboBox(this), "barLine");
    ui.lineType = named(new CLineComboBox(this), "lineType");
    ui.height = named(new HeightEdit(this), "height");
    ui.curves = named(new QListWidget(this), "curveStyles");
    ui.curveBack = named(new CColorComboBox(this), "curveBack");
    ui.curveLine = named(new CColorComboBox(this), "curveLine");
    ui.sheet = named(new CColorComboBox(this), "sheet");
    ui.gridLines = named(new QCheckBox(QStringLiteral("Show Grid Lines"), this), "gridLines");
    ui.sort = named(new CVisualStyleComboBox(this), "sort");
    for (QListWidget* list : {ui.bars, ui.curves})
        list->setSortingEnabled(true);
    for (CColorComboBox* list : {ui.sheet, ui.barBack, ui.barLine, ui.curveLine})
        CQoTools::FillColorCombo(*list, 0xFFFFFF, false, false);
    CQoTools::FillColorCombo(*ui.curveBack, 0xFFFFFF, true, false);
    CQoTools::FillLineStyleCombo(*ui.lineType, 1);

    auto label = [&](const char* text) {
        auto* shown = new QLabel(QString::fromLatin1(text), this);
        ui.labels.push_back(shown);
        return shown;
    };
    auto form = [&](QGroupBox* box, QListWidget* list, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
        auto* row = new QHBoxLayout(box);
        if (list) {
            list->setMinimumWidth(160);
            row->addWidget(list, 1);
        }
        auto* grid = new QGridLayout;
        int at = 0;
        for (const auto& [text, control] : rows) {
            grid->addWidget(label(text), at, 0);
            grid->addWidget(control, at++, 1);
        }
        grid->setRowStretch(at, 1);
        grid->setColumnStretch(1, 1);
        row->addLayout(grid, 1);
    };
    auto* barBox = new QGroupBox(QStringLiteral("Bar styles"), this);
    form(barBox, ui.bars,
        {{"Background color", ui.barBack}, {"Line color", ui.barLine}, {"Line type", ui.lineType},
            {"Height [%]", ui.height}});
    auto* curveBox = new QGroupBox(QStringLiteral("Curve styles"), this);
    form(curveBox, ui.curves, {{"Background color", ui.curveBack}, {"Line color", ui.curveLine}});
    auto* sheetBox = new QGroupBox(QStringLiteral("Sheet properties"), this);
    form(sheetBox, nullptr, {{"Background color", ui.sheet}, {"", ui.gridLines}});
    auto* sortBox = new QGroupBox(QStringLiteral("Sort"), this);
    form(sortBox, nullptr, {{"Sort by field", ui.sort}});

    auto* lower = new QHBoxLayout;
    lower->addWidget(sheetBox, 1);
    lower->addWidget(sortBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barBox, 3);
    layout->addWidget(curveBox, 2);
    layout->addLayout(lower);

    connect(ui.bars, &QListWidget::currentRowChanged, this, &COptBarStyles::ShowBar);
    connect(ui.curves, &QListWidget::currentRowChanged, this, &COptBarStyles::ShowCurve);
    for (CColorComboBox* list : {ui.barBack, ui.barLine, ui.curveBack, ui.curveLine, ui.sheet})
        connect(list, &QComboBox::activated, this, [this, list](int index) { ColourChosen(*list, index); });
    connect(ui.lineType, &QComboBox::activated, this, [this](int index) {
        if (auto* style = SelectedBar(); style && index >= 0)
            style->lntype = m_ui->lineType->ValueAt(index);
    });
    ui.height->stepped = [this](int step) { StepHeight(step); };
    connect(ui.gridLines, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_working.area)
            m_working.area->gridline = checked ? 1 : 0;
    });
    connect(ui.sort, &QComboBox::activated, this, &COptBarStyles::SortChosen);

    if (m_locked) {
        for (QWidget* control : std::initializer_list<QWidget*> {ui.bars, ui.barBack, ui.barLine, ui.lineType,
                 ui.height, ui.curves, ui.curveBack, ui.curveLine, ui.sheet, ui.gridLines, ui.sort})
            control->setEnabled(false);
        for (QWidget* shown : ui.labels)
            shown->setEnabled(false);
    }
}

COptBarStyles::~COptBarStyles() = default;

void COptBarStyles::ShowDisplay()
{
    Controls& ui = *m_ui;
    {
        const QSignalBlocker blockBars(ui.bars);
        const QSignalBlocker blockCurves(ui.curves);
        ui.bars->clear();
        ui.curves->clear();
        ui.sort->clear();
        if (m_working.area)
            for (const auto& [id, style] : m_working.area->bar_styles)
                ui.bars->addItem(id);
        if (m_working.histogram)
            for (const auto& [id, style] : m_working.histogram->curve_styles)
                ui.curves->addItem(id);
        if (m_working.area) {
            ui.sort->addItem(QString(), -1);
            int chosen = 0;
            for (const auto& [position, column] : m_working.column_names) {
                ui.sort->addItem(column.dspl_name, position);
                if (!chosen && !m_working.area->sort.isEmpty() && column.db_name == m_working.area->sort)
                    chosen = ui.sort->count() - 1;
            }
            ui.sort->setCurrentIndex(chosen);
        }
        ui.bars->setCurrentRow(ui.bars->count() > 0 ? 0 : -1);
        ui.curves->setCurrentRow(ui.curves->count() > 0 ? 0 : -1);
    }
    ShowSheet();
    ShowBar();
    ShowCurve();
    if (!m_locked)
        for (QWidget* control : std::initializer_list<QWidget*> {ui.gridLines, ui.sort})
            control->setEnabled(m_working.area.has_value());
}

CCfg::_DEF::_BARCHART::_AREA::_BAR_STYLE* COptBarStyles::SelectedBar()
{
    const QListWidgetItem* item = m_ui->bars->currentItem();
    if (!item || !m_working.area)
        return nullptr;
    const auto found = m_working.area->bar_styles.find(item->text());
    return found == m_working.area->bar_styles.end() ? nullptr : &found->second;
}

CCfg::_DEF::_BARCHART::_HISTOGRAM::_CURVE_STYLE* COptBarStyles::SelectedCurve()
{
    const QListWidgetItem* item = m_ui->curves->currentItem();
    if (!item || !m_working.histogram)
        return nullptr;
    const auto found = m_working.histogram->curve_styles.find(item->text());
    return found == m_working.histogram->curve_styles.end() ? nullptr : &found->second;
}

void COptBarStyles::ShowBar()
{
    Controls& ui = *m_ui;
    const auto* style = SelectedBar();
    if (!m_locked)
        for (QWidget* control : ui.BarControls())
            control->setEnabled(style != nullptr);
    ui.height->setEnabled(!m_locked);  // its arrows work with no style selected, as the edit's own
    if (!style)
        return;
    ui.barBack->SelectColor(style->bgcolor);
    ui.barLine->SelectColor(style->lncolor);
    ui.lineType->setCurrentIndex(style->lntype - 1);
    ui.height->SetText(QString::number(style->percent_height));
}

void COptBarStyles::ShowCurve()
{
    const auto* style = SelectedCurve();
    if (!m_locked)
        for (QWidget* control : std::initializer_list<QWidget*> {m_ui->curveBack, m_ui->curveLine})
            control->setEnabled(style != nullptr);
    if (!style)
        return;
    m_ui->curveBack->SelectColor(style->bgcolor);
    m_ui->curveLine->SelectColor(style->lncolor);
}

void COptBarStyles::ShowSheet()
{
    if (m_working.area)
        m_ui->sheet->SelectColor(m_working.area->bgcolor);
    else if (m_working.histogram)
        m_ui->sheet->SelectColor(m_working.histogram->bgcolor);
    m_ui->gridLines->setChecked(m_working.area && m_working.area->gridline != 0);
}

void COptBarStyles::ColourChosen(CColorComboBox& list, int index)
{
    Controls& ui = *m_ui;
    if (index == list.count() - 1) {
        const std::optional<QColor> colour = ChooseColour(FromColourValue(list.ColorAt(index)), this);
        if (!colour) {
            // Cancel: the list shows again what is stored, and nothing changes.
            if (&list == ui.sheet)
                ShowSheet();
            else if (&list == ui.curveBack || &list == ui.curveLine)
                ShowCurve();
            else
                ShowBar();
            return;
        }
        list.SelectColor(ToColourValue(*colour));
    }
    if (list.currentIndex() < 0)
        return;
    const int value = list.ColorAt(list.currentIndex());
    if (&list == ui.sheet) {
        SetSheetBackground(m_working, value);
    } else if (auto* bar = SelectedBar(); bar && (&list == ui.barBack || &list == ui.barLine)) {
        (&list == ui.barBack ? bar->bgcolor : bar->lncolor) = value;
    } else if (auto* curve = SelectedCurve(); curve && (&list == ui.curveBack || &list == ui.curveLine)) {
        (&list == ui.curveBack ? curve->bgcolor : curve->lncolor) = value;
    }
}

void COptBarStyles::StepHeight(int step)
{
    const int height = baropt::StepHeight(m_ui->height->Text(), step > 0);
    m_ui->height->SetText(QString::number(height));
    if (auto* style = SelectedBar())
        style->percent_height = height;
}

void COptBarStyles::SortChosen(int index)
{
    if (!m_working.area)
        return;
    const auto column = m_working.column_names.find(m_ui->sort->itemData(index).toInt());
    m_working.area->sort = index < 1 || column == m_working.column_names.end() ? QString() : column->second.db_name;
}

bool COptBarStyles::Check()
{
    CLog::Process().Trace(QString(), __FILE__, "COptBarStyles::Check", __LINE__);
    return true;
}

bool COptBarStyles::IsUnchanged() const { return StylesUnchanged(m_working, m_snapshot); }
void COptBarStyles::Write() { WriteBarStyles(m_context.cfg, m_key, m_working); }
