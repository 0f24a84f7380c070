#include "tables/ui/tab_grid_ctrl.h"

#include "tables/adabas_pivot.h"
#include "tables/cell_text.h"
#include "tables/ui/grid_header.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int kMinimumWidth = 40;

QFont& StoredTableFont()
{
    static QFont font;
    return font;
}

void Trace(const QString& text, const char* function, int line)
{
    CLog::Process().Trace(text, "TabGridCtrlVirt", function, line);
}

// Every run of blanks and tabs cut to its first character.
QString ReduceBlanks(const QString& text)
{
    QString reduced;
    reduced.reserve(text.size());
    for (QChar c : text)
        if (!((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !reduced.isEmpty() &&
                (reduced.back() == QLatin1Char(' ') || reduced.back() == QLatin1Char('\t'))))
            reduced += c;
    return reduced;
}

// Numbers, dates and times stand right in the grid.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool IsGridRightAligned(int format)
{
    return InRange(format, 2, 14) || format == 17 || format == 18 || InRange(format, 30, 35) ||
        InRange(format, 101, 105);
}

// Busy from the start of a build to every way out of it.
class BuildScope {
public:
    BuildScope(GridOwner* owner, QWidget* control) : m_owner(owner), m_control(control)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_owner)
            m_owner->BeginBusy(m_control);
    }
    ~BuildScope() { End(); }
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (m_owner)
            m_owner->EndBusy(m_control);
        QGuiApplication::restoreOverrideCursor();
    }

private:
    GridOwner* m_owner;
    QWidget* m_control;
    bool m_ended = false;
};

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void CTabGridCtrlVirt::SetTableFont(const QFont& font) { StoredTableFont() = font; }

QFont CTabGridCtrlVirt::TableFont()
{
    return StoredTableFont().family().isEmpty() ? QGuiApplication::font() : StoredTableFont();
}

CTabGridCtrlVirt::CTabGridCtrlVirt(GridOwner* owner, QWidget* parent) : QAbstractScrollArea(parent), m_owner(owner)
{
    m_header = new CGridHeader(*this);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    ApplyFont();
}

CTabGridCtrlVirt::~CTabGridCtrlVirt() = default;

void CTabGridCtrlVirt::ApplyFont()
{
    setFont(TableFont());
    const QFontMetrics metrics(font());
    m_rowHeight = metrics.height() + 6;
    m_charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_header->UpdateMetrics();
    UpdateGeometry();
}

const ResultSource* CTabGridCtrlVirt::GetSource() const { return m_owner ? m_owner->Source() : nullptr; }

const CTcpHPTPnl* CTabGridCtrlVirt::GetTPnl() const { return GetSource() ? GetSource()->GetTPnl() : nullptr; }

const CTcpHPLnCmd* CTabGridCtrlVirt::GetLnCmd() const { return GetSource() ? GetSource()->GetLnCmd() : nullptr; }

const SharedRows* CTabGridCtrlVirt::GetLines() const { return GetSource() ? &GetSource()->GetLines() : nullptr; }

const CTcpHPSayLegend* CTabGridCtrlVirt::GetLegend() const { return GetSource() ? GetSource()->GetLegend() : nullptr; }

const CTcpHPResultSql* CTabGridCtrlVirt::GetResultSql() const
{
    return GetSource() ? GetSource()->GetResultSql() : nullptr;
}

int CTabGridCtrlVirt::HasNoDisplay() const { return GetSource() ? GetSource()->HasNoDisplay() : 0; }

int CTabGridCtrlVirt::GetDisplayVersion() const { return GetSource() ? GetSource()->GetDisplayVersion() : 0; }

void CTabGridCtrlVirt::LogStatus() { LogMessage(1021); }

bool CTabGridCtrlVirt::CheckChartData() { return !m_chartDbid || AdabasPivot::CheckChartData(*m_chartDbid); }

void CTabGridCtrlVirt::ShowRowDetails(int position)
{
    if (m_owner)
        m_owner->ShowRowDetails(*this, position);
}

void CTabGridCtrlVirt::InitAll()
{
    BuildScope scope(m_owner, this);
    if (!FindDisplaySetting()) {
        Trace(QString(), "CTabGridCtrlVirt::InitAll", __LINE__);
        return;
    }
    const CTcpHPTPnl* table = GetTPnl();
    const SharedRows* lines = GetLines();
    if (!table || !lines) {
        Trace(QStringLiteral("no table description or rows"), "CTabGridCtrlVirt::InitAll", __LINE__);
        return;
    }
    m_selection.Clear();
    GridModel::SetInverseFilter(m_owner && m_owner->IsInverseFilter());
    Attach(GetSource());
    BuildColumns(*table);
    m_sort.clear();
    m_current = m_currentColumn = m_anchor = -1;
    m_frozen = std::clamp(table->FIX_COL, 0, int(m_shown.size()));
    m_header->Rebuild();
    RowsChanged();
    const bool measured = MeasureColumns();
    Relayout();
    scope.End();
    if (!measured && !lines->empty())
        CQoTools::MessageBoxError(
            QStringLiteral("Failed to get a field value. It is corrupted or contains unsupported data type."));
    m_legendDescriptor.pairs.clear();
    if (const CTcpHPSayLegend* legend = GetLegend())
        for (const auto& [number, text] : legend->m_mapLegend)
            if (const ColumnDescriptor* column = table->Column(number))
                m_legendDescriptor.pairs.emplace_back(ConvertReceivedText(column->HEADER), ConvertReceivedText(text));
    m_built = true;
    LogStatus();
    emit built();
}

