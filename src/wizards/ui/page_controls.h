#pragma once
// The controls of the wizard pages, named by their control ids (the object names that tests and focus use),
// and what the pages do with them: column lists carrying column numbers, colour lists with "Automatic" whose
// "Custom..." opens the colour dialog, and the font size list.

#include "wizards/wizard_columns.h"

#include <QString>

#include <vector>

class CColorComboBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace page_controls {

QComboBox* Combo(QWidget* parent, int id);
QLineEdit* Edit(QWidget* parent, int id);
QCheckBox* Check(QWidget* parent, int id, const QString& text);
QRadioButton* Radio(QWidget* parent, int id, const QString& text);
QGroupBox* Group(QWidget* parent, const QString& title);
QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy);
// Fills an edit with the start of its text in view: a title longer than the field reads from its beginning.
void SetText(QLineEdit& edit, const QString& text);

// The entries show the headers and carry the column numbers; nothing is selected.
void FillColumns(QComboBox& combo, const std::vector<ColumnEntry>& entries);
// The column number of the selected entry; -1 when none is selected.
int SelectedColumn(const QComboBox& combo);
// Selects the first entry whose text equals `header` without regard to case; false (and no selection) when
// none does.
bool SelectHeader(QComboBox& combo, const QString& header);

// The size group of the pie and bar data pages: "Sum of field values" (1220) with its list of the summable
// columns (1251), or "Number of records" (1221); counting records clears and disables the list.
struct SumChoice {
    QGroupBox* group = nullptr;
    QRadioButton* sumOf = nullptr;
    QRadioButton* count = nullptr;
    QComboBox* sum = nullptr;
    // Builds the group over the layout's summable columns, "Number of records" chosen.
    void Create(QWidget* parent, const QString& title, const CTcpHPTPnl& layout);
    // Chooses the sum of the column with that header when the list has it, else the number of records.
    void Load(const QString& header);
    void Update();
    // The summed column, -1 when records are counted or none is selected.
    int Column() const;
};

// "Automatic", the named colours and "Custom..." (entry 17, which opens the colour dialog when the user picks
// it); "Automatic" selected.
CColorComboBox* ColourList(QWidget* parent, int id);
constexpr int kCustomEntryWithAutomatic = 17;
// The colour of the selected entry; false when nothing is selected.
bool SelectedColour(const CColorComboBox& combo, int& colour);

// The font sizes 10 to 80; nothing selected.
QComboBox* FontSizeList(QWidget* parent, int id);
// Selects the entry of exactly that text; none when the list lacks it.
void SelectText(QComboBox& combo, const QString& text);

}  // namespace page_controls
