#pragma once
// The rows of a search dialog's filter page without their widgets: one or more rows per search field with
// operator, value, AND/OR link and the state of each row's controls; built from the search panel, restored
// from the last values or a saved filter, changed by adding, removing and resetting rows, and checked and
// collected into a request. The page shows these rows and writes what the user does back into them.

#include "conversation/search_request.h"
#include "selection/active_table.h"
#include "selection/selection_settings.h"
#include "selection/selection_texts.h"

#include <map>
#include <vector>

// What the page's rows know of their dialog.
struct FilterContext {
    QString displayName;
    int version = 0;
    bool levelsShown = false;
    QString shortcutName;  // the shortcut whose filter is applied on opening; empty: the last values
    const ActiveTable* table = nullptr;
    const UniversalNetplan* netplan = nullptr;
    QStringList multiClientValues;  // the first fields are fixed to these
};

// One row: the element (operator and link as the user sees them) and the state of its controls.
struct FilterRowState {
    CSearchElement element;  // m_strOperator holds the operator text ("" none), m_strLink "AND", "OR" or ""
    bool first = false;  // the field's first row: it has the label
    bool fixed = false;  // a multi-client field: nothing can be changed
    bool valueEnabled = true;
    bool valueVisible = true;
    bool columnVisible = false;
    int columnEntry = -1;  // the selected entry of the column list (position in VisibleColumns), -1 none
    QString label;  // first rows: the header without its format suffix, runs of blanks reduced
    QString hint;  // first rows: the format hint

    int Id() const { return element.m_controlIds[0]; }
};

// Where a refused check puts the focus.
struct FilterFocus {
    enum Control { None, Value, Operator, Link, Columns, Levels };
    int rowId = -1;
    Control control = None;
};

class CSearchFilterRows {
public:
    using Rows = std::map<int, std::vector<FilterRowState>>;

    static QString GetOperatorText(const QString& code) { return OperatorText(code); }
    // The operator texts a row of that FORMAT offers, with the first row's two extra entries when asked.
    static QStringList FillOperators(int format, bool selectAll, bool inSelection);
    static int GetValueWidth(int format, int plen, int mWidth);
    // The label and hint of a header: a known suffix becomes the hint, else the FORMAT's name.
    static void SplitLabel(const QString& header, int format, QString& label, QString& hint);
    static bool IsNullOperator(const QString& text);

    void SetContext(const FilterContext& context) { m_context = context; }
    const FilterContext& Context() const { return m_context; }

    // Rows from the panel, then the shortcut's filter or the last values (and their levels).
    void InitRows(const CTcpHPDpnl& panel);
    // Rows from the panel with a saved filter applied; its levels go to StoredLevels() when levels are shown.
    void ApplyFilter(const CTcpHPDpnl& panel, const FilterContent& filter);
    // "&Reset" (no cursor row) and "Reset from &cursor"; true when rows were deleted.
    bool Reset(int cursorRowId);
    // A click on a field's label (adds a row) or on a remove mark; true when rows changed.
    bool OnStaticClick(int controlId);
    void OnOperatorSelected(int rowId, const QString& text);
    bool CollectRequest();
    bool IsEmpty() const;

    Rows& RowsModel() { return m_rows; }
    const Rows& RowsModel() const { return m_rows; }
    FilterRowState* FindRow(int rowId);
    const CSearchRequest& OutputRequest() const { return m_output; }
    const FilterFocus& Focus() const { return m_focus; }
    // The levels the rows last asked the dialog to select (-1: no selection).
    int m_nPredSelection = 0;
    int m_nSuccSelection = 0;
    bool m_bLevelsFromFilter = false;
    QString m_strCurrentFilter;

    // A filter content of the output request, with the dialog's level positions.
    static FilterContent CurrentFilter(const CSearchRequest& request, bool levelsShown, int pred, int succ);
    // The registry section of a display's last values.
    static QString LastValuesSection(const QString& displayName);
    // Replaces the display's last values by the request's rows (as entered) and the level positions.
    static void SaveLastValues(
        const QString& displayName, const CSearchRequest& request, bool levelsShown, int pred, int succ);

private:
    void BuildFromPanel(const CTcpHPDpnl& panel);
    void RestoreLastValues();
    void RestoreFilter(const FilterContent& filter);
    // Rows of one field from saved (oper, log, value) triples, as the last values and filters give them.
    bool RowsFromSaved(int field, const std::vector<FilterRow>& saved);
    void PrepareControls();
    void PrepareRow(FilterRowState& row, bool firstOfField);
    void ApplyOperatorState(FilterRowState& row);
    void ResetField(std::vector<FilterRowState>& rows);
    void DropFirstRowExtras(std::vector<FilterRowState>& rows);
    int NextId(int count);
    bool Refuse(SelText text, int rowId, FilterFocus::Control control, bool error, const QString& suffix = {});
    bool FieldIsFixed(int field) const;
    int ColumnEntryOf(const QString& name) const;

    FilterContext m_context;
    Rows m_rows;
    CSearchRequest m_output;
    FilterFocus m_focus;
    int m_nextId = 1000;
};