void CTabGridCtrlVirt::BuildColumns(const CTcpHPTPnl& table)
{
    m_columns.assign(size_t(ColumnCount()), ColumnLook {});
    m_shown.clear();
    for (int index = 0; index < ColumnCount(); ++index) {
        const ColumnDescriptor* descriptor = table.Column(Column(index).number);
        ColumnLook& column = m_columns[size_t(index)];
        column.visible = descriptor != nullptr;
        if (!descriptor)
            continue;
        column.name = ConvertReceivedText(descriptor->HEADER);
        column.header = column.name;
        column.right = IsGridRightAligned(descriptor->FORMAT);
        column.width = std::max(CaptionWidth(column.header), kMinimumWidth);
        m_shown.push_back(index);
    }
}

int CTabGridCtrlVirt::CaptionWidth(const QString& caption) const
{
    // Twice the width of "M" around the text, and room for a sort mark with its number.
    return QFontMetrics(font()).horizontalAdvance(caption) + 2 * m_charWidth + 2 * m_charWidth;
}

bool CTabGridCtrlVirt::MeasureColumns()
{
    const QFontMetrics metrics(font());
    std::vector<int> widths(m_columns.size(), 0);
    bool failed = false;
    ScanWidths(
        widths, m_charWidth, [&](const QString& text) { return metrics.horizontalAdvance(text); }, failed);
    for (size_t index = 0; index < m_columns.size() && index < widths.size(); ++index)
        m_columns[index].width = std::max(m_columns[index].width, widths[index]);
    return !failed;
}

QString CTabGridCtrlVirt::ColumnHeader(int column) const
{
    return column >= 0 && column < ColumnCount() ? m_columns[size_t(column)].header : QString();
}

QString CTabGridCtrlVirt::ColumnDescription(int column) const
{
    const CTcpHPTPnl* table = GetTPnl();
    const ColumnDescriptor* descriptor = table ? table->Column(column + 1) : nullptr;
    if (!descriptor)
        return {};
    QString text;
    if (m_layout) {
        if (const TableLayoutColumn* record = m_layout->Find(column + 1))
            text = record->legend;
    } else if (const CTcpHPSayLegend* legend = GetLegend()) {
        auto found = legend->m_mapLegend.find(column + 1);
        if (found != legend->m_mapLegend.end())
            text = found->second;
    }
    if (!text.isEmpty() && text != descriptor->HEADER)
        return ConvertReceivedText(ReduceBlanks(text));
    return ReduceBlanks(ConvertReceivedText(descriptor->HEADER));
}

int CTabGridCtrlVirt::ColumnWidth(int column) const
{
    return column >= 0 && column < ColumnCount() ? m_columns[size_t(column)].width : 0;
}

void CTabGridCtrlVirt::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    m_columns[size_t(column)].width = std::max(16, width);
    Relayout();
}

bool CTabGridCtrlVirt::IsColumnRightAligned(int column) const
{
    return column >= 0 && column < ColumnCount() && m_columns[size_t(column)].right;
}

void CTabGridCtrlVirt::SetFrozenCount(int count)
{
    m_frozen = std::clamp(count, 0, int(m_shown.size()));
    Relayout();
}

QLineEdit* CTabGridCtrlVirt::FilterEdit(int column) const { return m_header->Edit(column); }

// Sorting.

std::vector<std::pair<int, bool>> CTabGridCtrlVirt::SortKeys() const { return SortKeyOrder(m_sort, m_layout.get()); }

void CTabGridCtrlVirt::ToggleSortColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    auto state = m_sort.find(column);
    if (state != m_sort.end() && !state->second) {
        m_sort.erase(state);
        Sort(-1, true, true);
        return;
    }
    Sort(column, state == m_sort.end(), true);
}

void CTabGridCtrlVirt::Sort(int column, bool ascending, bool add)
{
    if (m_sorting)
        return;
    m_sorting = true;
    WaitCursor wait;
    m_selection.Clear();
    if (column >= 0) {
        if (!add)
            m_sort.clear();
        m_sort[column] = ascending;
    }
    std::vector<SortColumn> keys;
    for (const auto& [index, up] : SortKeys())
        keys.push_back({index, up});
    GridModel::Sort(keys);
    RowsChanged();
    m_sorting = false;
    m_header->update();
    emit sortChanged();
}

void CTabGridCtrlVirt::ApplySort() { Sort(-1, true, true); }

