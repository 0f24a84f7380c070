// The node and link legend of a net: samples made through the same formats and looks as the net's nodes.

#include "netplan/net_legend.h"

#include "netplan/net_ctrl.h"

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
    if (const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings())
        if (const auto label = universal->fields.find(field);
            label != universal->fields.end() && !label->second.isEmpty())
            return label->second;
    for (const auto& [position, column] : m_def.column_names)
        if (column.db_name == field)
            return column.dspl_name.isEmpty() ? field : column.dspl_name;
    return field;
}

namespace {

// A record whose fields show their sample texts.
CRecordData SampleRecord(const CNetCtrl& control, const std::set<QString>& fields)
{
    CRecordData record;
    for (const QString& name : fields) {
        CRecordData::CStringField field;
        field.Create(control.SampleFieldText(name));
        record.AddField(name, field);
    }
    return record;
}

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
    for (int at : netplan::LegendOrder(Positions(m_def.nodes))) {
        const Netplan::_NODE& node = m_def.nodes[at];
        const QString label = GetNodeFormatLabel(node.id);
        if (universal && label.isEmpty())
            continue;
        CNetFormat format;
        netplan::ChartNode sample;
        const CRecordData record = SampleRecord(*this, node.layout.GetFieldNames());
        if (!FormatOfNode(*m_measurer, node, record, format) || !GetFormatHandle(format, sample.format) ||
            !GetHighlightHandle(format.highlight, sample.highlight) ||
            !CreateDataContainer(format, record, sample.data, false))
            continue;
        LegendSample entry;
        entry.label = label.isEmpty() ? node.id : label;
        entry.shape = m_chart.Format(sample.format).shape;
        entry.size = m_chart.Format(sample.format).bounds;
        entry.look = LookOf(sample.format, sample.highlight, sample.data);
        m_nodeLegend.push_back(std::move(entry));
    }
}

void CNetCtrl::BuildLinkLegend()
{
    m_linkLegend.clear();
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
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
        if (!link.layout.GetText().isEmpty()) {
            // The annotation box, drawn as a plain node of the link's font and colours.
            Netplan::_NODE box;
            box.layout = link.layout;
            box.font = link.font;
            box.lncolor = link.lncolor;
            box.bgcolor = link.bgcolor;
            box.txcolor = link.txcolor;
            CNetFormat format;
            netplan::ChartNode sample;
            const CRecordData record = SampleRecord(*this, link.layout.GetFieldNames());
            if (FormatOfNode(*m_measurer, box, record, format) && GetFormatHandle(format, sample.format) &&
                GetHighlightHandle(format.highlight, sample.highlight) &&
                CreateDataContainer(format, record, sample.data, false)) {
                entry.size = m_chart.Format(sample.format).bounds;
                entry.look = LookOf(sample.format, sample.highlight, sample.data);
            }
        }
        m_linkLegend.push_back(std::move(entry));
    }
}
