#include "tables/call_chain.h"

#include "tables/column_format.h"
#include "tables/row_text.h"
#include "tables/table_texts.h"

#include "foundation/caption_bar.h"
#include "foundation/message_boxes.h"

#include <map>
#include <set>
#include <string>

namespace CallChain {

namespace {

struct CChainNode {
    std::map<std::string, size_t> predecessors;  // source name -> row
    std::map<std::string, size_t> successors;  // target name -> row
};

struct Emitted {
    size_t row;
    int level;
    bool successor;
    bool keep;  // a D-list row, copied unchanged
};

class Renderer {
public:
    Renderer(const SharedRows& rows, int limit) : m_rows(rows), m_limit(size_t(limit)) { }

    std::string Cell(size_t row, const ColumnDescriptor* column) const
    {
        return std::string(Trim(CellBytes(m_rows.Row(row), column->START, column->LEN)));
    }

    // One walk from a start name, depth first in name order, as the recursion over the links would go.
    void Walk(const std::string& start, int level, bool successors, std::set<std::string>& visited)
    {
        struct Frame {
            const std::map<std::string, size_t>* links;
            std::map<std::string, size_t>::const_iterator next;
            int level;
            std::string leave;  // taken out of the visited set when the frame ends
        };
        std::vector<Frame> stack;
        auto push = [&](const std::string& name, int at, std::string leave) {
            auto node = m_nodes.find(name);
            const auto* links = node == m_nodes.end() ? nullptr
                : successors                          ? &node->second.successors
                                                      : &node->second.predecessors;
            if (links && !links->empty())
                stack.push_back({links, links->begin(), at, std::move(leave)});
            else if (!leave.empty())
                visited.erase(leave);
        };
        push(start, level, {});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.links->end()) {
                if (!frame.leave.empty())
                    visited.erase(frame.leave);
                stack.pop_back();
                continue;
            }
            if (m_out.size() >= m_limit) {
                truncated = true;
                return;
            }
            const auto [name, row] = *frame.next++;
            const int at = frame.level;
            m_out.push_back({row, at, successors, false});
            if (visited.insert(name).second)
                push(name, successors ? at + 1 : at - 1, name);
        }
    }

    void LinkRows(const ColumnDescriptor* source, const ColumnDescriptor* target, const ColumnDescriptor* level,
        const std::vector<size_t>& order)
    {
        for (size_t row : order) {
            const std::string to = Cell(row, target), mark = Cell(row, level);
            m_nodes[to];
            if (mark == "0")
                m_roots.emplace(to, row);
            else if (mark == "D")
                m_dList.push_back(row);
        }
        for (size_t row : order) {
            const std::string to = Cell(row, target), from = Cell(row, source);
            m_nodes[to].predecessors.emplace(from, row);
            if (auto node = m_nodes.find(from); node != m_nodes.end())
                node->second.successors.emplace(to, row);
        }
    }

    void BuildChains()
    {
        std::set<std::string> before, after;
        for (const auto& [name, row] : m_roots) {
            before.insert(name);
            after.insert(name);
            AddPredecessors(name, before);
            if (!truncated)
                AddSuccessors(name, after);
        }
        for (size_t row : m_dList) {
            if (m_out.size() >= m_limit) {
                truncated = true;
                break;
            }
            m_out.push_back({row, 0, false, true});
        }
    }

    void AddPredecessors(const std::string& start, std::set<std::string>& visited) { Walk(start, 0, false, visited); }
    void AddSuccessors(const std::string& start, std::set<std::string>& visited) { Walk(start, 1, true, visited); }

    const std::vector<Emitted>& Out() const { return m_out; }
    bool truncated = false;

private:
    const SharedRows& m_rows;
    size_t m_limit;
    std::map<std::string, CChainNode> m_nodes;
    std::map<std::string, size_t> m_roots;
    std::vector<size_t> m_dList;
    std::vector<Emitted> m_out;
};

// The rows that take part: without "D" rows, and without "DUMMY" rows other than start rows. Without the kind
// column every row takes part.
std::vector<size_t> FilterRows(
    const Renderer& renderer, const ColumnDescriptor* kind, const ColumnDescriptor* level, size_t count)
{
    std::vector<size_t> order;
    order.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        if (kind) {
            const std::string mark = renderer.Cell(at, level);
            if (mark == "D" || (renderer.Cell(at, kind) == "DUMMY" && mark != "0"))
                continue;
        }
        order.push_back(at);
    }
    return order;
}

std::string LevelText(int level, bool successor, int width)
{
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, successor ? "%+*d" : "%*d", width, level);
    return std::string(buffer, size_t(std::max(0, n)));
}

}  // namespace

void ShowOutcome(const Outcome& outcome)
{
    for (size_t missing = 0; missing < outcome.missingColumns.size(); ++missing)
        CQoTools::MessageBoxError(TableString(TableText::TabularDiffers));
    if (outcome.truncated)
        CQoTools::ShowCaptionBar(TableString(TableText::TooManyGenerated));
}

bool IsRenderedTitle(const QString& title)
{
    for (TableText suffix : {TableText::Subtable, TableText::Expanded}) {
        const QString marked = QLatin1Char('(') + TableString(suffix) + QLatin1Char(')');
        if (title.size() > marked.size() && title.endsWith(marked))
            return true;
    }
    return false;
}

Outcome Render(CTcpHPTPnl& table, SharedRows& rows, int limit)
{
    Outcome outcome;
    for (int number : {4, 5, 6, 12})
        if (!table.Column(number))
            outcome.missingColumns.push_back(number);
    const ColumnDescriptor *source = table.Column(4), *target = table.Column(5), *kind = table.Column(6),
                           *level = table.Column(12);
    if (!source || !target || !level)
        return outcome;
    Renderer renderer(rows, limit);
    const std::vector<size_t> order = FilterRows(renderer, kind, level, rows.size());
    renderer.LinkRows(source, target, level, order);
    renderer.BuildChains();

    // A level wider than column 12 keeps its first LEN characters: the table description stays as the server
    // sent it, so a saved document reads back with the same columns.
    SharedRows output;
    output.Reserve(renderer.Out().size());
    for (const Emitted& row : renderer.Out()) {
        std::string text(rows.Row(row.row));
        if (!row.keep)
            PutSlot(text, level->START, level->LEN, LevelText(row.level, row.successor, level->LEN));
        output.Append(CTcpHPResultLine::FromString(text));
    }
    rows = std::move(output);
    outcome.rendered = true;
    outcome.truncated = renderer.truncated;
    return outcome;
}

}  // namespace CallChain
