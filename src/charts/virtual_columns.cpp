#include "charts/virtual_columns.h"

#include "conversation/answers.h"
#include "foundation/log.h"

#include <algorithm>

namespace charts {

QByteArray ApplyFunction(
    const VirtualColumnRecord::_FNC& fnc, std::string_view row, const ColumnDescriptor& base, int length)
{
    QByteArray slice;
    const qsizetype start = base.START - 1;
    if (start >= 0 && start < qsizetype(row.size()))
        slice = QByteArray(row.data() + start, std::min<qsizetype>(base.LEN, qsizetype(row.size()) - start)).trimmed();
    QByteArray result;
    switch (fnc.kind) {
    case 1:
        result = slice.left(fnc.left);
        break;
    case 2:
        result = slice.right(fnc.right);
        break;
    case 3:
        result = slice.mid(fnc.midStart, fnc.midCount);
        break;
    case 4:
        result = slice.left(fnc.left) + EncodeAnsi(fnc.append);
        break;
    default:
        result = slice;
        break;
    }
    if (result.size() < length)
        result.prepend(QByteArray(length - result.size(), ' '));
    return result.left(std::max(length, 0));
}

bool AddVirtualColumns(CTcpHPTPnl& table, CTcpHPSayLegend* legend, SharedRows& rows,
    std::list<VirtualColumnRecord>& columns, std::set<int>* added, int* lineLength)
{
    if (columns.empty())
        return true;
    std::vector<const ColumnDescriptor*> bases;
    for (VirtualColumnRecord& column : columns) {
        const ColumnDescriptor* base = nullptr;
        // Of columns under one header, the first in number order is the base.
        for (const auto& [number, descriptor] : table.m_mapColumns)
            if (descriptor.HEADER == column.baseName) {
                base = &descriptor;
                column.baseColumn = number;
                break;
            }
        if (!base) {
            QO_TRACE("base column of the virtual column " + column.name + " not found: " + column.baseName);
            return false;
        }
        bases.push_back(base);
    }
    int end = 0, next = 1;
    if (!table.m_mapColumns.empty()) {
        const ColumnDescriptor& last = table.m_mapColumns.rbegin()->second;
        end = last.START + last.LEN - 1;
        next = table.m_mapColumns.rbegin()->first + 1;
    }
    const int lineEnd = end;
    if (lineLength)
        *lineLength = lineEnd;
    // The rows first: they read the base columns as they were.
    SharedRows made;
    made.Reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view row = rows.Row(i);
        QByteArray text(row.data(), qsizetype(row.size()));
        while (!text.isEmpty() && text.back() == ' ')
            text.chop(1);
        text = text.leftJustified(lineEnd, ' ', true);
        size_t k = 0;
        for (const VirtualColumnRecord& column : columns)
            text += ApplyFunction(column.fnc, row, *bases[k++], column.length);
        made.Append(CTcpHPResultLine::FromString(text));
    }
    for (const VirtualColumnRecord& column : columns) {
        ColumnDescriptor descriptor;
        descriptor.HEADER = column.name;
        descriptor.START = end + 1;
        descriptor.LEN = column.length;
        descriptor.PREC = column.precision;
        descriptor.TYPE = column.type;
        descriptor.PLEN = column.printLength;
        descriptor.FORMAT = column.format;
        descriptor.FORMAT_RECEIVED = column.serverFormat;
        end += column.length;
        table.m_mapColumns[next] = descriptor;
        if (legend)
            legend->Text(next) = column.name;
        if (added)
            added->insert(next);
        ++next;
    }
    table.COL_CNT = int(table.m_mapColumns.size());
    rows = std::move(made);
    return true;
}

}  // namespace charts
