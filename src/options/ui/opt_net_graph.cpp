// "Graph options": the sheet, cluster levels, time ruler, dependency levels and link bundling of one netplan
// display. Cluster-level changes go into the working definition at once; the rest is taken by Check.

#include "foundation/message_boxes.h"
#include "netplan/net_format.h"
#include "options/net_graph_options.h"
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
#include <QVBoxLayout>

using namespace netopt;
using namespace netopt::ui;

namespace {

using Format = Net::_CLUSTER_FORMAT;
enum ClusterColour { Frame, Background, Text };

}  // namespace

struct COptNetGraph::Controls {
    CVisualStyleComboBox* orientation;
    CColorComboBox* background;
    CVisualStyleComboBox* cluster;
    QListWidget* levels;
    CColorComboBox* clusterColours[3];
    CFontPreview* clusterFont;
    QPushButton* clusterFontButton;
    CFontPreview* rulerFont;
    QPushButton* rulerFontButton;
    CColorComboBox* rulerBackground;
    CColorComboBox* rulerText;
    CVisualStyleComboBox* units;
    QCheckBox* borders;
    CLevelEdit* pred;
    CLevelEdit* succ;
    QCheckBox* bundling;
    CLevelEdit* bundlingLevel;
    QPushButton* reset;
    std::vector<QWidget*> labels;
};

