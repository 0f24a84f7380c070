#include "netplan/ui/net_field_dialogs.h"

#include "foundation/message_boxes.h"
#include "netplan/net_format.h"
#include "toolkit/colour_names.h"
#include "toolkit/dialog_help.h"
#include "toolkit/owner_drawn_combos.h"
#include "toolkit/small_controls.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString CNetNodeAddField::kAllUsed = QStringLiteral("All available fields are already used.");
const QString CNetNodeAddField::kSelectField = QStringLiteral("Please select a field from the list.");
const QString CNetNodeEditField::kNotAllValues =
    QStringLiteral("Not all values are filled or correct. Please enter them.");

namespace {

constexpr int kMaxWidth = 1000, kMaxLines = 255;

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A decimal number and nothing else.
std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

CNetNodeAddField::CNetNodeAddField(const CCfg::_DEF::_NETPLAN& definition, const CCfg::_DEF::_NETPLAN::_NODE& node,
    const std::map<QString, QString>* labels, QWidget* parent)
    : QDialog(parent), m_list(new CVisualStyleComboBox(this))
{
    setWindowTitle(QStringLiteral("Add a new field"));
    std::map<QString, QString> offered;  // database name -> text
    for (const auto& [position, column] : definition.column_names) {
        QString text = column.dspl_name.isEmpty() ? column.db_name : column.dspl_name;
        if (labels) {
            if (const auto label = labels->find(column.db_name); label != labels->end())
                text = label->second;
            else if (column.db_name.size() == 10 && column.db_name.startsWith(QLatin1String("UNIFIELD")))
                continue;
        }
        offered.emplace(column.db_name, text);
    }
    for (const QStringList& row : node.layout.m_rows)
        for (const QString& name : row)
            offered.erase(name);
    std::vector<std::pair<QString, QString>> items(offered.begin(), offered.end());
    std::stable_sort(items.begin(), items.end(),
        [](const auto& a, const auto& b) { return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0; });
    for (const auto& [name, text] : items)
        m_list->addItem(text, name);
    if (m_list->count() > 0)
        m_list->setCurrentIndex(0);
    m_list->setMinimumWidth(260);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Field name"), this));
    row->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(OkCancel(this));
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_opt_net"), 134);
}

int CNetNodeAddField::exec()
{
    if (m_list->count() == 0) {
        CQoTools::InfoMessageBox(kAllUsed);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CNetNodeAddField::accept()
{
    if (m_list->currentIndex() < 0) {
        CQoTools::InfoMessageBox(kSelectField);
        m_list->setFocus();
        return;
    }
    m_chosen = m_list->currentData().toString();
    QDialog::accept();
}

CStepEdit::CStepEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setReadOnly(true);
    setMinimumWidth(80);
}

void CStepEdit::stepBy(int steps)
{
    if (stepped && steps != 0)
        stepped(steps > 0 ? 1 : -1);
}

QString CStepEdit::Text() const { return lineEdit()->text(); }
void CStepEdit::SetText(const QString& text) { lineEdit()->setText(text); }

CNetNodeEditField::CNetNodeEditField(CCfg::_DEF::_NETPLAN::_NODE& node, const QString& field, QWidget* parent)
    : QDialog(parent),
      m_node(node),
      m_field(field),
      m_back(new CColorComboBox(this)),
      m_text(new CColorComboBox(this)),
      m_alignment(new CVisualStyleComboBox(this)),
      m_width(new CStepEdit(this)),
      m_auto(new QCheckBox(QStringLiteral("Auto"), this)),
      m_lines(new CStepEdit(this)),
      m_font(new CFontPreview(this, true, true))
{
    setWindowTitle(QStringLiteral("Modify field properties"));
    const auto known = node.fields.find(field);
    m_format = known != node.fields.end() ? known->second : node.FieldFromNode(field);

    CQoTools::FillColorCombo(*m_back, m_format.bgcolor, false, false);
    CQoTools::FillColorCombo(*m_text, m_format.txcolor, false, false);
    for (const char* text : {"Left", "Center", "Right"})
        m_alignment->addItem(QString::fromLatin1(text));
    m_alignment->setCurrentIndex(m_format.halign >= 1 && m_format.halign <= 3 ? m_format.halign - 1 : -1);
    m_lines->SetText(QString::number(m_format.lines));
    m_width->SetText(m_format.width == 0 ? QString() : QString::number(m_format.width));
    m_auto->setChecked(m_format.width == 0);
    m_font->SetFontInfo(FontFromPoints(m_format.font));
    FollowAuto();

    connect(m_auto, &QCheckBox::clicked, this, &CNetNodeEditField::AutoClicked);
    m_width->stepped = [this](int step) { StepWidth(step); };
    m_lines->stepped = [this](int step) { StepLines(step); };
    for (CColorComboBox* list : {m_back, m_text})
        connect(list, &QComboBox::currentIndexChanged, this, [this, list](int index) { ColourChosen(list, index); });
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(choose, &QPushButton::clicked, m_font, &CFontPreview::OnClicked);

    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](const char* label, QWidget* control, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(control, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    add("Back color", m_back);
    add("Text color", m_text);
    add("Alignment", m_alignment);
    add("Field width", m_width, m_auto);
    add("Line count", m_lines);
    add("Font", m_font, choose);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this));
    InstallHelp(this, QStringLiteral("hlp_ui_ribbon_home_opt_net_node"), 137);
}

void CNetNodeEditField::FollowAuto() { m_width->setEnabled(!m_auto->isChecked()); }

void CNetNodeEditField::AutoClicked()
{
    if (m_auto->isChecked())
        m_width->SetText(QString());
    else
        m_width->SetText(QString::number(m_format.width == 0 ? 30 : m_format.width));
    FollowAuto();
}

void CNetNodeEditField::StepWidth(int step)
{
    int value = 0;
    if (const std::optional<int> width = Number(m_width->Text()))
        value = std::clamp(*width + step, 0, kMaxWidth);
    m_auto->setChecked(value == 0);
    m_width->SetText(value == 0 ? QString() : QString::number(value));
    FollowAuto();
}

void CNetNodeEditField::StepLines(int step)
{
    const std::optional<int> lines = Number(m_lines->Text());
    m_lines->SetText(QString::number(lines ? std::clamp(*lines + step, 1, kMaxLines) : 1));
}

void CNetNodeEditField::ColourChosen(CColorComboBox* list, int index) { ChooseCustomColour(*list, index, this); }

void CNetNodeEditField::accept()
{
    const std::optional<int> width = Number(m_width->Text());
    const std::optional<int> lines = Number(m_lines->Text());
    const bool valid = m_back->currentIndex() >= 0 && m_text->currentIndex() >= 0 && m_alignment->currentIndex() >= 0 &&
        (m_auto->isChecked() || (width && *width >= 1 && *width <= kMaxWidth)) && lines && *lines >= 1 &&
        *lines <= kMaxLines;
    if (!valid) {
        CQoTools::MessageBoxError(kNotAllValues);
        return;
    }
    m_format.id = m_field;
    m_format.bgcolor = m_back->ColorAt(m_back->currentIndex());
    m_format.txcolor = m_text->ColorAt(m_text->currentIndex());
    m_format.font = LogFontFromPoints(m_font->GetFontInfo(), m_format.font);
    m_format.halign = m_alignment->currentIndex() + 1;
    m_format.lines = *lines;
    m_format.width = m_auto->isChecked() ? 0 : *width;
    m_node.fields[m_field] = m_format;
    QDialog::accept();
}
