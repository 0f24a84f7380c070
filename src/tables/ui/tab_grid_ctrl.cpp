#include "tables/ui/tab_grid_ctrl.h"

#include "tables/ui/grid_header.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int kMeasuredRows = 50000;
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

// The extra width of a column by the format the server sent, in widths of "M".
int ExtraWidth(int format)
{
    switch (format) {
    case 4:
    case 5:
    case 8:
    case 14:
        return 3;
    case 6:
    case 17:
    case 18:
        return 7;
    case 7:
        return 2;
    case 9:
        return 4;
    case 10:
    case 12:
        return 6;
    case 11:
    case 13:
        return 5;
    default:
        return 1;
    }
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

const CTcpHPTPnl* CTabGridCtrlVirt::GetTPnl() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetTPnl() : nullptr;
}

const CTcpHPLnCmd* CTabGridCtrlVirt::GetLnCmd() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetLnCmd() : nullptr;
}

const ResultRows* CTabGridCtrlVirt::GetLines() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetLines() : nullptr;
}

const CTcpHPSayLegend* CTabGridCtrlVirt::GetLegend() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetLegend() : nullptr;
}

const CTcpHPResultSql* CTabGridCtrlVirt::GetResultSql() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetResultSql() : nullptr;
}

int CTabGridCtrlVirt::HasNoDisplay() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetSqlModified() : 0;
}

int CTabGridCtrlVirt::GetDisplayVersion() const
{
    const GridSource* source = m_owner ? m_owner->Source() : nullptr;
    return source ? source->GetDisplayVersion() : 0;
}

void CTabGridCtrlVirt::LogStatus() { LogMessage(1021); }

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
    const ResultRows* lines = GetLines();
    if (!table || !lines) {
        Trace(QStringLiteral("no table description or rows"), "CTabGridCtrlVirt::InitAll", __LINE__);
        return;
    }
    m_rows.Attach(*table, *lines);
    BuildColumns(*table);
    m_sort.clear();
    m_current = m_currentColumn = m_anchor = -1;
    m_frozen = std::clamp(table->FIX_COL, 0, int(m_shown.size()));
    m_header->Rebuild();
    RebuildVisibleRows();
    const bool measured = MeasureColumns();
    Relayout();
    scope.End();
    if (!measured && !lines->empty())
        CQoTools::MessageBoxError(
            QStringLiteral("Failed to get a field value. It is corrupted or contains unsupported data type."));
    m_legendPairs.clear();
    if (const CTcpHPSayLegend* legend = GetLegend())
        for (const auto& [number, text] : legend->m_mapLegend)
            if (const ColumnDescriptor* column = table->Column(number))
                m_legendPairs.emplace_back(ConvertReceived(column->HEADER), ConvertReceived(text));
    m_built = true;
    LogStatus();
    emit built();
}

void CTabGridCtrlVirt::BuildColumns(const CTcpHPTPnl& table)
{
    m_columns.assign(size_t(m_rows.ColumnCount()), Column {});
    m_shown.clear();
    for (int index = 0; index < m_rows.ColumnCount(); ++index) {
        const ColumnDescriptor* descriptor = table.Column(index + 1);
        Column& column = m_columns[size_t(index)];
        column.visible = descriptor != nullptr;
        if (!descriptor)
            continue;
        column.name = ConvertReceived(descriptor->HEADER);
        column.header = column.name;
        column.right = IsRightAligned(descriptor->FORMAT);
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
    const ResultRows* lines = m_rows.Rows();
    if (!lines)
        return true;
    const QFontMetrics metrics(font());
    const int widest = std::max(1, metrics.maxWidth());
    bool ok = true;
    const size_t rows = std::min<size_t>(lines->size(), kMeasuredRows);
    for (int index = 0; index < m_rows.ColumnCount(); ++index) {
        const ColumnCells& cells = m_rows.Cells(index);
        Column& column = m_columns[size_t(index)];
        if (!cells.Supported()) {
            if (rows > 0) {
                ok = false;
                Trace(cells.Format().refusal, "CTabGridCtrlVirt::GetField", __LINE__);
            }
            continue;
        }
        const ColumnDescriptor& descriptor = cells.Column();
        const int limit = (descriptor.PLEN > 1 ? descriptor.PLEN : descriptor.LEN) * m_charWidth;
        const int extra = ExtraWidth(descriptor.FORMAT_RECEIVED) * m_charWidth;
        for (size_t row = 0; row < rows && column.width < limit + extra; ++row) {
            const QString text = cells.Text((*lines)[size_t(m_rows.RowList()[row])]->View());
            if (int64_t(text.size()) * widest + extra <= column.width)
                continue;
            column.width = std::max(column.width, std::min(metrics.horizontalAdvance(text), limit) + extra);
        }
    }
    return ok;
}

QString CTabGridCtrlVirt::CellText(int position, int column) const
{
    if (position < 0 || position >= m_rows.VisibleCount())
        return {};
    return m_rows.CellText(m_rows.DocumentRowAt(position), column);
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
        return ConvertReceived(ReduceBlanks(text));
    return ReduceBlanks(ConvertReceived(descriptor->HEADER));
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
    m_rows.Selection().Clear();
    if (column >= 0) {
        if (!add)
            m_sort.clear();
        m_sort[column] = ascending;
    }
    std::vector<GridSortKey> keys;
    for (const auto& [index, up] : SortKeys())
        keys.push_back({index, up});
    m_rows.Sort(keys);
    RebuildVisibleRows();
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
    m_rows.Selection().Clear();
    m_rows.SetFilterText(column, text);
    RebuildVisibleRows();
    emit selectionChanged();
}

void CTabGridCtrlVirt::RebuildVisibleRows()
{
    m_rows.RebuildVisibleRows(m_owner && m_owner->IsInverseFilter());
    if (m_current >= m_rows.VisibleCount())
        m_current = m_rows.VisibleCount() - 1;
    Relayout();
}

// Selection.

void CTabGridCtrlVirt::SelectAll()
{
    if (m_rows.VisibleCount() == 0)
        return;
    m_rows.Selection().Select(0, m_rows.VisibleCount() - 1);
    viewport()->update();
    emit selectionChanged();
}

void CTabGridCtrlVirt::SelectRows(int first, int last, bool add)
{
    const int count = m_rows.VisibleCount();
    if (count == 0)
        return;
    m_rows.Selection().Select(std::clamp(first, 0, count - 1), std::clamp(last, 0, count - 1), add);
    viewport()->update();
    emit selectionChanged();
}

void CTabGridCtrlVirt::InvertSelection()
{
    WaitCursor wait;
    m_rows.Selection().Invert(m_rows.VisibleCount());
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
        m_columns[index].header = ConvertReceived(arrangement.headers[index]);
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
    for (Column& column : m_columns)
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
