// Placeholder pages until the netplan pages land: they edit nothing.
#include "options/ui/opt_net_pages.h"

COptNetGraph::COptNetGraph(OptContext& context, QWidget* parent) : COptPageBase(211, OptPage::NetGraph, context, parent)
{
}
COptNetGraph::~COptNetGraph() = default;
void COptNetGraph::SetDisplay(const QString& graphId, const CCfg::_DEF::_NETPLAN& definition)
{
    m_key = graphId;
    m_working = definition;
}
void COptNetGraph::LoadDisplay() { }
bool COptNetGraph::Check() { return true; }
bool COptNetGraph::IsUnchanged() const { return true; }
void COptNetGraph::CommitOriginal() { }
void COptNetGraph::Write() { }

COptNetNode::COptNetNode(OptContext& context, QWidget* parent)
    : COptPageBase(209, OptPage::NetNode, context, parent) { }
COptNetNode::~COptNetNode() = default;
void COptNetNode::LoadDisplay(const QString& graphId) { m_key = graphId; }
bool COptNetNode::Check() { return true; }
bool COptNetNode::IsUnchanged() const { return true; }
void COptNetNode::CommitOriginal() { }
void COptNetNode::Write() { }

COptNetLink::COptNetLink(OptContext& context, QWidget* parent)
    : COptPageBase(210, OptPage::NetLink, context, parent) { }
COptNetLink::~COptNetLink() = default;
void COptNetLink::LoadDisplay(const QString& graphId) { m_key = graphId; }
bool COptNetLink::Check() { return true; }
bool COptNetLink::IsUnchanged() const { return true; }
void COptNetLink::CommitOriginal() { }
void COptNetLink::Write() { }
