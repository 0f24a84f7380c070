// The node and link legend descriptors of a net: copies of its definitions, under the universal net's
// labels where it has them, with the columns and field labels their samples show.

#include "netplan/net_ctrl.h"

namespace {

// Without labels every definition, as it stands; with labels only those that have one, named by it.
template <class Definition>
std::vector<Definition> Labelled(const std::vector<Definition>& definitions, const std::map<QString, QString>* labels)
{
    std::vector<Definition> shown;
    for (const Definition& definition : definitions) {
        if (!labels) {
            shown.push_back(definition);
            continue;
        }
        const auto label = labels->find(definition.id);
        if (label == labels->end() || label->second.isEmpty())
            continue;
        shown.push_back(definition);
        shown.back().id = label->second;
    }
    return shown;
}

}  // namespace

void CNetCtrl::BuildNodeLegend()
{
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
    m_nodeLegend.nodes = Labelled(m_def.nodes, universal ? &universal->nodes : nullptr);
    m_nodeLegend.columns = m_def.column_names;
    m_nodeLegend.labels = universal ? universal->fields : legend::FieldLabels();
}

void CNetCtrl::BuildLinkLegend()
{
    const CCfg::_UNIVERSAL_NETPLAN* universal = GetUniversalNetplanSettings();
    m_linkLegend.links = Labelled(m_def.links, universal ? &universal->links : nullptr);
    m_linkLegend.columns = m_def.column_names;
    m_linkLegend.labels = universal ? universal->fields : legend::FieldLabels();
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
