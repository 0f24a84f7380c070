// The node and link legend of a net: samples made through the same formats and looks as the net's nodes.

#include "netplan/net_legend.h"

#include "netplan/net_ctrl.h"
#include "netplan/net_sample.h"

#include <algorithm>

namespace netplan {

std::vector<int> LegendOrder(const std::vector<int>& positions)
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(positions.size()); ++i)
        if (positions[i] != 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&positions](int a, int b) {
        const int pa = positions[a], pb = positions[b];
        if ((pa < 0) != (pb < 0))
            return pb < 0;
        return pa < pb;
    });
    return order;
}

}  // namespace netplan

QString CNetCtrl::SampleFieldText(const QString& field) const
{
    static const std::map<QString, QString> none;
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
    return netplan::SampleFieldText(field, universal ? universal->fields : none, m_def.column_names);
}

namespace {

template <class Definition> std::vector<int> Positions(const std::vector<Definition>& definitions)
{
    std::vector<int> positions;
    for (const Definition& definition : definitions)
        positions.push_back(definition.legend_pos);
    return positions;
}

}  // namespace

void CNetCtrl::BuildNodeLegend()
{
    m_nodeLegend.clear();
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
    const auto text = [this](const QString& field) { return SampleFieldText(field); };
    for (int at : netplan::LegendOrder(Positions(m_def.nodes))) {
        const Netplan::_NODE& node = m_def.nodes[at];
        const QString label = GetNodeFormatLabel(node.id);
        if (universal && label.isEmpty())
            continue;
        const auto sample = netplan::MakeNodeSample(node, node.layout.m_rows, text, *m_measurer);
        if (!sample)
            continue;
        LegendSample entry;
        entry.label = label.isEmpty() ? node.id : label;
        entry.shape = sample->shape;
        entry.size = sample->bounds;
        entry.look = sample->look;
        m_nodeLegend.push_back(std::move(entry));
    }
}

void CNetCtrl::BuildLinkLegend()
{
    m_linkLegend.clear();
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
    const auto text = [this](const QString& field) { return SampleFieldText(field); };
    for (int at : netplan::LegendOrder(Positions(m_def.links))) {
        const Netplan::_LINK& link = m_def.links[at];
        QString label;
        if (universal) {
            const auto found = universal->links.find(link.id);
            if (found == universal->links.end() || found->second.isEmpty())
                continue;
            label = found->second;
        }
        LegendSample entry;
        entry.label = label.isEmpty() ? link.id : label;
        entry.line = ColorFromRef(link.lncolor);
        entry.lineType = static_cast<netkit::LineType>(std::clamp(link.lntype, 1, 4));
        entry.thickness = std::clamp(link.thickness, 1, 4);
        if (!link.layout.GetText().isEmpty())
            if (const auto sample =
                    netplan::MakeNodeSample(AnnotationNode(link), link.layout.m_rows, text, *m_measurer)) {
                entry.size = sample->bounds;
                entry.look = sample->look;
            }
        m_linkLegend.push_back(std::move(entry));
    }
}

CNetCtrl::Netplan::_NODE CNetCtrl::AnnotationNode(const Netplan::_LINK& link)
{
    // A plain rectangle in the link's font and colours, one left-aligned line per field.
    Netplan::_NODE box;
    box.id = link.id;
    box.layout = link.layout;
    box.font = link.font;
    box.lncolor = link.lncolor;
    box.bgcolor = link.bgcolor;
    box.txcolor = link.txcolor;
    for (const QString& name : link.layout.GetFieldNames()) {
        Netplan::_FIELD field = box.FieldFromNode(name);
        field.halign = 1;
        field.lines = 1;
        field.width = 0;
        box.fields[name] = field;
    }
    return box;
}
