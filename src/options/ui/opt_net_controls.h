#pragma once
// Controls the three netplan pages share: a number edit with arrows, the "Custom..." entry of a colour list,
// and the small buttons and frames of their layout.

#include <QAbstractSpinBox>
#include <QString>

#include <vector>

class CColorComboBox;
class QGroupBox;
class QPushButton;
class QWidget;

// An edit the user types a number into; its arrows step the number it holds within low..high (a text that
// is no number steps from low). What it holds is read by the page, which reports a bad number itself.
class CLevelEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    CLevelEdit(int low, int high, QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_low;
    int m_high;
};

namespace netopt::ui {

// The index of "Custom..." after the sixteen named colours.
constexpr int kCustomColour = 16;

// Fills the list with the named colours and "Custom...", the colour selected.
void FillColours(CColorComboBox& list, int colour);
// After the user chose an entry: "Custom..." opens the colour dialog with the entry's colour and, on OK,
// selects the colour chosen there.
void ChooseCustomColour(CColorComboBox& list, int index, QWidget* parent);
// The colour of the selected entry; -1 when none is selected.
int SelectedColour(const CColorComboBox& list);

QPushButton* EllipsisButton(QWidget* parent);
QGroupBox* Group(const QString& title, QWidget* parent);
// Enables each control unless the page is locked.
void EnableAll(const std::vector<QWidget*>& controls, bool enable, bool locked);

}  // namespace netopt::ui
