#include "netplan/graph_opc_job.h"

void CNetCtrlGraphOpcJob::PrepareDetailRecord(int node, CRecordData& record) const
{
    const _NODE_PARAM* param = NodeParam(node);
    if (!param || param->type != QLatin1String("MANUALEQQDEL"))
        return;
    CRecordData::CField* field = record.GetField(QStringLiteral("OPGADROPEDE"));
    if (!field)
        return;
    const QString text = field->GetText();
    if (text.size() >= 2 && text.startsWith(QLatin1String("D:")))
        field->Create(text.mid(2));
}
