#include "batch/output_columns.h"

#include "batch/current_row.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/log.h"

#include <algorithm>
#include <numeric>

OutputSelection SelectColumns(
    CBifCmd& statement, const CTcpHPTPnl& table, const CBifOptionManager& options, bool strict)
{
    OutputSelection selection;
    const QStringList arrange = options.GetList(QStringLiteral("arrange"));
    const QStringList heading = options.GetList(QStringLiteral("heading"));
    auto add = [&](int number, const QString& header, qsizetype index) {
        selection.columns.push_back(number);
        selection.headings.emplace(header, index < heading.size() ? heading[index] : header);
    };
    if (arrange.isEmpty()) {
        qsizetype index = 0;
        for (const auto& [number, column] : table.m_mapColumns)
            add(number, column.HEADER, index++);
        return selection;
    }
    for (qsizetype index = 0; index < arrange.size(); ++index) {
        const QString& item = arrange[index];
        auto column = std::find_if(table.m_mapColumns.begin(), table.m_mapColumns.end(),
            [&](const auto& entry) { return entry.second.HEADER.compare(item, Qt::CaseInsensitive) == 0; });
        if (column != table.m_mapColumns.end()) {
            add(column->first, column->second.HEADER, index);
        } else if (strict) {
            statement.Error("unknown arrange field specified: " + item);
            selection.ok = false;
            return selection;
        } else {
            statement.Uncounted('E', "unknown column found in the arrange statement: " + item, 'W');
        }
    }
    return selection;
}

bool SortSnapshot(CBifCmd& statement, CBifData& snapshot, const CBifOptionManager& options)
{
    const auto keys = options.GetMap(QStringLiteral("sort"));
    if (keys.empty() || !snapshot.HasRows())
        return true;
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    struct Key {
        QString name;
        bool descending;
    };
    std::vector<Key> order;
    for (const auto& entry : keys) {
        const QString& key = entry.second;
        const QString name = key.mid(1);
        bool known = table && std::any_of(table->m_mapColumns.begin(), table->m_mapColumns.end(), [&](const auto& c) {
            return c.second.HEADER.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known) {
            statement.Error("unknown sort column specified: " + key);
            return false;
        }
        order.push_back({name, key.startsWith(QLatin1Char('-'))});
    }
    // One record per row, made once; comparisons read their fields.
    const SharedRows& rows = snapshot.GetLines();
    std::vector<std::vector<std::unique_ptr<CRecordData::CField>>> fields(rows.size());
    for (size_t at = 0; at < rows.size(); ++at) {
        CurrentRow row(table, rows.Row(at));
        if (!row.Build()) {
            statement.Error(QStringLiteral("failed to get fields of the line while sorting the data"));
            return false;
        }
        for (const Key& key : order) {
            const CRecordData::CField* field = row.Field(key.name);
            if (!field)
                for (const auto& [number, column] : table->m_mapColumns)
                    if (column.HEADER.compare(key.name, Qt::CaseInsensitive) == 0) {
                        field = row.Field(column.HEADER);
                        break;
                    }
            if (!field) {
                statement.Error(QStringLiteral("failed to get fields of the line while sorting the data"));
                return false;
            }
            fields[at].push_back(field->Clone());
        }
    }
    std::vector<size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), size_t(0));
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < order.size(); ++k) {
            int compared = fields[a][k]->Compare(*fields[b][k]);
            if (compared != 0)
                return order[k].descending ? compared > 0 : compared < 0;
        }
        return false;
    });
    snapshot.m_rows = rows.Pick(positions);
    QO_TRACE(QStringLiteral("data have been sorted"));
    return true;
}

void ResetOneShotOptions(CBifOptionManager& options)
{
    for (const char* name : {"sort", "arrange", "heading", "link", "line_chart", "pie_chart", "vbar_chart",
             "hbar_chart", "annotation", "annotation_column_variables"})
        options.Reset(QString::fromLatin1(name));
}
