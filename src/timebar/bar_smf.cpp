#include "timebar/bar_smf.h"

namespace timebar {

void ScaleSmfDurations(CRecordData& record, const QString& custparm)
{
    if (custparm != kSmfScaling)
        return;
    for (const char* name : {"SMFDURATION", "SMFTWAIT", "SMFWAITENQ", "SMFWAITDEV"}) {
        auto* field = dynamic_cast<CRecordData::CIntField*>(record.GetField(QString::fromLatin1(name)));
        if (!field || !field->HasValue())
            continue;
        // Truncating division, as the server's own scaling does: -149 gives 0, -151 gives -1.
        field->SetValue(int32_t((int64_t(field->m_value) + 50) / 100));
    }
}

}  // namespace timebar

std::unique_ptr<CBarCtrl> CBarCtrlGraphSmfJobruntimes::Create(BarCtrlHost* host, const ResultSource* source)
{
    return std::make_unique<CBarCtrlGraphSmfJobruntimes>(host, source);
}

void CBarCtrlGraphSmfJobruntimes::PrepareRecord(CRecordData& record)
{
    const CTcpHPSayVersion* version = m_host ? m_host->ServerVersion() : nullptr;
    if (version)
        timebar::ScaleSmfDurations(record, version->Value(QStringLiteral("CUSTPARM")));
}