COptNetGraph::COptNetGraph(OptContext& context, QWidget* parent)
    : COptPageBase(211, OptPage::NetGraph, context, parent), m_ui(std::make_unique<Controls>())
{
    Controls& ui = *m_ui;
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ui.orientation = named(new CVisualStyleComboBox(this), "orientation");
    for (const char* text : {"Left to right", "Top to bottom"})
        ui.orientation->addItem(QString::fromLatin1(text));
    ui.background = named(new CColorComboBox(this), "background");
    ui.cluster = named(new CVisualStyleComboBox(this), "cluster");
    ui.levels = named(new QListWidget(this), "levels");
    ui.clusterColours[Frame] = named(new CColorComboBox(this), "frameColour");
    ui.clusterColours[Background] = named(new CColorComboBox(this), "nodeBackColour");
    ui.clusterColours[Text] = named(new CColorComboBox(this), "nodeTextColour");
    ui.clusterFont = named(new CFontPreview(this), "clusterFont");
    ui.clusterFontButton = named(EllipsisButton(this), "clusterFontButton");
    ui.rulerFont = named(new CFontPreview(this), "rulerFont");
    ui.rulerFontButton = named(EllipsisButton(this), "rulerFontButton");
    ui.rulerBackground = named(new CColorComboBox(this), "rulerBackground");
    ui.rulerText = named(new CColorComboBox(this), "rulerText");
    ui.units = named(new CVisualStyleComboBox(this), "units");
    for (const char* text : {"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years"})
        ui.units->addItem(QString::fromLatin1(text));
    ui.borders = named(new QCheckBox(QStringLiteral("Show borders"), this), "borders");
    ui.pred = named(new CLevelEdit(0, kMaxDependencyLevel, this), "pred");
    ui.succ = named(new CLevelEdit(0, kMaxDependencyLevel, this), "succ");
    ui.bundling = named(new QCheckBox(QStringLiteral("Enable link bundling"), this), "bundling");
    ui.bundlingLevel = named(new CLevelEdit(kMinBundling, kMaxBundling, this), "bundlingLevel");
    ui.reset = named(new QPushButton(QStringLiteral("Reset to defaults"), this), "reset");
    ui.levels->setMaximumWidth(130);
    for (CFontPreview* preview : {ui.clusterFont, ui.rulerFont}) {
        preview->setFixedHeight(48);
        preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    auto label = [&](const char* text) {
        auto* shown = new QLabel(QString::fromLatin1(text), this);
        ui.labels.push_back(shown);
        return shown;
    };
    auto fontRow = [&](CFontPreview* preview, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(preview, 1);
        row->addWidget(button, 0, Qt::AlignTop);
        return row;
    };

    QGroupBox* sheet = Group(QStringLiteral("Sheet"), this);
    auto* sheetGrid = new QGridLayout(sheet);
    sheetGrid->addWidget(label("Orientation"), 0, 0);
    sheetGrid->addWidget(ui.orientation, 0, 1);
    sheetGrid->addWidget(label("Background color"), 1, 0);
    sheetGrid->addWidget(ui.background, 1, 1);
    sheetGrid->addWidget(label("Active cluster"), 2, 0);
    sheetGrid->addWidget(ui.cluster, 2, 1);
    sheetGrid->setColumnStretch(1, 1);
    sheetGrid->setRowStretch(3, 1);

    QGroupBox* levels = Group(QStringLiteral("Dependency levels"), this);
    auto* levelGrid = new QGridLayout(levels);
    levelGrid->addWidget(label("Predecessor"), 0, 0);
    levelGrid->addWidget(ui.pred, 0, 1);
    levelGrid->addWidget(label("Successor"), 1, 0);
    levelGrid->addWidget(ui.succ, 1, 1);
    auto* explanation =
        label("The levels of predecessors and successors that the line commands of this display ask for (0 - 999).");
    explanation->setWordWrap(true);
    levelGrid->addWidget(explanation, 2, 0, 1, 3);
    levelGrid->setColumnStretch(2, 1);
    levelGrid->setRowStretch(3, 1);

    QGroupBox* clusters = Group(QStringLiteral("Clusters"), this);
    auto* clusterGrid = new QGridLayout(clusters);
    clusterGrid->addWidget(ui.levels, 0, 0, 5, 1);
    clusterGrid->addWidget(label("Frame background color"), 0, 1);
    clusterGrid->addWidget(ui.clusterColours[Frame], 0, 2);
    clusterGrid->addWidget(label("Node background color"), 1, 1);
    clusterGrid->addWidget(ui.clusterColours[Background], 1, 2);
    clusterGrid->addWidget(label("Node text color"), 2, 1);
    clusterGrid->addWidget(ui.clusterColours[Text], 2, 2);
    clusterGrid->addWidget(label("Font"), 3, 1, Qt::AlignTop);
    clusterGrid->addLayout(fontRow(ui.clusterFont, ui.clusterFontButton), 3, 2, Qt::AlignTop);
    clusterGrid->setColumnStretch(2, 1);
    clusterGrid->setRowStretch(4, 1);

    QGroupBox* ruler = Group(QStringLiteral("Time ruler"), this);
    auto* rulerGrid = new QGridLayout(ruler);
    rulerGrid->addWidget(label("Background color"), 0, 0);
    rulerGrid->addWidget(ui.rulerBackground, 0, 1);
    rulerGrid->addWidget(label("Text color"), 1, 0);
    rulerGrid->addWidget(ui.rulerText, 1, 1);
    rulerGrid->addWidget(label("Units"), 2, 0);
    rulerGrid->addWidget(ui.units, 2, 1);
    rulerGrid->addWidget(ui.borders, 3, 1);
    rulerGrid->addWidget(label("Font"), 4, 0, Qt::AlignTop);
    rulerGrid->addLayout(fontRow(ui.rulerFont, ui.rulerFontButton), 4, 1);
    rulerGrid->setColumnStretch(1, 1);

    QGroupBox* bundling = Group(QStringLiteral("Link bundling"), this);
    auto* bundlingGrid = new QGridLayout(bundling);
    bundlingGrid->addWidget(ui.bundling, 0, 0, 1, 3);
    bundlingGrid->addWidget(label("Smallest number of links"), 1, 0);
    bundlingGrid->addWidget(ui.bundlingLevel, 1, 1);
    bundlingGrid->addWidget(label("(4 - 255)"), 1, 2);
    bundlingGrid->setColumnStretch(3, 1);
    bundlingGrid->setRowStretch(2, 1);

    auto* left = new QVBoxLayout;
    for (QGroupBox* group : {sheet, clusters, bundling})
        left->addWidget(group);
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (QGroupBox* group : {levels, ruler})
        right->addWidget(group);
    right->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addLayout(left, 1);
    grid->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ui.reset);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    for (CColorComboBox* list : {ui.background, ui.rulerBackground, ui.rulerText})
        connect(list, &QComboBox::activated, this, [this, list](int index) { ChooseCustomColour(*list, index, this); });
    for (int which : {Frame, Background, Text})
        connect(ui.clusterColours[which], &QComboBox::activated, this,
            [this, which](int index) { ClusterColourChosen(which, index); });
    connect(ui.levels, &QListWidget::currentRowChanged, this, &COptNetGraph::LevelChosen);
    connect(ui.clusterFontButton, &QPushButton::clicked, ui.clusterFont, &CFontPreview::OnClicked);
    connect(ui.clusterFont, &CFontPreview::fontChanged, this, &COptNetGraph::ClusterFontChanged);
    connect(ui.rulerFontButton, &QPushButton::clicked, ui.rulerFont, &CFontPreview::OnClicked);
    connect(ui.bundling, &QCheckBox::clicked, this, &COptNetGraph::BundlingClicked);
    connect(ui.reset, &QPushButton::clicked, this, &COptNetGraph::ResetClicked);

    m_locked = context.cfg.IsOptionDisabled(QStringLiteral("netplans.graph"));
    if (m_locked) {
        for (QWidget* control : std::initializer_list<QWidget*> {ui.orientation, ui.background, ui.cluster, ui.levels,
                 ui.clusterColours[0], ui.clusterColours[1], ui.clusterColours[2], ui.clusterFont, ui.clusterFontButton,
                 ui.rulerFont, ui.rulerFontButton, ui.rulerBackground, ui.rulerText, ui.units, ui.borders, ui.pred,
                 ui.succ, ui.bundling, ui.bundlingLevel})
            control->setEnabled(false);
        for (QWidget* shown : ui.labels)
            shown->setEnabled(false);
    }
    resize(sizeHint());
}

