#include "wizards/ui/page_controls.h"

#include "toolkit/colour_names.h"
#include "toolkit/owner_drawn_combos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace page_controls {

namespace {
template <class W> W* Named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
}  // namespace

QComboBox* Combo(QWidget* parent, int id)
{
    auto* combo = Named(new QComboBox(parent), id);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(12);
    return combo;
}

QLineEdit* Edit(QWidget* parent, int id) { return Named(new QLineEdit(parent), id); }

void SetText(QLineEdit& edit, const QString& text)
{
    edit.setText(text);
    edit.setCursorPosition(0);
}

QCheckBox* Check(QWidget* parent, int id, const QString& text) { return Named(new QCheckBox(text, parent), id); }

QRadioButton* Radio(QWidget* parent, int id, const QString& text) { return Named(new QRadioButton(text, parent), id); }

QGroupBox* Group(QWidget* parent, const QString& title) { return new QGroupBox(title, parent); }

QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

void FillColumns(QComboBox& combo, const std::vector<ColumnEntry>& entries)
{
    combo.clear();
    for (const ColumnEntry& entry : entries)
        combo.addItem(entry.header, entry.number);
    combo.setCurrentIndex(-1);
}

int SelectedColumn(const QComboBox& combo) { return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt(); }

bool SelectHeader(QComboBox& combo, const QString& header)
{
    for (int at = 0; at < combo.count(); ++at)
        if (combo.itemText(at).compare(header, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(at);
            return true;
        }
    combo.setCurrentIndex(-1);
    return false;
}

void SumChoice::Create(QWidget* parent, const QString& title, const CTcpHPTPnl& layout)
{
    group = Group(parent, title);
    auto* grid = new QGridLayout(group);
    sumOf = Radio(group, 1220, QStringLiteral("Sum of field values"));
    sum = Combo(group, 1251);
    count = Radio(group, 1221, QStringLiteral("Number of records"));
    grid->addWidget(sumOf, 0, 0);
    grid->addWidget(sum, 0, 1);
    grid->addWidget(count, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    FillColumns(*sum, wizard_columns::Columns(layout, wizard_columns::IsSummable));
    count->setChecked(true);
    QObject::connect(sumOf, &QRadioButton::clicked, group, [this] { Update(); });
    QObject::connect(count, &QRadioButton::clicked, group, [this] { Update(); });
}

void SumChoice::Load(const QString& header) { (SelectHeader(*sum, header) ? sumOf : count)->setChecked(true); }

void SumChoice::Update()
{
    if (count->isChecked())
        sum->setCurrentIndex(-1);
    sum->setEnabled(!count->isChecked());
}

int SumChoice::Column() const { return SelectedColumn(*sum); }

CColorComboBox* ColourList(QWidget* parent, int id)
{
    auto* combo = Named(new CColorComboBox(parent), id);
    CQoTools::FillColorCombo(*combo, kColourAutomatic, false, true);
    // Only the user's own choice opens the dialog; selecting a stored custom colour does not.
    QObject::connect(combo, &QComboBox::activated, combo,
        [combo](int index) { ChooseCustomColourAt(*combo, index, kCustomEntryWithAutomatic, combo->window()); });
    return combo;
}

bool SelectedColour(const CColorComboBox& combo, int& colour)
{
    if (combo.currentIndex() < 0)
        return false;
    colour = combo.ColorAt(combo.currentIndex());
    return true;
}

QComboBox* FontSizeList(QWidget* parent, int id)
{
    QComboBox* combo = Combo(parent, id);
    combo->setMinimumContentsLength(4);
    combo->addItems(wizard_columns::FontSizes());
    combo->setCurrentIndex(-1);
    return combo;
}

void SelectText(QComboBox& combo, const QString& text)
{
    combo.setCurrentIndex(combo.findText(text, Qt::MatchExactly));
}

}  // namespace page_controls
