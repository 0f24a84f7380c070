// The row order of the area's sort column. Each row's key is read once into a field of the column's kind and
// the rows are sorted stably by it, so equal keys keep the result's order; a row whose key cannot be read
// goes last, since no comparison with it would be a valid ordering.

#include "timebar/bar_ctrl.h"

#include "foundation/log.h"

#include <algorithm>
#include <numeric>

using namespace timebar;

void CBarCtrl::SortRows(const QString& column)
{
    const CTcpHPTPnl* table = GetTablePanel();
    const ColumnDescriptor* description = nullptr;
    for (const auto& [pos, name] : m_columns)
        if (name == column && table)
            description = table->Column(pos);
    if (!description) {
        CLog::Process().Trace(
            QStringLiteral("Invalid sort column: ") + column, "BarCtrl", "CBarCtrl::AllocTabGroups", __LINE__);
        return;
    }
    const SharedRows& rows = GetResultLines();
    std::vector<std::unique_ptr<CRecordData::CField>> keys(rows.size());
    const qsizetype start = description->START - 1;
    for (size_t row = 0; row < rows.size(); ++row) {
        auto field = CRecordData::MakeField(*description);
        if (!field) {
            CLog::Process().Trace(QStringLiteral("failed to get the first record data"), "BarCtrl",
                "CBarCtrl::CSort::operator ()", __LINE__);
            continue;
        }
        const std::string_view bytes = rows.Row(row);
        QByteArrayView cut;
        if (start >= 0 && description->LEN > 0 && start + description->LEN <= qsizetype(bytes.size()))
            cut = QByteArrayView(bytes.data() + start, description->LEN);
        while (!cut.isEmpty() && cut.back() == ' ')
            cut.chop(1);
        if (!field->Create(DecodeAnsi(cut)))
            field->Create(QString());  // as a record reads it: an empty value
        keys[row] = std::move(field);
    }
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
        if (!keys[a] || !keys[b])
            return keys[a] && !keys[b];
        return keys[a]->Compare(*keys[b]) < 0;
    });
    m_sorted = rows.Pick(order);
}