COptNetGraph::~COptNetGraph() = default;

void COptNetGraph::SetDisplay(const QString& graphId, const CCfg::_DEF::_NETPLAN& definition)
{
    m_key = graphId;
    m_working = definition;
}

void COptNetGraph::LoadDisplay() { Fill(); }

void COptNetGraph::Fill()
{
    Controls& ui = *m_ui;
    const QSignalBlocker blockLevels(ui.levels);
    for (CColorComboBox* list : {ui.background, ui.rulerBackground, ui.rulerText, ui.clusterColours[0],
             ui.clusterColours[1], ui.clusterColours[2]})
        list->ResetContent();
    ui.cluster->clear();
    ui.levels->clear();

    FillColours(*ui.background, m_working.bgcolor);
    ui.pred->SetText(QString::number(m_working.lncmd_pred));
    ui.succ->SetText(QString::number(m_working.lncmd_succ));
    const bool bundling = m_working.bundling >= kMinBundling;
    ui.bundlingLevel->SetText(bundling ? QString::number(m_working.bundling) : QString());
    ui.bundling->setChecked(bundling);

    if (!m_working.cluster_formats.empty()) {
        const Format& first = m_working.cluster_formats.begin()->second;
        FillColours(*ui.clusterColours[Frame], first.frcolor);
        FillColours(*ui.clusterColours[Background], first.bgcolor);
        FillColours(*ui.clusterColours[Text], first.txcolor);
        ui.clusterFont->SetFontInfo(FontFromPoints(first.font));
        for (const auto& [level, format] : m_working.cluster_formats)
            ui.levels->addItem(LevelEntry(level));
        ui.levels->setCurrentRow(0);
    } else
        ui.clusterFont->ClearFontInfo();

    if (m_working.rank) {
        FillColours(*ui.rulerBackground, m_working.rank->bgcolor);
        FillColours(*ui.rulerText, m_working.rank->txcolor);
        ui.borders->setChecked(m_working.rank->show_borders != 0);
        ui.rulerFont->SetFontInfo(FontFromPoints(m_working.rank->font));
        ui.units->setCurrentIndex(m_working.rank->time_unit - 1);
    } else {
        ui.rulerFont->ClearFontInfo();
        ui.borders->setChecked(false);
        ui.units->setCurrentIndex(-1);
    }

    ui.orientation->setCurrentIndex(m_working.orientation - 1);
    if (!m_working.clusters.empty()) {
        ui.cluster->addItem(QString());
        for (const Net::_CLUSTER& cluster : m_working.clusters)
            ui.cluster->addItem(cluster.id);
    }
    ui.cluster->setCurrentIndex(ui.cluster->findText(m_working.selected, Qt::MatchExactly | Qt::MatchCaseSensitive));
    FollowRules();
}

void COptNetGraph::FollowRules()
{
    Controls& ui = *m_ui;
    const bool clusters = !m_working.cluster_formats.empty();
    EnableAll({ui.levels, ui.cluster}, clusters, m_locked);
    EnableAll({ui.clusterColours[0], ui.clusterColours[1], ui.clusterColours[2], ui.clusterFont, ui.clusterFontButton},
        ui.levels->currentRow() >= 0, m_locked);
    EnableAll({ui.rulerBackground, ui.rulerText, ui.units, ui.borders, ui.rulerFont, ui.rulerFontButton},
        m_working.rank.has_value(), m_locked);
    EnableAll({ui.bundlingLevel}, ui.bundling->isChecked() && ui.bundling->isEnabled(), m_locked);
}

