#include "wizards/ui/pie_pages.h"
#include "wizards/ui/pie_sheet.h"

#include "wizards/ui/page_controls.h"
#include "wizards/wizard_texts.h"

#include "toolkit/owner_drawn_combos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pc = page_controls;

namespace {
const QString kShows[4] = {
    QStringLiteral("Index"), QStringLiteral("Description"), QStringLiteral("Value"), QStringLiteral("Percent")};
const int kLabelIds[4] = {1256, 1257, 1258, 1240};
const int kLegendIds[4] = {1139, 1238, 1239, 1241};
// The legend positions by their code: 2 Left ... 6 Bottom.
const QString kPositions[] = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"),
    QStringLiteral("Right-Top"), QStringLiteral("Bottom")};
}  // namespace

CWizzChartPagePieOptions::CWizzChartPagePieOptions(CWizzChartSheetPie& sheet) : m_sheet(sheet) { }

QString CWizzChartPagePieOptions::GetPageTitle() const { return WizardText::AdditionalOptions(); }

void CWizzChartPagePieOptions::OnInitDialog()
{
    CWizzChartPageBase::OnInitDialog();
    auto* layout = new QVBoxLayout(this);
    QGroupBox* options = pc::Group(this, QStringLiteral("Options"));
    auto* grid = new QGridLayout(options);
    m_legend = pc::Combo(options, 1235);
    m_fontSize = pc::FontSizeList(options, 1172);
    m_style3d = pc::Check(options, 1254, QStringLiteral("3D style"));
    m_doughnut = pc::Check(options, 1132, QStringLiteral("Doughnut"));
    m_title = pc::Edit(options, 1059);
    m_name = pc::Edit(options, 1081);
    grid->addWidget(pc::Label(options, QStringLiteral("Legend position"), m_legend), 0, 0);
    grid->addWidget(m_legend, 0, 1);
    grid->addWidget(pc::Label(options, QStringLiteral("Base font size"), m_fontSize), 1, 0);
    grid->addWidget(m_fontSize, 1, 1);
    grid->addWidget(m_style3d, 0, 2);
    grid->addWidget(m_doughnut, 1, 2);
    grid->addWidget(pc::Label(options, QStringLiteral("Title"), m_title), 2, 0);
    grid->addWidget(m_title, 2, 1, 1, 2);
    grid->addWidget(pc::Label(options, QStringLiteral("Save to library as"), m_name), 3, 0);
    grid->addWidget(m_name, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(options);

    auto* shows = new QHBoxLayout;
    auto showGroup = [&](const QString& title, const int(&ids)[4], QCheckBox*(&boxes)[4]) {
        QGroupBox* group = pc::Group(this, title);
        auto* column = new QVBoxLayout(group);
        for (int at = 0; at < 4; ++at)
            column->addWidget(boxes[at] = pc::Check(group, ids[at], kShows[at]));
        shows->addWidget(group);
    };
    showGroup(QStringLiteral("Show in labels"), kLabelIds, m_label);
    showGroup(QStringLiteral("Show in legend"), kLegendIds, m_legendShows);
    layout->addLayout(shows);
    layout->addStretch(1);

    CQoTools::FillLegendPosCombo(*m_legend);
    m_legend->removeItem(0);  // "None" is not offered
    pc::SetText(*m_title, m_sheet.Layout().HEADER);
    m_label[1]->setChecked(true);
    m_legendShows[2]->setChecked(true);
    m_legendShows[3]->setChecked(true);

    const ChartPieDefinition* edited = m_sheet.Edited();
    if (edited && edited->options) {
        const auto& o = *edited->options;
        m_style3d->setChecked(o.style3d);
        m_doughnut->setChecked(o.doughnut);
        const int labels[4] = {o.label_index, o.label_description, o.label_value, o.label_percent};
        const int legends[4] = {o.legend_index, o.legend_description, o.legend_value, o.legend_percent};
        for (int at = 0; at < 4; ++at) {
            m_label[at]->setChecked(labels[at]);
            m_legendShows[at]->setChecked(legends[at]);
        }
        m_name->setText(o.name);
        pc::SetText(*m_title, o.title);
        pc::SelectText(*m_fontSize, QString::number(o.fontsize));
        m_legend->setCurrentIndex(
            o.legend >= 2 && o.legend <= 6 ? m_legend->findText(kPositions[o.legend - 2], Qt::MatchExactly) : -1);
    } else {
        m_legend->setCurrentIndex(4);
        m_fontSize->setCurrentIndex(3);
    }
}

bool CWizzChartPagePieOptions::ApplyPage()
{
    pie_wizard::OptionsInput input;
    auto& v = input.values;
    v.title = m_title->text();
    v.name = m_name->text();
    v.style3d = m_style3d->isChecked();
    v.doughnut = m_doughnut->isChecked();
    int* labels[4] = {&v.labelIndex, &v.labelDescription, &v.labelValue, &v.labelPercent};
    int* legends[4] = {&v.legendIndex, &v.legendDescription, &v.legendValue, &v.legendPercent};
    for (int at = 0; at < 4; ++at) {
        *labels[at] = m_label[at]->isChecked();
        *legends[at] = m_legendShows[at]->isChecked();
    }
    input.legend = m_legend->currentIndex() < 0 ? -1 : m_legend->currentData().toInt();
    input.fontSize = m_fontSize->currentText();
    const pie_wizard::Finish finish {m_sheet.Path(), m_sheet.Layout(), m_sheet.Edited(), m_sheet.Library()};
    return Passed(pie_wizard::ApplyOptions(input, m_data, finish, m_sheet.Built()));
}
