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

// The entries show the headers and carry the column numbers; nothing is selected.
void FillColumns(QComboBox& combo, const std::vector<ColumnEntry>& entries);
// The column number of the selected entry; -1 when none is selected.
int SelectedColumn(const QComboBox& combo);
// Selects the first entry whose text equals `header` without regard to case; false (and no selection) when
// none does.
bool SelectHeader(QComboBox& combo, const QString& header);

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
