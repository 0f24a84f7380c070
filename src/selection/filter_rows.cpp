#include "selection/filter_rows.h"

#include "foundation/date_input.h"
#include "foundation/format_types.h"
#include "foundation/last_values.h"
#include "foundation/message_boxes.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "foundation/sql_compare.h"

#include <QRegularExpression>

namespace {

const QStringList kTextOperators = {
    "=", "<>", ">", "<", ">=", "<=", "IS NULL", "NOT NULL", "IS EMPTY", "NOT EMPTY", "EXIST", "NOT EXIST"};
const QStringList kNumberOperators = {"=", "<>", ">", "<", ">=", "<=", "IS NULL", "NOT NULL", "EXIST", "NOT EXIST"};
const QString kSelectAll = QStringLiteral("SELECT ALL");
const QString kInSelection = QStringLiteral("IN SELECTION");

bool IsTextFormat(int format) { return format == 1 || format == 15 || format == 16; }

bool IsValueFormat(int format)
{
    return (format >= 2 && format <= 14) || format == 17 || format == 18 || (format >= 30 && format <= 35) ||
        (format >= 101 && format <= 105);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

}  // namespace

QStringList CSearchFilterRows::FillOperators(int format, bool selectAll, bool inSelection)
{
    QStringList operators = IsTextFormat(format) ? kTextOperators
        : IsValueFormat(format)                  ? kNumberOperators
                                                 : QStringList();
    if (selectAll) {
        operators << kSelectAll;
        if (inSelection)
            operators << kInSelection;
    }
    return operators;
}

int CSearchFilterRows::GetValueWidth(int format, int plen, int mWidth)
{
    int chars = 0;
    switch (format) {
    case 1:
    case 2:
    case 3:
    case 15:
    case 16:
        chars = plen + 2;
        break;
    case 4:
    case 8:
    case 30:
    case 101:
        chars = 10;
        break;
    case 5:
    case 14:
    case 31:
    case 102:
        chars = 12;
        break;
    case 6:
    case 10:
    case 12:
    case 17:
    case 18:
    case 32:
    case 34:
    case 104:
    case 105:
        chars = 21;
        break;
    case 7:
        chars = 7;
        break;
    case 9:
        chars = 14;
        break;
    case 11:
    case 13:
    case 33:
    case 35:
    case 103:
        chars = 18;
        break;
    default:
        chars = 0;
    }
    return qBound(40, chars * mWidth, 500);
}

void CSearchFilterRows::SplitLabel(const QString& header, int format, QString& label, QString& hint)
{
    static const QRegularExpression kSuffix(
        QStringLiteral(R"(^.+( +Y\/N|\(HHMMSS\)|\(YYDDD\)|\(HHMM\)|\(Y\/N\)| +HHH:MM| +HH:MM)$)"));
    const QRegularExpressionMatch match = kSuffix.match(header);
    if (match.hasMatch()) {
        label = header.left(match.capturedStart(1));
        hint = match.captured(1).remove(' ').remove('(').remove(')');
    } else {
        label = header;
        hint = CQoTools::GetFormatName(format, false);
    }
    label = CQoTools::CompressBlanks(label).trimmed();
}

bool CSearchFilterRows::IsNullOperator(const QString& text)
{
    return text == QLatin1String("IS EMPTY") || text == QLatin1String("NOT EMPTY") ||
        text == QLatin1String("IS NULL") || text == QLatin1String("NOT NULL");
}

int CSearchFilterRows::NextId(int count)
{
    const int id = m_nextId;
    m_nextId += count;
    return id;
}

bool CSearchFilterRows::FieldIsFixed(int field) const
{
    int position = 0;
    for (const auto& [number, rows] : m_rows) {
        if (position >= qMin<qsizetype>(3, m_context.multiClientValues.size()))
            return false;
        if (number == field)
            return true;
        ++position;
    }
    return false;
}

int CSearchFilterRows::ColumnEntryOf(const QString& name) const
{
    if (!m_context.table)
        return -1;
    const std::vector<ActiveTable::Column> columns = m_context.table->VisibleColumns();
    for (size_t at = 0; at < columns.size(); ++at)
        if (columns[at].name == name)
            return static_cast<int>(at);
    return -1;
}

FilterRowState* CSearchFilterRows::FindRow(int rowId)
{
    for (auto& [number, rows] : m_rows)
        for (FilterRowState& row : rows)
            if (row.Id() == rowId)
                return &row;
    return nullptr;
}

void CSearchFilterRows::BuildFromPanel(const CTcpHPDpnl& panel)
{
    m_rows.clear();
    for (const auto& [number, column] : panel.m_mapColumns) {
        DpnlColumn descriptor = column;
        if (m_context.netplan && descriptor.HEADER.size() > 6 &&
            descriptor.HEADER.startsWith(QLatin1String("Field "))) {
            int n = 0;
            if (CQoTools::ScanInt(QStringView(descriptor.HEADER).mid(7), n)) {
                auto label = m_context.netplan->fields.find(QString::asprintf("UNIFIELD%02d", n));
                if (label == m_context.netplan->fields.end())
                    continue;
                if (label->second != descriptor.HEADER)
                    descriptor.HEADER = label->second;
            }
        }
        FilterRowState row;
        row.first = true;
        CSearchElement& element = row.element;
        element.m_column = descriptor;
        const int id = NextId(4);
        element.m_controlIds = {id, id + 1, id + 2, id + 3, -1};
        element.m_strOperator = QStringLiteral("=");
        element.m_strValue = descriptor.VAL;
        element.m_nFormat = descriptor.FORMAT;
        element.m_nType = descriptor.TYPE;
        m_rows[number].push_back(std::move(row));
    }
}

bool CSearchFilterRows::RowsFromSaved(int field, const std::vector<FilterRow>& saved)
{
    auto found = m_rows.find(field);
    if (found == m_rows.end() || found->second.empty() || FieldIsFixed(field))
        return false;
    const FilterRowState first = found->second.front();
    std::vector<FilterRowState> rows;
    for (const FilterRow& entry : saved) {
        if (entry.oper.isEmpty())
            break;
        QString link;
        if (entry.log == QLatin1String("A"))
            link = QStringLiteral("AND");
        else if (entry.log == QLatin1String("O"))
            link = QStringLiteral("OR");
        else if (entry.log != QLatin1String(" "))
            break;
        const QString text = OperatorText(entry.oper);
        if (entry.oper == QLatin1String("IN")) {
            if (!rows.empty() || !m_context.table)
                break;
        } else if (text == entry.oper) {
            break;  // not an operator code
        }
        FilterRowState row = first;
        row.element.m_strOperator = text;
        row.element.m_strLink = entry.oper == QLatin1String("IN") ? QString() : link;
        row.element.m_strValue = entry.value;
        if (!rows.empty()) {
            row.first = false;
            const int id = NextId(4);
            row.element.m_controlIds = {id, id + 3, id + 2, -1, id + 1};
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return false;
    found->second = std::move(rows);
    return true;
}

void CSearchFilterRows::RestoreLastValues()
{
    const QString section = LastValuesSection(m_context.displayName);
    for (auto& [field, rows] : m_rows) {
        std::vector<FilterRow> saved;
        for (int i = 0;; ++i) {
            const QString key = section + QStringLiteral("/fields/%1/%2").arg(field).arg(i);
            FilterRow entry {CQoTools::ReadLastValue(key, "val"), CQoTools::ReadLastValue(key, "oper"),
                CQoTools::ReadLastValue(key, "log")};
            if (entry.oper.isEmpty())
                break;
            saved.push_back(entry);
        }
        RowsFromSaved(field, saved);
    }
    if (m_context.levelsShown) {
        m_nPredSelection =
            static_cast<int>(qMin<uint32_t>(999, CQoTools::ReadLastValueInt(section + "/level", "pred")));
        m_nSuccSelection =
            static_cast<int>(qMin<uint32_t>(999, CQoTools::ReadLastValueInt(section + "/level", "succ")));
    }
}

void CSearchFilterRows::RestoreFilter(const FilterContent& filter)
{
    for (auto& [field, rows] : m_rows) {
        auto item = filter.items.find(field);
        if (item != filter.items.end())
            RowsFromSaved(field, item->second);
    }
}

void CSearchFilterRows::InitRows(const CTcpHPDpnl& panel)
{
    BuildFromPanel(panel);
    m_nPredSelection = m_nSuccSelection = 0;
    if (m_context.shortcutName.isEmpty()) {
        RestoreLastValues();
    } else {
        auto display = SelStores().User().shortcuts.find(m_context.displayName);
        if (display != SelStores().User().shortcuts.end()) {
            for (const auto& [name, shortcut] : display->second) {
                if (name.compare(m_context.shortcutName, Qt::CaseInsensitive) != 0)
                    continue;
                RestoreFilter(shortcut.filter);
                if (m_context.levelsShown) {
                    m_nPredSelection = qBound(0, shortcut.filter.pred, 999);
                    m_nSuccSelection = qBound(0, shortcut.filter.succ, 999);
                }
                break;
            }
        }
    }
    PrepareControls();
}

void CSearchFilterRows::ApplyFilter(const CTcpHPDpnl& panel, const FilterContent& filter)
{
    BuildFromPanel(panel);
    RestoreFilter(filter);
    m_bLevelsFromFilter = false;
    m_nPredSelection = m_nSuccSelection = 0;
    bool anyItem = false;
    for (const auto& [field, rows] : m_rows)
        anyItem = anyItem || filter.items.count(field);
    if (m_context.levelsShown && anyItem) {
        m_bLevelsFromFilter = true;
        m_nPredSelection = qBound(0, filter.pred, 999);
        m_nSuccSelection = qBound(0, filter.succ, 999);
    }
    PrepareControls();
}

void CSearchFilterRows::ApplyOperatorState(FilterRowState& row)
{
    const QString& text = row.element.m_strOperator;
    if (IsNullOperator(text)) {
        row.columnVisible = false;
        row.element.m_strValue.clear();
        row.valueEnabled = false;
        row.valueVisible = true;
    } else if (text == kInSelection) {
        row.element.m_strValue.clear();
        row.valueVisible = false;
        row.columnVisible = true;
        if (row.columnEntry < 0 && m_context.table && !m_context.table->VisibleColumns().empty())
            row.columnEntry = 0;
    } else {
        row.columnVisible = false;
        row.valueEnabled = true;
        row.valueVisible = true;
    }
}

void CSearchFilterRows::PrepareRow(FilterRowState& row, bool firstOfField)
{
    row.first = firstOfField;
    if (firstOfField)
        SplitLabel(row.element.m_column.HEADER, row.element.m_nFormat, row.label, row.hint);
    row.valueEnabled = !IsNullOperator(row.element.m_strOperator);
    row.valueVisible = true;
    row.columnVisible = false;
    row.columnEntry = -1;
    if (row.element.m_strOperator == kInSelection) {
        row.columnEntry = ColumnEntryOf(row.element.m_strValue);
        if (row.columnEntry >= 0) {
            row.columnVisible = true;
            row.valueVisible = false;
            row.element.m_strValue.clear();
        } else {
            row.element.m_strOperator = QStringLiteral("=");
            row.element.m_strValue.clear();
        }
    }
}

void CSearchFilterRows::PrepareControls()
{
    int position = 0;
    const qsizetype fixedCount = qMin<qsizetype>(3, m_context.multiClientValues.size());
    for (auto& [field, rows] : m_rows) {
        const bool fixed = position < fixedCount;
        if (fixed) {
            // A multi-client field has exactly one row: "=" its value.
            rows.resize(1);
            FilterRowState& row = rows.front();
            row.element.m_strOperator = QStringLiteral("=");
            row.element.m_strLink.clear();
            row.element.m_strValue = m_context.multiClientValues[position];
        }
        if (rows.size() > 1)
            DropFirstRowExtras(rows);
        for (size_t at = 0; at < rows.size(); ++at) {
            PrepareRow(rows[at], at == 0);
            rows[at].fixed = fixed;
            if (fixed)
                rows[at].valueEnabled = false;
        }
        ++position;
    }
}

void CSearchFilterRows::DropFirstRowExtras(std::vector<FilterRowState>& rows)
{
    // "SELECT ALL" and "IN SELECTION" belong to a field of one row; a second row takes them away.
    FilterRowState& first = rows.front();
    if (first.element.m_strOperator == kSelectAll)
        first.element.m_strOperator = QStringLiteral("=");
    if (first.element.m_strOperator == kInSelection) {
        first.element.m_strOperator.clear();
        first.element.m_strValue.clear();
        first.columnVisible = false;
        first.columnEntry = -1;
        first.valueVisible = true;
        first.valueEnabled = true;
    }
}

bool CSearchFilterRows::OnStaticClick(int controlId)
{
    for (auto& [field, rows] : m_rows) {
        for (size_t at = 0; at < rows.size(); ++at) {
            FilterRowState& clicked = rows[at];
            if (clicked.fixed)
                continue;
            if (clicked.first && clicked.element.m_controlIds[3] == controlId) {
                DropFirstRowExtras(rows);
                FilterRowState added;
                added.element = clicked.element;
                const int id = NextId(4);
                added.element.m_controlIds = {id, id + 3, id + 2, -1, id + 1};
                added.element.m_strOperator = rows.back().element.m_strOperator.isEmpty()
                    ? QStringLiteral("=")
                    : rows.back().element.m_strOperator;
                added.element.m_strValue.clear();
                added.element.m_strLink.clear();
                added.first = false;
                // The new row's state follows its operator.
                ApplyOperatorState(added);
                added.columnVisible = false;
                added.valueVisible = true;
                rows.back().element.m_strLink = QStringLiteral("OR");
                rows.push_back(std::move(added));
                return true;
            }
            if (!clicked.first && clicked.element.m_controlIds[4] == controlId) {
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
                return true;
            }
        }
    }
    return false;
}

void CSearchFilterRows::OnOperatorSelected(int rowId, const QString& text)
{
    FilterRowState* row = FindRow(rowId);
    if (!row || row->fixed)
        return;
    row->element.m_strOperator = text;
    ApplyOperatorState(*row);
}

void CSearchFilterRows::ResetField(std::vector<FilterRowState>& rows)
{
    rows.resize(1);
    FilterRowState& row = rows.front();
    row.element.m_strOperator = QStringLiteral("=");
    row.element.m_strValue.clear();
    row.element.m_strLink.clear();
    row.valueEnabled = true;
    row.valueVisible = true;
    row.columnVisible = false;
    row.columnEntry = -1;
}

bool CSearchFilterRows::Reset(int cursorRowId)
{
    bool deleted = false;
    bool afterCursor = cursorRowId < 0;
    for (auto& [field, rows] : m_rows) {
        if (rows.empty() || rows.front().fixed)
            continue;
        if (afterCursor) {
            deleted = deleted || rows.size() > 1;
            ResetField(rows);
            continue;
        }
        auto cursor =
            std::find_if(rows.begin(), rows.end(), [&](const FilterRowState& row) { return row.Id() == cursorRowId; });
        if (cursor == rows.end())
            continue;
        afterCursor = true;
        if (cursor == rows.begin()) {
            deleted = deleted || rows.size() > 1;
            ResetField(rows);
        } else {
            deleted = true;
            rows.erase(cursor, rows.end());
            if (rows.size() == 1)
                rows.front().element.m_strLink.clear();
        }
    }
    if (m_context.levelsShown)
        m_nPredSelection = m_nSuccSelection = 0;
    return deleted;
}

bool CSearchFilterRows::IsEmpty() const
{
    for (const auto& [field, rows] : m_rows) {
        if (rows.size() > 1)
            return false;
        for (const FilterRowState& row : rows) {
            const QString& op = row.element.m_strOperator;
            if (!row.element.m_strValue.isEmpty() || !row.element.m_strLink.isEmpty() || row.columnVisible)
                return false;
            if (!op.isEmpty() && op != QLatin1String("="))
                return false;
        }
    }
    return true;
}

bool CSearchFilterRows::Refuse(SelText text, int rowId, FilterFocus::Control control, bool error, const QString& suffix)
{
    m_focus = {rowId, control};
    if (error)
        CQoTools::MessageBoxError(SelectionText(text) + suffix);
    else
        CQoTools::InfoMessageBox(SelectionText(text) + suffix);
    return false;
}

bool CSearchFilterRows::CollectRequest()
{
    m_output = CSearchRequest();
    m_focus = {};
    int selectAllCount = 0, lastSelectAll = -1, inCount = 0;
    const QChar wildAll = Settings().wildAll, wildOne = Settings().wildOne;
    for (auto& [field, rows] : m_rows) {
        for (size_t at = 0; at < rows.size(); ++at) {
            FilterRowState& row = rows[at];
            const QString op = row.element.m_strOperator;
            QString value = TrimRight(row.element.m_strValue);
            if (!value.isEmpty() && op.isEmpty())
                return Refuse(SelText::ValueWithoutOperator, row.Id(), FilterFocus::Operator, false);
            if (op == kInSelection) {
                if (row.columnEntry < 0 || !m_context.table)
                    return Refuse(SelText::NoInSelectionColumn, row.Id(), FilterFocus::Columns, false);
                const std::vector<ActiveTable::Column> columns = m_context.table->VisibleColumns();
                if (row.columnEntry >= static_cast<int>(columns.size()))
                    return Refuse(SelText::NoInSelectionColumn, row.Id(), FilterFocus::Columns, false);
                const ActiveTable::Column& column = columns[static_cast<size_t>(row.columnEntry)];
                const QStringList values = m_context.table->SelectedColumnValues(column.index);
                int digits = 0;
                for (const QString& selected : values) {
                    QString input = selected, converted;
                    if (!CQoTools::ParseDateInput(
                            input, converted, digits, row.element.m_nType, row.element.m_nFormat, true))
                        return Refuse(
                            SelText::InSelectionValueIncompatible, row.Id(), FilterFocus::Columns, true, selected);
                }
                inCount += static_cast<int>(values.size());
                if (!values.isEmpty()) {
                    CSearchElement element = row.element;
                    element.m_strOperator = QStringLiteral("IN");
                    element.m_strLink = QStringLiteral(" ");
                    element.m_strValue = element.m_strConvertedValue = column.name;
                    element.m_nColumnIndex = column.index;
                    element.m_nSignificantLength = digits;
                    m_output.m_mapRows[field].push_back(element);
                }
                continue;
            }
            if (value.isEmpty() && row.valueEnabled && op != kSelectAll)
                continue;
            QString converted;
            int digits = 0;
            if (!value.isEmpty()) {
                if (!CQoTools::ParseDateInput(
                        value, converted, digits, row.element.m_nType, row.element.m_nFormat, true))
                    return Refuse(SelText::InvalidValue, row.Id(), FilterFocus::Value, true);
                row.element.m_strValue = value;
            }
            QString link = QStringLiteral(" ");
            for (size_t next = at + 1; next < rows.size(); ++next) {
                if (TrimRight(rows[next].element.m_strValue).isEmpty() && rows[next].valueEnabled)
                    continue;
                if (row.element.m_strLink.isEmpty())
                    return Refuse(SelText::LinkMissing, row.Id(), FilterFocus::Link, false);
                link = row.element.m_strLink.left(1);
                break;
            }
            const bool range = op == QLatin1String(">") || op == QLatin1String(">=") || op == QLatin1String("<") ||
                op == QLatin1String("<=");
            if (range && (value.contains(wildAll) || value.contains(wildOne)))
                return Refuse(SelText::WildcardWithRange, row.Id(), FilterFocus::Value, false);
            CSearchElement element = row.element;
            element.m_strOperator = OperatorCode(op);
            element.m_strLink = link;
            element.m_strValue = value;
            element.m_strConvertedValue = converted;
            element.m_nSignificantLength = digits;
            element.m_nColumnIndex = -1;
            m_output.m_mapRows[field].push_back(element);
            if (op == kSelectAll) {
                ++selectAllCount;
                lastSelectAll = row.Id();
            }
        }
    }
    if (selectAllCount > 1)
        return Refuse(SelText::OneSelectAllOnly, lastSelectAll, FilterFocus::Operator, true);
    if (inCount > 100)
        return Refuse(SelText::TooManyInSelectionValues, -1, FilterFocus::None, true);
    if (m_context.levelsShown) {
        bool noCondition = true;
        for (const auto& [field, rows] : m_output.m_mapRows)
            for (const CSearchElement& element : rows) {
                const QString& code = element.m_strOperator;
                if (code == "EN" || code == "EB" || code == "NN" || code == "NB" || code == "SA" ||
                    !(element.m_strValue.isEmpty() || element.m_strValue == QString(wildAll)))
                    noCondition = false;
            }
        if (noCondition) {
            m_output.m_nPredLevel = m_output.m_nSuccLevel = 0;
        } else {
            if (m_nPredSelection < 0 || m_nSuccSelection < 0)
                return Refuse(SelText::LevelsMissing, -1, FilterFocus::Levels, false);
            m_output.m_nPredLevel = m_nPredSelection;
            m_output.m_nSuccLevel = m_nSuccSelection;
        }
        m_output.m_nLevels = 1;
    }
    return true;
}

FilterContent CSearchFilterRows::CurrentFilter(const CSearchRequest& request, bool levelsShown, int pred, int succ)
{
    FilterContent filter;
    for (const auto& [field, rows] : request.m_mapRows) {
        std::vector<FilterRow>& item = filter.items[field];
        for (const CSearchElement& element : rows)
            item.push_back({element.m_strValue, element.m_strOperator, element.m_strLink});
    }
    filter.pred = levelsShown ? qMax(0, pred) : 0;
    filter.succ = levelsShown ? qMax(0, succ) : 0;
    return filter;
}

QString CSearchFilterRows::LastValuesSection(const QString& displayName)
{
    // "/" and "\" would be taken as separators, and an empty name must not stand for the whole group.
    QString key = displayName;
    key.replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
    return "search/" + (key.isEmpty() ? QStringLiteral("%") : key);
}

void CSearchFilterRows::SaveLastValues(
    const QString& displayName, const CSearchRequest& request, bool levelsShown, int pred, int succ)
{
    const QString section = LastValuesSection(displayName);
    CQoTools::DeleteLastValues(section);
    for (const auto& [field, rows] : request.m_mapRows) {
        int i = 0;
        for (const CSearchElement& element : rows) {
            const QString key = section + QStringLiteral("/fields/%1/%2").arg(field).arg(i++);
            CQoTools::WriteLastValue(key, "oper", element.m_strOperator);
            CQoTools::WriteLastValue(key, "log", element.m_strLink);
            CQoTools::WriteLastValue(key, "val", element.m_strValue);
        }
    }
    if (levelsShown) {
        CQoTools::WriteLastValueInt(section + "/level", "pred", static_cast<uint32_t>(qMax(0, pred)));
        CQoTools::WriteLastValueInt(section + "/level", "succ", static_cast<uint32_t>(qMax(0, succ)));
    }
}
