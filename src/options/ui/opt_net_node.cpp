// "Node styles": the node formats of one netplan display, each edited on a live sample whose fields the user
// adds, removes, drags and edits. Every change goes into the working definition at once.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/net_format.h"
#include "netplan/ui/net_field_dialogs.h"
#include "netplan/ui/net_layout_ctrl.h"
#include "options/net_node_options.h"
#include "options/ui/opt_net_controls.h"
#include "options/ui/opt_net_pages.h"
#include "toolkit/owner_drawn_combos.h"
#include "toolkit/small_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

using namespace netopt;
using namespace netopt::ui;

namespace {

enum NodeColour { Line, Back, Text };
constexpr int kAutoWidth = 30;

}  // namespace

struct COptNetNode::Controls {
    QListWidget* list;
    QCheckBox* visible;
    QCheckBox* shadow;
    QCheckBox* strike;
    CShapeComboBox* shape;
    CLineComboBox* lineType;
    CColorComboBox* colours[3];
    CVisualStyleComboBox* alignment;
    CStepEdit* width;
    QCheckBox* autoWidth;
    CStepEdit* thickness;
    CStepEdit* lines;
    CFontPreview* font;
    QPushButton* fontButton;
    CNetLayoutCtrl* sample;
    QSlider* zoom;
    QPushButton* add;
    QPushButton* edit;
    QPushButton* remove;
    QPushButton* reset;
    std::vector<QWidget*> labels;

    std::vector<QWidget*> NodeControls() const
    {
        return {lineType, colours[0], colours[1], colours[2], shape, alignment, font, list, add, edit, remove, zoom,
            visible, shadow, strike, autoWidth, fontButton, width, thickness, lines};
    }
};

