// "Link styles": the link formats of one netplan display and their annotations. The annotation is edited on a
// node-shaped sample made from the link; every change goes into the working definition at once.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/net_format.h"
#include "netplan/ui/net_field_dialogs.h"
#include "netplan/ui/net_layout_ctrl.h"
#include "options/net_link_options.h"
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

enum LinkColour { Line, Back, Text };

}  // namespace

struct COptNetLink::Controls {
    QListWidget* list;
    QCheckBox* visible;
    CLineComboBox* lineType;
    CColorComboBox* colours[3];
    CVisualStyleComboBox* routing;
    CStepEdit* thickness;
    QCheckBox* arrows;
    QCheckBox* annotation;
    CFontPreview* font;
    QPushButton* fontButton;
    CNetLayoutCtrl* sample;
    QSlider* zoom;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* reset;
    std::vector<QWidget*> labels;

    std::vector<QWidget*> LinkControls() const
    {
        return {lineType, colours[0], colours[1], colours[2], routing, font, list, add, remove, visible, annotation,
            arrows, fontButton, thickness};
    }
};

COptNetLink::COptNetLink(OptContext& context, QWidget* parent)
    : COptPageBase(210, OptPage::NetLink, context, parent), m_ui(std::make_unique<Controls>())
{
    Controls& ui = *m_ui;
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ui.list = named(new QListWidget(this), "list");
    ui.visible = named(new QCheckBox(QStringLiteral("Visible"), this), "visible");
    ui.lineType = named(new CLineComboBox(this), "lineType");
    ui.colours[Line] = named(new CColorComboBox(this), "lineColour");
    ui.colours[Back] = named(new CColorComboBox(this), "backColour");
    ui.colours[Text] = named(new CColorComboBox(this), "textColour");
    ui.routing = named(new CVisualStyleComboBox(this), "routing");
    for (const char* text : {"Orthogonal", "Straight"})
        ui.routing->addItem(QString::fromLatin1(text));
    ui.thickness = named(new CStepEdit(this), "thickness");
    ui.arrows = named(new QCheckBox(QStringLiteral("Show link arrows"), this), "arrows");
    ui.annotation = named(new QCheckBox(QStringLiteral("Show link annotations"), this), "annotation");
    ui.font = named(new CFontPreview(this), "font");
    ui.fontButton = named(EllipsisButton(this), "fontButton");
    ui.sample = named(new CNetLayoutCtrl(this), "sample");
    ui.zoom = named(new QSlider(Qt::Horizontal, this), "zoom");
    ui.add = named(new QPushButton(QStringLiteral("Add..."), this), "add");
    ui.remove = named(new QPushButton(QStringLiteral("Remove"), this), "remove");
    ui.reset = named(new QPushButton(QStringLiteral("Reset to defaults"), this), "reset");

    for (CColorComboBox* list : ui.colours)
        FillColours(*list, 0xC8FFFF);
    CQoTools::FillLineStyleCombo(*ui.lineType, 1);
    ui.zoom->setRange(30, 200);
    ui.zoom->setValue(100);
    ui.list->setMinimumWidth(150);
    ui.list->setMaximumWidth(170);
    ui.sample->setMinimumSize(320, 200);

    auto label = [&](const char* text) {
        auto* shown = new QLabel(QString::fromLatin1(text), this);
        ui.labels.push_back(shown);
        return shown;
    };
    auto* types = new QVBoxLayout;
    types->addWidget(label("Link types"));
    types->addWidget(ui.list, 1);

    QGroupBox* line = Group(QStringLiteral("Line"), this);
    auto* grid = new QGridLayout(line);
    int row = 0;
    auto add = [&](QGridLayout* to, int& at, const char* text, QWidget* control) {
        to->addWidget(label(text), at, 0);
        to->addWidget(control, at, 1);
        ++at;
    };
    grid->addWidget(ui.visible, row++, 0, 1, 2);
    add(grid, row, "Line type", ui.lineType);
    add(grid, row, "Line color", ui.colours[Line]);
    add(grid, row, "Routing", ui.routing);
    add(grid, row, "Line thickness", ui.thickness);
    grid->addWidget(ui.arrows, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);

    QGroupBox* annotation = Group(QStringLiteral("Annotation"), this);
    auto* annotationGrid = new QGridLayout(annotation);
    int at = 0;
    annotationGrid->addWidget(ui.annotation, at++, 0, 1, 3);
    add(annotationGrid, at, "Back color", ui.colours[Back]);
    add(annotationGrid, at, "Text color", ui.colours[Text]);
    annotationGrid->addWidget(label("Font"), at, 0, Qt::AlignTop);
    annotationGrid->addWidget(ui.font, at, 1);
    annotationGrid->addWidget(ui.fontButton, at++, 2, Qt::AlignTop);
    annotationGrid->addWidget(ui.sample, at++, 0, 1, 3);
    annotationGrid->setRowStretch(at - 1, 1);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(label("Zoom"));
    zoomRow->addWidget(ui.zoom, 1);
    annotationGrid->addLayout(zoomRow, at++, 0, 1, 3);
    auto* fieldButtons = new QHBoxLayout;
    fieldButtons->addWidget(ui.add);
    fieldButtons->addWidget(ui.remove);
    fieldButtons->addStretch();
    annotationGrid->addLayout(fieldButtons, at++, 0, 1, 3);
    annotationGrid->setColumnStretch(1, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(types);
    columns->addWidget(line);
    columns->addWidget(annotation, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ui.reset);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    connect(ui.list, &QListWidget::currentRowChanged, this, &COptNetLink::ShowSelected);
    connect(ui.visible, &QCheckBox::clicked, this, [this](bool checked) {
        if (Net::_LINK* link = Selected()) {
            link->visible = checked ? 1 : 0;
            m_ui->sample->update();
        }
    });
    connect(ui.arrows, &QCheckBox::clicked, this, [this](bool checked) {
        if (Net::_LINK* link = Selected())
            link->show_arrow = checked ? 1 : 0;
    });
    connect(ui.lineType, &QComboBox::activated, this, [this](int index) {
        if (Net::_LINK* link = Selected())
            link->lntype = index < 0 ? 0 : m_ui->lineType->ValueAt(index);
    });
    connect(ui.routing, &QComboBox::activated, this, [this](int index) {
        if (Net::_LINK* link = Selected())
            link->routing = index + 1;
    });
    for (int which : {Line, Back, Text})
        connect(
            ui.colours[which], &QComboBox::activated, this, [this, which](int index) { ColourChosen(which, index); });
    ui.thickness->stepped = [this](int step) {
        if (Net::_LINK* link = Selected()) {
            link->thickness = StepCount(m_ui->thickness->Text(), step, kMaxThickness);
            m_ui->thickness->SetText(QString::number(link->thickness));
        }
    };
    connect(ui.annotation, &QCheckBox::clicked, this, &COptNetLink::AnnotationClicked);
    connect(ui.fontButton, &QPushButton::clicked, ui.font, &CFontPreview::OnClicked);
    connect(ui.font, &CFontPreview::fontChanged, this, &COptNetLink::FontClicked);
    connect(ui.add, &QPushButton::clicked, this, &COptNetLink::AddClicked);
    connect(ui.remove, &QPushButton::clicked, this, &COptNetLink::RemoveClicked);
    connect(ui.sample, &CNetLayoutCtrl::layoutMoved, this, &COptNetLink::SampleMoved);
    connect(ui.zoom, &QSlider::valueChanged, this, [this](int value) {
        m_ui->sample->zoom = value / 100.0;
        m_ui->sample->update();
    });
    connect(ui.reset, &QPushButton::clicked, this, &COptNetLink::ResetClicked);

    m_locked = context.cfg.IsOptionDisabled(QStringLiteral("netplans.link"));
    if (m_locked) {
        for (QWidget* control : ui.LinkControls())
            control->setEnabled(false);
        for (QWidget* control : std::initializer_list<QWidget*> {ui.sample, ui.zoom})
            control->setEnabled(false);
        for (QWidget* shown : ui.labels)
            shown->setEnabled(false);
    }
    resize(sizeHint());
}

COptNetLink::~COptNetLink() = default;

void COptNetLink::LoadDisplay(const QString& graphId)
{
    m_key = graphId;
    m_working = m_context.cfg.GetNetplanDef(graphId, -1, true);
    m_names = DisplayNames(m_context.cfg, graphId);
    FillList();
}

void COptNetLink::FillList()
{
    FillFormatList(*m_ui->list, *m_ui->zoom, m_working.links, m_names ? &m_names->links : nullptr);
    ShowSelected();
}

Net::_LINK* COptNetLink::Selected()
{
    return SelectedFormat(*m_ui->list, m_working.links, m_names ? &m_names->links : nullptr);
}

void COptNetLink::ShowSelected()
{
    Controls& ui = *m_ui;
    const Net::_LINK* link = Selected();
    EnableAll(ui.LinkControls(), link != nullptr, m_locked);
    if (!link) {
        for (QComboBox* list :
            std::initializer_list<QComboBox*> {ui.lineType, ui.colours[0], ui.colours[1], ui.colours[2], ui.routing})
            list->setCurrentIndex(-1);
        for (QCheckBox* box : {ui.visible, ui.annotation, ui.arrows})
            box->setChecked(false);
        ui.thickness->SetText(QString());
    } else {
        ui.colours[Line]->SelectColor(link->lncolor);
        ui.routing->setCurrentIndex(link->routing - 1);
        ui.lineType->SelectLineStyle(link->lntype);
        ui.visible->setChecked(link->visible != 0);
        ui.arrows->setChecked(link->show_arrow != 0);
        ui.annotation->setChecked(!link->layout.GetText().isEmpty());
        ui.thickness->SetText(QString::number(link->thickness));
    }
    ShowSample();
    FollowAnnotation();
}

void COptNetLink::ShowSample()
{
    Controls& ui = *m_ui;
    const Net::_LINK* link = Selected();
    ui.sample->ClearSelectedField();
    if (!link || !ui.annotation->isChecked()) {
        ui.colours[Back]->setCurrentIndex(-1);
        ui.colours[Text]->setCurrentIndex(-1);
        ui.font->ClearFontInfo();
        ui.sample->nodeFormat = nullptr;
        ui.sample->layout = nullptr;
        ui.sample->columns = nullptr;
        ui.sample->update();
        return;
    }
    ui.font->SetFontInfo(FontFromPoints(link->font));
    ui.colours[Back]->SelectColor(link->bgcolor);
    ui.colours[Text]->SelectColor(link->txcolor);
    m_sample = AnnotationSample(*link);
    ui.sample->nodeFormat = &m_sample;
    ui.sample->layout = &m_sample.layout;
    ui.sample->columns = &m_working.column_names;
    ui.sample->labels = m_names ? m_names->fields : std::map<QString, QString>();
    ui.sample->update();
}

void COptNetLink::FollowAnnotation()
{
    Controls& ui = *m_ui;
    const Net::_LINK* link = Selected();
    const bool shown = ui.annotation->isChecked();
    EnableAll({ui.zoom, ui.colours[Back], ui.colours[Text], ui.font, ui.fontButton}, shown, m_locked);
    const bool editable = link && !link->disable_layout_changes;
    EnableAll({ui.add, ui.remove}, shown && editable, m_locked);
    ui.sample->readOnly = !editable;
}

void COptNetLink::ColourChosen(int which, int index)
{
    CColorComboBox& list = *m_ui->colours[which];
    ChooseCustomColour(list, index, this);
    Net::_LINK* link = Selected();
    if (!link || list.currentIndex() < 0)
        return;
    const int colour = SelectedColour(list);
    const bool annotated = m_ui->annotation->isChecked();
    if (which == Line)
        link->lncolor = colour;
    else if (!annotated)
        return;
    else if (which == Back)
        link->bgcolor = colour;
    else
        link->txcolor = colour;
    if (annotated)
        ShowSample();
}

void COptNetLink::AnnotationClicked()
{
    Net::_LINK* link = Selected();
    FollowAnnotation();
    if (!link)
        return;
    if (m_ui->annotation->isChecked())
        ShowAnnotation(*link, m_context.cfg, m_key);
    else
        HideAnnotation(*link);
    ShowSample();
}

void COptNetLink::FontClicked()
{
    Net::_LINK* link = Selected();
    if (!link || !m_ui->annotation->isChecked())
        return;
    link->font = LogFontFromPoints(m_ui->font->GetFontInfo(), link->font);
    ShowSample();
}

void COptNetLink::AddClicked()
{
    Net::_LINK* link = Selected();
    if (!link)
        return;
    CNetNodeAddField dialog(m_working, m_sample, m_names ? &m_names->fields : nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddAnnotationField(*link, dialog.ChosenField());
    ShowSample();
}

void COptNetLink::RemoveClicked()
{
    Net::_LINK* link = Selected();
    const QString field = m_ui->sample->SelectedField();
    if (!link || field.isEmpty() || !m_ui->sample->layout) {
        CQoTools::MessageBoxError(kClickToRemove);
        return;
    }
    m_sample.layout.RemoveField(field);
    m_ui->sample->ClearSelectedField();
    link->layout = m_sample.layout;
    ShowSample();
}

void COptNetLink::SampleMoved()
{
    if (Net::_LINK* link = Selected())
        link->layout = m_sample.layout;
}

void COptNetLink::ResetClicked()
{
    m_ui->sample->nodeFormat = nullptr;
    m_ui->sample->layout = nullptr;
    m_working = m_context.cfg.GetNetplanDef(m_key, -1, false);
    FillList();
}

bool COptNetLink::Check()
{
    CLog::Process().Trace(
        QStringLiteral("Checking link options for netplan: ") + m_key, __FILE__, "COptNetLink::Check", __LINE__);
    return true;
}

bool COptNetLink::IsUnchanged() const { return m_working.links == m_snapshot.links; }
void COptNetLink::CommitOriginal() { m_snapshot.links = m_working.links; }
void COptNetLink::Write() { WriteLinkOptions(m_context.cfg, m_key, m_working); }
