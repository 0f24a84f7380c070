#pragma once
// The base of the wizard pages that collect a list of elements (segments, bundles, series, curves, constant
// lines, areas, vertical objects): a grid whose rows keep their element's id, edited through Add, Update and
// Delete, and optionally Up and Down. The page supplies the input check and the element operations; rows and
// elements are matched by id only.

#include "wizards/ui/wizard_page.h"

#include <QString>

#include <vector>

class QBoxLayout;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

struct ListColumn {
    QString header;
    int width = 100;  // pixels at 100 %
    Qt::Alignment alignment = Qt::AlignLeft;
};

class WizardListPage : public CWizzChartPageBase {
    Q_OBJECT
public:
    using CWizzChartPageBase::CWizzChartPageBase;

    // Control ids, also the object names.
    enum ControlId {
        IDC_GRID = 1,
        IDC_ADD = 1090,
        IDC_UPDATE = 1095,
        IDC_DELETE = 1083,
        IDC_UP = 1157,
        IDC_DOWN = 1158
    };
    // The role of a cell's colour value (a stored colour; the cell draws it as a swatch).
    static constexpr int kColourRole = Qt::UserRole + 1;

    QTreeWidget* Grid() const { return m_grid; }
    QPushButton* ListButton(ControlId id) const;
    // The element id of the selected row; 0 when none is selected.
    int SelectedId() const;
    // The element ids of the rows, top to bottom.
    std::vector<int> RowIds() const;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnUp();
    void OnDown();
    // Enables the buttons by the selection and loads the selected element into the controls.
    void OnSelChanged();

protected:
    // Builds the grid and the buttons; the page places them, or the usual arrangement ListWithButtons, in its
    // layout.
    void CreateList(const std::vector<ListColumn>& columns, bool upDown);
    // The grid with the buttons in a column at its right.
    QBoxLayout* ListWithButtons();

    // Checks the controls; `skipId` is the selected row's id in update mode (left out of the duplicate
    // checks), 0 in add mode. On a fault it shows the message, puts the focus and returns false.
    virtual bool CheckInput(int skipId) = 0;
    // Append the checked input as a new element and return its id; overwrite the element of `id`.
    virtual int AddElement() = 0;
    virtual void UpdateElement(int id) = 0;
    virtual void DeleteElement(int id) = 0;
    // Exchange the elements at two positions of the record (Up and Down).
    virtual void SwapElements(int, int) { }
    // The cells of the element's row, and the controls from the element.
    virtual void FillRow(QTreeWidgetItem& row, int id) = 0;
    virtual void LoadElement(int id) = 0;

    // The rule of lists whose values belong to a column: when the page shows with another format key than the
    // one remembered, the list is dropped (ClearElements and the rows); then the key is remembered and the
    // selection handler runs. A list loaded from an edited chart remembers its key at once.
    void ApplyFormatRule(int formatKey);
    void RememberFormat(int formatKey) { m_formatKey = formatKey; }
    virtual void ClearElements() { }

    QTreeWidgetItem* AddRow(int id);
    QTreeWidgetItem* RowOf(int id) const;
    void ClearRows();
    // "Automatic" for -2, else a swatch of the colour.
    static void SetColourCell(QTreeWidgetItem& row, int column, int colour);

private:
    void Move(int by);

    QTreeWidget* m_grid = nullptr;
    std::vector<Qt::Alignment> m_alignments;
    int m_formatKey = 0;
    QPushButton* m_add = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
