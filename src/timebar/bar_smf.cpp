#include "timebar/bar_smf.h"

#include <algorithm>
#include <iterator>

namespace timebar {

namespace {

const char* const kDurations[] = {"SMFDURATION", "SMFTWAIT", "SMFWAITENQ", "SMFWAITDEV"};

}  // namespace

bool ScaleSmfDuration(const QString& column, CRecordData::CField& field, const QString& custparm)
{
    if (custparm != kSmfScaling || std::none_of(std::begin(kDurations), std::end(kDurations), [&](const char* name) {
            return column == QLatin1String(name);
        }))
        return false;
    auto* whole = dynamic_cast<CRecordData::CIntField*>(&field);
    if (!whole || !whole->HasValue())
        return false;
    // Truncating division, as the server's own scaling does: -149 gives 0, -151 gives -1.
    whole->SetValue(int32_t((int64_t(whole->m_value) + 50) / 100));
    return true;
}

void ScaleSmfDurations(CRecordData& record, const QString& custparm)
{
    for (const char* name : kDurations)
        if (CRecordData::CField* field = record.GetField(QString::fromLatin1(name)))
            ScaleSmfDuration(QString::fromLatin1(name), *field, custparm);
}

}  // namespace timebar

std::unique_ptr<CBarCtrl> CBarCtrlGraphSmfJobruntimes::Create(BarCtrlHost* host, const ResultSource* source)
{
    return std::make_unique<CBarCtrlGraphSmfJobruntimes>(host, source);
}

QString CBarCtrlGraphSmfJobruntimes::Custparm() const
{
    const CTcpHPSayVersion* version = m_host ? m_host->ServerVersion() : nullptr;
    return version ? version->Value(QStringLiteral("CUSTPARM")) : QString();
}

void CBarCtrlGraphSmfJobruntimes::PrepareRecord(CRecordData& record) { timebar::ScaleSmfDurations(record, Custparm()); }

void CBarCtrlGraphSmfJobruntimes::PrepareCell(const QString& column, CRecordData::CField& field) const
{
    timebar::ScaleSmfDuration(column, field, Custparm());
}
