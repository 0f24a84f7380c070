#include "options/ui/opt_general_tab_page.h"

#include "foundation/log.h"
#include "netplan/net_format.h"
#include "options/opt_general.h"
#include "toolkit/small_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The table's font as the grid makes it (CCfg::TableFont): the stored height is points, the weight kept.
QFont FontOf(const LogFont& font)
{
    QFont qfont = FontFromPoints(font);
    qfont.setWeight(QFont::Weight(std::clamp(int(font.weight), 100, 900)));
    return qfont;
}

// "DejaVu Sans, 10 pt, bold italic": what the sample alone does not tell.
QString Describe(const QFont& font)
{
    QString text = QStringLiteral("%1, %2 pt").arg(font.family()).arg(std::lround(font.pointSizeF()));
    QStringList styles;
    if (font.weight() >= QFont::DemiBold)
        styles << QStringLiteral("bold");
    if (font.italic())
        styles << QStringLiteral("italic");
    return styles.isEmpty() ? text : text + QStringLiteral(", ") + styles.join(QLatin1Char(' '));
}

}  // namespace

COptGeneralTab::COptGeneralTab(OptContext& context, QWidget* parent)
    : COptPageBase(484, OptPage::GeneralTab, context, parent),
      m_preview(new CFontPreview(nullptr, false)),
      m_choose(new QPushButton(QStringLiteral("...")))
{
    m_preview->setObjectName(QStringLiteral("tab_font"));
    m_preview->setMinimumSize(260, 60);
    m_choose->setObjectName(QStringLiteral("tab_font_button"));
    m_choose->setFixedWidth(m_choose->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    auto* label = new QLabel(QStringLiteral("&Font:"));
    label->setObjectName(QStringLiteral("tab_font_label"));
    label->setBuddy(m_choose);
    auto* description = new QLabel;
    description->setObjectName(QStringLiteral("tab_font_description"));
    auto* box = new QGroupBox(QStringLiteral("Appearance of result tables"));
    auto* grid = new QGridLayout(box);
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addWidget(m_preview, 0, 1);
    grid->addWidget(m_choose, 0, 2, Qt::AlignTop);
    grid->addWidget(description, 1, 1);
    grid->setColumnStretch(1, 1);
    auto describe = [this, description] { description->setText(Describe(m_preview->GetFontInfo())); };
    connect(m_preview, &CFontPreview::fontChanged, this, describe);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch(1);
    connect(m_choose, &QPushButton::clicked, m_preview, &CFontPreview::OnClicked);
    OnInitDialog();
    describe();
}

COptGeneralTab::~COptGeneralTab() = default;

void COptGeneralTab::OnInitDialog()
{
    m_working = m_context.cfg.m_usr.tab_font;
    m_preview->SetFontInfo(FontOf(m_working));
    CommitOriginal();
    for (const QString& name : LockedControls(general_tab::Locks(), m_context.cfg.m_ini.disabled_options))
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(false);
}

bool COptGeneralTab::Check()
{
    CLog::Process().Trace(QString(), __FILE__, "COptGeneralTab::Check", __LINE__);
    // Only a font the user chose replaces the record: what a QFont does not hold stays as stored.
    const QFont shown = m_preview->GetFontInfo();
    if (shown != FontOf(m_working)) {
        m_working = LogFontFromPoints(shown, m_working);
        m_working.weight = shown.weight();
    }
    return true;
}

bool COptGeneralTab::IsUnchanged() const { return m_working == m_original; }

void COptGeneralTab::CommitOriginal() { m_original = m_working; }

void COptGeneralTab::Write()
{
    CLog::Process().Trace(QStringLiteral("Writing general table options"), __FILE__, "COptGeneralTab::Write", __LINE__);
    m_context.cfg.m_usr.tab_font = m_working;
    m_context.cfg.SaveUserXml();
    if (m_context.written)
        m_context.written(OptPage::GeneralTab);
}