Net::_CLUSTER_FORMAT* COptNetGraph::SelectedLevel()
{
    const int row = m_ui->levels->currentRow();
    if (row < 0)
        return nullptr;
    const auto format = m_working.cluster_formats.find(row + 1);
    return format == m_working.cluster_formats.end() ? nullptr : &format->second;
}

void COptNetGraph::LevelChosen()
{
    FollowRules();
    const Format* format = SelectedLevel();
    if (!format)
        return;
    Controls& ui = *m_ui;
    ui.clusterColours[Frame]->SelectColor(format->frcolor);
    ui.clusterColours[Background]->SelectColor(format->bgcolor);
    ui.clusterColours[Text]->SelectColor(format->txcolor);
    ui.clusterFont->SetFontInfo(FontFromPoints(format->font));
}

void COptNetGraph::ClusterColourChosen(int which, int index)
{
    CColorComboBox& list = *m_ui->clusterColours[which];
    ChooseCustomColour(list, index, this);
    Format* format = SelectedLevel();
    if (!format || list.currentIndex() < 0)
        return;
    int Format::*member = which == Frame ? &Format::frcolor : which == Background ? &Format::bgcolor : &Format::txcolor;
    format->*member = SelectedColour(list);
}

void COptNetGraph::ClusterFontChanged()
{
    Format* format = SelectedLevel();
    if (format && !m_ui->clusterFont->IsNotSpecified() &&
        m_ui->clusterFont->GetFontInfo() != FontFromPoints(format->font))
        format->font = LogFontFromPoints(m_ui->clusterFont->GetFontInfo(), format->font);
}

void COptNetGraph::BundlingClicked()
{
    Controls& ui = *m_ui;
    if (ui.bundling->isChecked()) {
        ui.bundlingLevel->SetText(QString::number(kMinBundling));
        FollowRules();
        ui.bundlingLevel->setFocus();
    } else {
        ui.bundlingLevel->SetText(QString());
        FollowRules();
    }
}

void COptNetGraph::ResetClicked()
{
    m_working = m_context.cfg.GetNetplanDef(m_key, -1, false);
    Fill();
}

bool COptNetGraph::Fail(const QString& text, QWidget* focus)
{
    CQoTools::MessageBoxError(text);
    focus->setFocus();
    return false;
}

bool COptNetGraph::Check()
{
    Controls& ui = *m_ui;
    if (ui.orientation->currentIndex() < 0)
        return Fail(kNotAllValues, ui.orientation);
    if (ui.background->currentIndex() < 0)
        return Fail(kNotAllValues, ui.background);
    if (m_working.rank) {
        for (QComboBox* list : std::initializer_list<QComboBox*> {ui.rulerBackground, ui.rulerText, ui.units})
            if (list->currentIndex() < 0)
                return Fail(kNotAllValues, list);
    }
    const std::optional<int> pred = ReadLevel(ui.pred->Text(), 0, kMaxDependencyLevel);
    if (!pred)
        return Fail(kInvalidDependencyLevel, ui.pred);
    const std::optional<int> succ = ReadLevel(ui.succ->Text(), 0, kMaxDependencyLevel);
    if (!succ)
        return Fail(kInvalidDependencyLevel, ui.succ);
    const std::optional<int> bundling = ReadLevel(ui.bundlingLevel->Text(), kMinBundling, kMaxBundling);
    if (!bundling)
        return Fail(kInvalidBundling, ui.bundlingLevel);

    m_working.orientation = ui.orientation->currentIndex() + 1;
    m_working.bgcolor = SelectedColour(*ui.background);
    m_working.selected = ui.cluster->currentIndex() < 0 ? QString() : ui.cluster->currentText();
    if (m_working.rank) {
        Net::_RANK& rank = *m_working.rank;
        rank.bgcolor = SelectedColour(*ui.rulerBackground);
        rank.txcolor = SelectedColour(*ui.rulerText);
        rank.show_borders = ui.borders->isChecked() ? 1 : 0;
        rank.time_unit = ui.units->currentIndex() + 1;
        if (ui.rulerFont->GetFontInfo() != FontFromPoints(rank.font))
            rank.font = LogFontFromPoints(ui.rulerFont->GetFontInfo(), rank.font);
    }
    m_working.lncmd_pred = *pred;
    m_working.lncmd_succ = *succ;
    m_working.bundling = *bundling;
    return true;
}

bool COptNetGraph::IsUnchanged() const { return SameGraphOptions(m_working, m_snapshot); }
void COptNetGraph::CommitOriginal() { CommitGraphOptions(m_working, m_snapshot); }
void COptNetGraph::Write() { WriteGraphOptions(m_context.cfg, m_key, m_working); }