void CTabGridCtrlVirt::DoColumnHeaderClick(int column)
{
    ToggleSortColumn(column);
    if (!m_layout)
        return;
    if (TableLayoutColumn* record = m_layout->Find(column + 1)) {
        auto state = m_sort.find(column);
        record->sort = SortText(state == m_sort.end() ? 0 : state->second ? 1 : -1);
    }
    TableLayoutStore* store = m_owner ? m_owner->LayoutStore() : nullptr;
    const CTcpHPTPnl* table = GetTPnl();
    if (HasNoDisplay() || !store || !table)
        return;
    if (store->Find(table->DSPL_NAME))
        store->Put(table->DSPL_NAME, *m_layout);
    store->Save();
}

// Filtering.

void CTabGridCtrlVirt::OnFilterBarChanged(int column, const QString& text)
{
    WaitCursor wait;
    m_selection.Clear();
    SetFilterText(column, text);
    RowsChanged();
    emit selectionChanged();
}

void CTabGridCtrlVirt::RebuildVisibleRows()
{
    const bool inverse = m_owner && m_owner->IsInverseFilter();
    if (inverse != InverseFilter())
        GridModel::SetInverseFilter(inverse);
    else
        GridModel::RebuildVisibleRows();
    RowsChanged();
}

void CTabGridCtrlVirt::RowsChanged()
{
    if (m_current >= GetRowCount())
        m_current = GetRowCount() - 1;
    Relayout();
}

QString CTabGridCtrlVirt::FilterText(int column) const
{
    auto found = FilterTexts().find(column);
    return found == FilterTexts().end() ? QString() : found->second;
}

// Selection.

namespace {

std::vector<size_t> PositionsOf(const RowSelection& selection)
{
    const std::vector<int> positions = selection.Positions();
    return std::vector<size_t>(positions.begin(), positions.end());
}

std::vector<int> AsInts(const std::vector<uint32_t>& rows) { return std::vector<int>(rows.begin(), rows.end()); }

}  // namespace

std::vector<int> CTabGridCtrlVirt::GetSelectedRows() const { return AsInts(DocRowsOf(PositionsOf(m_selection))); }

std::vector<int> CTabGridCtrlVirt::GetSelectedRowsInDocumentOrder() const
{
    return AsInts(DocRowsInDocumentOrder(PositionsOf(m_selection)));
}

QStringList CTabGridCtrlVirt::GetSelectedColumnValues(int column) const
{
    return SelectedColumnValues(PositionsOf(m_selection), column);
}

void CTabGridCtrlVirt::SelectAll()
{
    if (GetRowCount() == 0)
        return;
    m_selection.Select(0, GetRowCount() - 1);
    viewport()->update();
    emit selectionChanged();
}

void CTabGridCtrlVirt::SelectRows(int first, int last, bool add)
{
    const int count = GetRowCount();
    if (count == 0)
        return;
    m_selection.Select(std::clamp(first, 0, count - 1), std::clamp(last, 0, count - 1), add);
    viewport()->update();
    emit selectionChanged();
}

void CTabGridCtrlVirt::InvertSelection()
{
    WaitCursor wait;
    m_selection.Invert(GetRowCount());
    viewport()->update();
    emit selectionChanged();
}

// Layouts.

std::vector<int> CTabGridCtrlVirt::GetVisibleColumns() const
{
    const CTcpHPTPnl* table = GetTPnl();
    return table ? VisibleColumnIds(m_layout.get(), *table) : std::vector<int>();
}

void CTabGridCtrlVirt::LoadTableLayout()
{
    const CTcpHPTPnl* table = GetTPnl();
    TableLayoutStore* store = m_owner ? m_owner->LayoutStore() : nullptr;
    if (!table || table->DSPL_ID < 1 || !store)
        return;
    const TableLayout* saved = store->Find(table->DSPL_NAME);
    if (!saved || !saved->Matches(*table))
        return;
    m_layout = std::make_unique<TableLayout>(*saved);
}

void CTabGridCtrlVirt::Arrange(const GridArrangement& arrangement)
{
    for (size_t index = 0; index < m_columns.size() && index < arrangement.visible.size(); ++index) {
        m_columns[index].visible = arrangement.visible[index];
        m_columns[index].header = ConvertReceivedText(arrangement.headers[index]);
    }
    m_shown = arrangement.shown;
    WidenToHeaders();
    m_sort.clear();
    for (const auto& [index, ascending] : arrangement.sort)
        m_sort[index] = ascending;
    m_frozen = arrangement.frozen;
    m_header->Relayout();
    ApplySort();
}

void CTabGridCtrlVirt::WidenToHeaders()
{
    for (ColumnLook& column : m_columns)
        column.width = std::max(column.width, CaptionWidth(column.header));
}

void CTabGridCtrlVirt::ApplyTableLayout()
{
    const CTcpHPTPnl* table = GetTPnl();
    if (m_layout && table)
        Arrange(ArrangeByLayout(*m_layout, *table));
}

void CTabGridCtrlVirt::ResetTableLayout()
{
    if (const CTcpHPTPnl* table = GetTPnl())
        Arrange(ArrangeByTable(*table));
}

void CTabGridCtrlVirt::SetTableLayout(std::unique_ptr<TableLayout> layout) { m_layout = std::move(layout); }
