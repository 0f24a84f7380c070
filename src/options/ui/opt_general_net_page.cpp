#include "options/ui/opt_general_net_page.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "options/opt_general.h"
#include "toolkit/colour_names.h"
#include "toolkit/owner_drawn_combos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kLabelWidth = 130;  // both groups' fields line up

QFormLayout* Form(QWidget* box)
{
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

void AddRow(QFormLayout* form, const QString& text, QWidget* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(text);
    label->setMinimumWidth(kLabelWidth);
    label->setObjectName(control->objectName() + QStringLiteral("_label"));
    label->setBuddy(control);
    form->addRow(label, control);
}

std::optional<int> SelectedColour(const CColorComboBox* list)
{
    return list->currentIndex() < 0 ? std::nullopt : std::optional<int>(list->ColorAt(list->currentIndex()));
}

}  // namespace

COptGeneralNet::COptGeneralNet(OptContext& context, QWidget* parent)
    : COptPageBase(203, OptPage::GeneralNet, context, parent),
      m_style(new CVisualStyleComboBox),
      m_background(new CColorComboBox),
      m_line(new CColorComboBox),
      m_tooltips(new CVisualStyleComboBox)
{
    m_style->addItems(general_net::StyleItems());
    m_tooltips->addItems(general_net::TooltipItems());
    for (QComboBox* list : std::initializer_list<QComboBox*> {m_style, m_tooltips})
        list->setMinimumWidth(220);
    for (CColorComboBox* list : {m_background, m_line}) {
        list->setMinimumWidth(220);
        connect(list, &QComboBox::activated, this, [this, list](int index) { ColourChosen(list, index); });
    }
    auto* marking = new QGroupBox(QStringLiteral("Marking of selected nodes"));
    auto* form = Form(marking);
    AddRow(form, QStringLiteral("&Style:"), m_style, "mark_style");
    AddRow(form, QStringLiteral("&Background color:"), m_background, "bgcolor");
    AddRow(form, QStringLiteral("&Line color:"), m_line, "lncolor");
    auto* misc = new QGroupBox(QStringLiteral("Miscellaneous"));
    form = Form(misc);
    AddRow(form, QStringLiteral("&Tooltips:"), m_tooltips, "tooltips");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(marking);
    layout->addWidget(misc);
    layout->addStretch(1);
    connect(m_style, &QComboBox::currentIndexChanged, this, &COptGeneralNet::ApplyStyleRule);
    OnInitDialog();
}

COptGeneralNet::~COptGeneralNet() = default;

void COptGeneralNet::OnInitDialog()
{
    m_working = m_context.cfg.m_usr.net_general;
    CQoTools::FillColorCombo(*m_background, m_working.bgcolor, false, false);
    CQoTools::FillColorCombo(*m_line, m_working.lncolor, false, false);
    m_tooltips->setCurrentIndex(general_net::TooltipIndexOf(m_working.tooltips));
    {
        // The rule runs once below, after both lists hold their colours.
        const QSignalBlocker blocker(m_style);
        m_style->setCurrentIndex(general_net::StyleIndexOf(m_working.mark_style));
    }
    ApplyStyleRule();
    CommitOriginal();
    for (const QString& name : LockedControls(general_net::Locks(), m_context.cfg.m_ini.disabled_options))
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(false);
}

void COptGeneralNet::ApplyStyleRule()
{
    // Colours left by another style are not brought back: the user picks them again.
    const bool colours = m_style->currentIndex() == general_net::kSelectedColors;
    for (CColorComboBox* list : {m_background, m_line}) {
        if (!colours)
            list->setCurrentIndex(-1);
        list->setEnabled(colours);
    }
}

void COptGeneralNet::ColourChosen(CColorComboBox* list, int index) { ChooseCustomColour(*list, index, this); }

bool COptGeneralNet::Check()
{
    CLog::Process().Trace(QString(), __FILE__, "COptGeneralNet::Check", __LINE__);
    const general_net::Input input {
        m_style->currentIndex(), m_tooltips->currentIndex(), SelectedColour(m_background), SelectedColour(m_line)};
    const std::optional<OptFault> fault = general_net::Read(input, m_working);
    return Passes(fault);
}

bool COptGeneralNet::IsUnchanged() const { return m_working == m_original; }

void COptGeneralNet::CommitOriginal() { m_original = m_working; }

void COptGeneralNet::Write()
{
    CLog::Process().Trace(
        QStringLiteral("Writing general netplan options"), __FILE__, "COptGeneralNet::Write", __LINE__);
    m_context.cfg.m_usr.net_general = m_working;
    m_context.cfg.SaveUserXml();
    if (m_context.written)
        m_context.written(OptPage::GeneralNet);
}
