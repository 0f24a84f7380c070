#include "options/net_node_options.h"

#include <algorithm>

namespace netopt {

namespace {

using Field = Net::_FIELD;

template <class T> void Follow(Node& node, T Node::*own, T Field::*field, const T& value)
{
    for (auto& [id, format] : node.fields)
        if (format.*field == node.*own)
            format.*field = value;
    node.*own = value;
}

std::optional<int> Number(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void SetNodeBackColour(Node& node, int colour) { Follow(node, &Node::bgcolor, &Field::bgcolor, colour); }
void SetNodeTextColour(Node& node, int colour) { Follow(node, &Node::txcolor, &Field::txcolor, colour); }
void SetNodeAlignment(Node& node, int alignment) { Follow(node, &Node::halign, &Field::halign, alignment); }
void SetNodeWidth(Node& node, int width) { Follow(node, &Node::width, &Field::width, width); }
void SetNodeLines(Node& node, int lines) { Follow(node, &Node::lines, &Field::lines, lines); }
void SetNodeFont(Node& node, const LogFont& font) { Follow(node, &Node::font, &Field::font, font); }

int StepWidth(const QString& text, int step) { return std::clamp(Number(text).value_or(0) + step, 0, kMaxWidth); }

int StepCount(const QString& text, int step, int high)
{
    const std::optional<int> value = Number(text);
    return value ? std::clamp(*value + step, 1, high) : 1;
}

void AddNodeField(Node& node, const QString& field)
{
    node.fields[field] = node.FieldFromNode(field);
    node.layout.m_rows.push_back(QStringList {field});
    node.layout.BuildText();
}

bool NodeHasFields(Node& node)
{
    node.layout.BuildText();
    return !node.layout.GetText().isEmpty();
}

void WriteNodeOptions(CCfg& cfg, const QString& graphId, const Net& working)
{
    UserNetplan(cfg, graphId).nodes = working.nodes;
    TraceAndSave(cfg, QStringLiteral("Writing node options for netplan: ") + graphId, "COptNetNode::Write", __LINE__);
}

}  // namespace netopt
