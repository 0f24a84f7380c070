#include "netplan/net_kind.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"

bool CNetCtrlKind::CreateNodesAndLinks(TextMeasurer& measurer)
{
    m_buildMeasurer = &measurer;
    m_linked.clear();
    m_layoutFields.clear();
    for (const Netplan::_LINK& link : m_def.links)
        if (link.hide_empty_annotation)
            if (std::set<QString> names = link.layout.GetFieldNames(); !names.empty())
                m_layoutFields.emplace(link.id, std::move(names));
    StartBuild();
    const SharedRows& rows = GetResultRows();
    const int n = static_cast<int>(rows.size());
    CRecordData record;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !AfterNodes())
            return TraceFailure(QString(), __LINE__);
        for (int i = 0; i < n; ++i) {
            if (const QString* text = PassText(pass))
                SetProgressText(*text, n, i + 1);
            if (!GetRecordData(QByteArrayView(rows.Row(i)), m_columns, record))
                return TraceFailure(QString(), __LINE__);
            if (pass == 0 && i == 0)
                for (const QString& column : RequiredColumns())
                    if (!record.GetField(column)) {
                        CQoTools::MessageBoxError(kFailedToCreate);
                        return TraceFailure(MissingColumnText() + column, __LINE__);
                    }
            if (!(pass == 0 ? NodeRow(i, record) : LinkRow(i, record)))
                return TraceFailure(QString(), __LINE__);
        }
    }
    return true;
}

bool CNetCtrlKind::TraceFailure(const QString& text, int line) const
{
    // The source file is the class's name without its "C": CNetCtrlGraphCA7::… is NetCtrlGraphCA7.
    const QByteArray method = TraceMethod();
    const QByteArray file = method.left(method.indexOf("::")).mid(1);
    CLog::Process().Trace(text, file.constData(), method.constData(), line);
    return false;
}

QString CNetCtrlKind::Cell(const CRecordData& record, const QString& column)
{
    const CRecordData::CField* field = record.GetField(column);
    return field ? field->GetText() : QString();
}

int CNetCtrlKind::Find(const NodeMap& nodes, const Key& key)
{
    const auto found = nodes.find(key);
    return found == nodes.end() ? 0 : found->second;
}

CNetCtrlKind::Key CNetCtrlKind::KeyOf(const CRecordData& record, const QStringList& columns)
{
    Key key;
    key.reserve(columns.size());
    for (const QString& column : columns) {
        const CRecordData::CField* field = record.GetField(column);
        key.push_back(field ? field->GetText() : QString());
    }
    return key;
}

int CNetCtrlKind::FindOrMakeNode(
    NodeMap& nodes, const Key& key, const CRecordData& record, int row, const QString& typeId, bool cluster)
{
    if (const auto found = nodes.find(key); found != nodes.end()) {
        AddRowToNode(found->second, row);
        return found->second;
    }
    CNetFormat format;
    if (!GetNodeFormat(*m_buildMeasurer, record, format, typeId))
        return -1;
    // A hidden type stores nothing: a later row of the key may choose another, visible type.
    if (!format.visible)
        return 0;
    const int node = InsertNode(format, record, row, cluster);
    if (!node)
        return -1;
    nodes.emplace(key, node);
    return node;
}

bool CNetCtrlKind::Link(
    int pred, int succ, const CRecordData& record, const QString& typeId, bool oncePerPair, bool formatEveryRow)
{
    const bool linked = pred > 0 && succ > 0 && !(oncePerPair && m_linked.contains({pred, succ}));
    if (!linked && !formatEveryRow)
        return true;
    CNetFormat format;
    CLinkAttr attr;
    if (!GetLinkFormat(*m_buildMeasurer, record, format, attr, typeId))
        return false;
    if (!linked || !format.visible)
        return true;
    if (!InsertLink(format, attr, record, pred, succ, m_layoutFields))
        return false;
    m_linked.emplace(pred, succ);
    return true;
}
