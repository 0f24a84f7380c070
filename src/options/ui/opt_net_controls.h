#pragma once
// Controls the three netplan pages share: a number edit with arrows, the "Custom..." entry of a colour list,
// and the small buttons and frames of their layout.

#include "options/net_option_lists.h"

#include <QAbstractSpinBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QString>

#include <map>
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

// Fills the list with the named colours and "Custom...", the colour selected.
void FillColours(CColorComboBox& list, int colour);
// The colour of the selected entry; -1 when none is selected.
int SelectedColour(const CColorComboBox& list);

QPushButton* EllipsisButton(QWidget* parent);
QGroupBox* Group(const QString& title, QWidget* parent);
// Enables each control unless the page is locked.
void EnableAll(const std::vector<QWidget*>& controls, bool enable, bool locked);

// Refills a page's list of node or link formats (by display name where the display has names) and selects
// the first; the zoom slider goes back to 100 without changing the sample's zoom. Tells nobody.
template <typename Format>
void FillFormatList(
    QListWidget& list, QSlider& zoom, const std::vector<Format>& formats, const std::map<QString, QString>* names)
{
    const QSignalBlocker blockList(&list);
    const QSignalBlocker blockZoom(&zoom);
    list.clear();
    list.addItems(ListEntries(IdsOf(formats), names));
    zoom.setValue(100);
    list.setCurrentRow(list.count() > 0 ? 0 : -1);
}

// The format of the list's current entry; null without one.
template <typename Format>
Format* SelectedFormat(const QListWidget& list, std::vector<Format>& formats, const std::map<QString, QString>* names)
{
    const QListWidgetItem* item = list.currentItem();
    return item ? FindById(formats, IdOfEntry(item->text(), names)) : nullptr;
}

}  // namespace netopt::ui
