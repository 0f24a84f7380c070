#include "options/net_link_options.h"

#include "netplan/net_ctrl.h"

namespace netopt {

Net::_NODE AnnotationSample(const Link& link)
{
    // Drawn as the net draws the annotation, but standing for no node type.
    Net::_NODE sample = CNetCtrl::AnnotationNode(link);
    sample.id.clear();
    return sample;
}

void ShowAnnotation(Link& link, const CCfg& cfg, const QString& graphId)
{
    if (!link.layout.GetText().isEmpty())
        return;
    link.font = cfg::DefaultFont();
    link.bgcolor = 0xFFFFFF;
    link.txcolor = 0;
    if (!link.disable_layout_changes)
        return;
    const Net builtIn = cfg.GetNetplanDef(graphId, -1, false);
    for (const Link& original : builtIn.links)
        if (original.id == link.id) {
            link.layout = original.layout;
            link.font = original.font;
            link.bgcolor = original.bgcolor;
            link.txcolor = original.txcolor;
            return;
        }
}

void HideAnnotation(Link& link) { link.layout = CNodeLayout(); }

void AddAnnotationField(Link& link, const QString& field)
{
    link.layout.m_rows.push_back(QStringList {field});
    link.layout.BuildText();
}

void WriteLinkOptions(CCfg& cfg, const QString& graphId, const Net& working)
{
    UserNetplan(cfg, graphId).links = working.links;
    TraceAndSave(cfg, QStringLiteral("Writing link options for netplan: ") + graphId, "COptNetLink::Write", __LINE__);
}

}  // namespace netopt