COptNetNode::COptNetNode(OptContext& context, QWidget* parent)
    : COptPageBase(209, OptPage::NetNode, context, parent), m_ui(std::make_unique<Controls>())
{
    Controls& ui = *m_ui;
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ui.list = named(new QListWidget(this), "list");
    ui.visible = named(new QCheckBox(QStringLiteral("Visible"), this), "visible");
    ui.shadow = named(new QCheckBox(QStringLiteral("Shadow"), this), "shadow");
    ui.strike = named(new QCheckBox(QStringLiteral("Striked through"), this), "strike");
    ui.shape = named(new CShapeComboBox(this), "shape");
    ui.lineType = named(new CLineComboBox(this), "lineType");
    ui.colours[Line] = named(new CColorComboBox(this), "lineColour");
    ui.colours[Back] = named(new CColorComboBox(this), "backColour");
    ui.colours[Text] = named(new CColorComboBox(this), "textColour");
    ui.alignment = named(new CVisualStyleComboBox(this), "alignment");
    for (const char* text : {"Left", "Center", "Right"})
        ui.alignment->addItem(QString::fromLatin1(text));
    ui.width = named(new CStepEdit(this), "width");
    ui.autoWidth = named(new QCheckBox(QStringLiteral("Auto"), this), "auto");
    ui.thickness = named(new CStepEdit(this), "thickness");
    ui.lines = named(new CStepEdit(this), "lines");
    ui.font = named(new CFontPreview(this), "font");
    ui.fontButton = named(EllipsisButton(this), "fontButton");
    ui.sample = named(new CNetLayoutCtrl(this), "sample");
    ui.zoom = named(new QSlider(Qt::Horizontal, this), "zoom");
    ui.add = named(new QPushButton(QStringLiteral("Add..."), this), "add");
    ui.edit = named(new QPushButton(QStringLiteral("Edit..."), this), "edit");
    ui.remove = named(new QPushButton(QStringLiteral("Remove"), this), "remove");
    ui.reset = named(new QPushButton(QStringLiteral("Reset to defaults"), this), "reset");

    for (CColorComboBox* list : ui.colours)
        FillColours(*list, 0xC8FFFF);
    CQoTools::FillLineStyleCombo(*ui.lineType, 1);
    CQoTools::FillShapeCombo(*ui.shape);
    ui.zoom->setRange(30, 200);
    ui.zoom->setValue(100);
    ui.list->setMinimumWidth(150);
    ui.list->setMaximumWidth(200);
    ui.sample->setMinimumSize(320, 220);

    auto label = [&](const char* text) {
        auto* shown = new QLabel(QString::fromLatin1(text), this);
        ui.labels.push_back(shown);
        return shown;
    };

    auto* types = new QVBoxLayout;
    types->addWidget(label("Node types"));
    types->addWidget(ui.list, 1);

    QGroupBox* style = Group(QStringLiteral("Style"), this);
    auto* grid = new QGridLayout(style);
    int row = 0;
    auto add = [&](const char* text, QWidget* control, QWidget* beside = nullptr) {
        grid->addWidget(label(text), row, 0);
        grid->addWidget(control, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    auto* flags = new QHBoxLayout;
    for (QCheckBox* flag : {ui.visible, ui.shadow, ui.strike})
        flags->addWidget(flag);
    flags->addStretch();
    grid->addLayout(flags, row++, 0, 1, 3);
    add("Shape", ui.shape);
    add("Line type", ui.lineType);
    add("Line color", ui.colours[Line]);
    add("Line thickness", ui.thickness);
    add("Back color", ui.colours[Back]);
    add("Text color", ui.colours[Text]);
    add("Alignment", ui.alignment);
    add("Field width", ui.width, ui.autoWidth);
    add("Line count", ui.lines);
    grid->addWidget(label("Font"), row, 0, Qt::AlignTop);
    grid->addWidget(ui.font, row, 1);
    grid->addWidget(ui.fontButton, row, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 1, 1);

    QGroupBox* layoutBox = Group(QStringLiteral("Layout"), this);
    auto* sampleColumn = new QVBoxLayout(layoutBox);
    sampleColumn->addWidget(ui.sample, 1);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(label("Zoom"));
    zoomRow->addWidget(ui.zoom, 1);
    sampleColumn->addLayout(zoomRow);
    auto* fieldButtons = new QHBoxLayout;
    for (QPushButton* button : {ui.add, ui.edit, ui.remove})
        fieldButtons->addWidget(button);
    fieldButtons->addStretch();
    sampleColumn->addLayout(fieldButtons);

    auto* columns = new QHBoxLayout;
    columns->addLayout(types);
    columns->addWidget(style);
    columns->addWidget(layoutBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ui.reset);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    connect(ui.list, &QListWidget::currentRowChanged, this, &COptNetNode::ShowSelected);
    auto flag = [this](QCheckBox* box, int Net::_NODE::*member) {
        connect(box, &QCheckBox::clicked, this, [this, member](bool checked) {
            if (Net::_NODE* node = Selected()) {
                node->*member = checked ? 1 : 0;
                Changed();
            }
        });
    };
    flag(ui.visible, &Net::_NODE::visible);
    flag(ui.shadow, &Net::_NODE::shadow);
    flag(ui.strike, &Net::_NODE::strike_through);
    connect(ui.lineType, &QComboBox::activated, this, [this](int index) {
        if (Net::_NODE* node = Selected()) {
            node->lntype = index < 0 ? 0 : m_ui->lineType->ValueAt(index);
            Changed();
        }
    });
    connect(ui.shape, &QComboBox::activated, this, [this](int index) {
        if (Net::_NODE* node = Selected()) {
            node->shape = index + 1;
            Changed();
        }
    });
    connect(ui.alignment, &QComboBox::activated, this, [this](int index) {
        if (Net::_NODE* node = Selected()) {
            SetNodeAlignment(*node, index + 1);
            Changed();
        }
    });
    for (int which : {Line, Back, Text})
        connect(
            ui.colours[which], &QComboBox::activated, this, [this, which](int index) { ColourChosen(which, index); });
    connect(ui.autoWidth, &QCheckBox::clicked, this, &COptNetNode::AutoClicked);
    ui.width->stepped = [this](int step) { StepWidth(step); };
    ui.thickness->stepped = [this](int step) {
        if (Net::_NODE* node = Selected()) {
            node->thickness = StepCount(m_ui->thickness->Text(), step, kMaxThickness);
            m_ui->thickness->SetText(QString::number(node->thickness));
            Changed();
        }
    };
    ui.lines->stepped = [this](int step) {
        if (Net::_NODE* node = Selected()) {
            SetNodeLines(*node, StepCount(m_ui->lines->Text(), step, kMaxLines));
            m_ui->lines->SetText(QString::number(node->lines));
            Changed();
        }
    };
    connect(ui.fontButton, &QPushButton::clicked, ui.font, &CFontPreview::OnClicked);
    connect(ui.font, &CFontPreview::fontChanged, this, &COptNetNode::FontClicked);
    connect(ui.add, &QPushButton::clicked, this, &COptNetNode::AddClicked);
    connect(ui.remove, &QPushButton::clicked, this, &COptNetNode::RemoveClicked);
    connect(ui.edit, &QPushButton::clicked, this, &COptNetNode::EditClicked);
    connect(ui.sample, &CNetLayoutCtrl::layoutDoubleClicked, this, &COptNetNode::EditClicked);
    connect(ui.zoom, &QSlider::valueChanged, this, [this](int value) {
        m_ui->sample->zoom = value / 100.0;
        m_ui->sample->update();
    });
    connect(ui.reset, &QPushButton::clicked, this, &COptNetNode::ResetClicked);

    m_locked = context.cfg.IsOptionDisabled(QStringLiteral("netplans.node"));
    if (m_locked) {
        for (QWidget* control : ui.NodeControls())
            control->setEnabled(false);
        ui.sample->setEnabled(false);
        for (QWidget* shown : ui.labels)
            shown->setEnabled(false);
    }
    resize(sizeHint());
}

COptNetNode::~COptNetNode() = default;

void COptNetNode::LoadDisplay(const QString& graphId)
{
    m_key = graphId;
    m_ui->sample->nodeFormat = nullptr;
    m_ui->sample->layout = nullptr;
    m_working = m_context.cfg.GetNetplanDef(graphId, -1, true);
    m_names = DisplayNames(m_context.cfg, graphId);
    FillList();
}

void COptNetNode::FillList()
{
    FillFormatList(*m_ui->list, *m_ui->zoom, m_working.nodes, m_names ? &m_names->nodes : nullptr);
    ShowSelected();
}

Net::_NODE* COptNetNode::Selected()
{
    return SelectedFormat(*m_ui->list, m_working.nodes, m_names ? &m_names->nodes : nullptr);
}

void COptNetNode::ShowSelected()
{
    Controls& ui = *m_ui;
    Net::_NODE* node = Selected();
    EnableAll(ui.NodeControls(), node != nullptr, m_locked);
    if (!node) {
        for (QComboBox* list : std::initializer_list<QComboBox*> {
                 ui.lineType, ui.colours[0], ui.colours[1], ui.colours[2], ui.shape, ui.alignment})
            list->setCurrentIndex(-1);
        for (QCheckBox* box : {ui.visible, ui.shadow, ui.strike, ui.autoWidth})
            box->setChecked(false);
        for (CStepEdit* edit : {ui.width, ui.thickness, ui.lines})
            edit->SetText(QString());
        ui.font->ClearFontInfo();
        ui.sample->nodeFormat = nullptr;
        ui.sample->layout = nullptr;
        ui.sample->columns = nullptr;
        ui.sample->update();
        return;
    }
    ui.font->SetFontInfo(FontFromPoints(node->font));
    ui.colours[Back]->SelectColor(node->bgcolor);
    ui.colours[Line]->SelectColor(node->lncolor);
    ui.colours[Text]->SelectColor(node->txcolor);
    ui.alignment->setCurrentIndex(node->halign - 1);
    ui.lineType->SelectLineStyle(node->lntype);
    ui.shape->setCurrentIndex(node->shape - 1);
    ui.visible->setChecked(node->visible != 0);
    ui.shadow->setChecked(node->shadow != 0);
    ui.strike->setChecked(node->strike_through != 0);
    ui.autoWidth->setChecked(node->width == 0);
    ui.width->SetText(node->width >= 1 ? QString::number(node->width) : QString());
    ui.thickness->SetText(QString::number(node->thickness));
    ui.lines->SetText(QString::number(node->lines));

    ui.sample->ClearSelectedField();
    ui.sample->nodeFormat = node;
    ui.sample->layout = &node->layout;
    ui.sample->columns = &m_working.column_names;
    ui.sample->labels = m_names ? m_names->fields : std::map<QString, QString>();
    ui.sample->update();
    FollowAuto();
}

void COptNetNode::FollowAuto()
{
    const bool enable = Selected() && !m_ui->autoWidth->isChecked();
    EnableAll({m_ui->width}, enable, m_locked);
}

void COptNetNode::Changed() { m_ui->sample->update(); }

void COptNetNode::ColourChosen(int which, int index)
{
    CColorComboBox& list = *m_ui->colours[which];
    ChooseCustomColour(list, index, this);
    Net::_NODE* node = Selected();
    if (!node || list.currentIndex() < 0)
        return;
    const int colour = SelectedColour(list);
    if (which == Line)
        node->lncolor = colour;
    else if (which == Back)
        SetNodeBackColour(*node, colour);
    else
        SetNodeTextColour(*node, colour);
    Changed();
}

void COptNetNode::AutoClicked()
{
    Net::_NODE* node = Selected();
    if (!node)
        return;
    const bool automatic = m_ui->autoWidth->isChecked();
    m_ui->width->SetText(automatic ? QString() : QString::number(kAutoWidth));
    SetNodeWidth(*node, automatic ? 0 : kAutoWidth);
    FollowAuto();
    Changed();
}

void COptNetNode::StepWidth(int step)
{
    Net::_NODE* node = Selected();
    if (!node)
        return;
    const int width = netopt::StepWidth(m_ui->width->Text(), step);
    m_ui->autoWidth->setChecked(width == 0);
    m_ui->width->SetText(width == 0 ? QString() : QString::number(width));
    SetNodeWidth(*node, width);
    FollowAuto();
    Changed();
}

void COptNetNode::FontClicked()
{
    if (Net::_NODE* node = Selected()) {
        SetNodeFont(*node, LogFontFromPoints(m_ui->font->GetFontInfo(), node->font));
        Changed();
    }
}

void COptNetNode::AddClicked()
{
    Net::_NODE* node = Selected();
    if (!node)
        return;
    CNetNodeAddField dialog(m_working, *node, m_names ? &m_names->fields : nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddNodeField(*node, dialog.ChosenField());
    Changed();
}

void COptNetNode::RemoveClicked()
{
    Net::_NODE* node = Selected();
    const QString field = m_ui->sample->SelectedField();
    if (!node || field.isEmpty()) {
        CQoTools::MessageBoxError(kClickToRemove);
        return;
    }
    node->layout.RemoveField(field);
    m_ui->sample->ClearSelectedField();
    Changed();
}

void COptNetNode::EditClicked()
{
    Net::_NODE* node = Selected();
    const QString field = m_ui->sample->SelectedField();
    if (!node || field.isEmpty()) {
        CQoTools::MessageBoxError(kClickToEdit);
        return;
    }
    CNetNodeEditField dialog(*node, field, this);
    if (dialog.exec() == QDialog::Accepted)
        Changed();
}

void COptNetNode::ResetClicked()
{
    m_ui->sample->nodeFormat = nullptr;
    m_ui->sample->layout = nullptr;
    m_working = m_context.cfg.GetNetplanDef(m_key, -1, false);
    FillList();
}

bool COptNetNode::Check()
{
    CLog::Process().Trace(
        QStringLiteral("Checking node options for netplan: ") + m_key, __FILE__, "COptNetNode::Check", __LINE__);
    Net::_NODE* node = Selected();
    if (!node || !NodeHasFields(*node)) {
        CQoTools::MessageBoxError(kNoField);
        return false;
    }
    return true;
}

bool COptNetNode::IsUnchanged() const { return m_working.nodes == m_snapshot.nodes; }
void COptNetNode::CommitOriginal() { m_snapshot.nodes = m_working.nodes; }
void COptNetNode::Write() { WriteNodeOptions(m_context.cfg, m_key, m_working); }
