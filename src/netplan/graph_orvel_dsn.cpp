#include "netplan/graph_orvel_dsn.h"

#include "foundation/message_boxes.h"
#include "foundation/numbers.h"

namespace {

struct Row {
    QString job, step, program, library, member, ddName, dataSet, disposition;
    bool idcams = false;
};

Row Read(const CRecordData& record)
{
    auto cell = [&record](const char* column) {
        const CRecordData::CField* field = record.GetField(QLatin1String(column));
        return field ? field->GetText() : QString();
    };
    Row row {cell("AVFJOBNAME"), cell("AVFSTEPNUMBER"), cell("AVFPROGRAMNAME"), cell("AVFLIBRARYKEY"),
        cell("AVFLIBRARYMEMBER"), cell("AVFDDNAME"), cell("AVFDATASETNAME"), cell("AVFDISP")};
    if (const QString member = cell("AVFDSNMEMBER"); !row.dataSet.isEmpty() && !member.isEmpty())
        row.dataSet += QLatin1Char('(') + member + QLatin1Char(')');
    // "ODD" is what the server writes for IDCAMS's data sets.
    row.idcams = row.program == QLatin1String("IDCAMS") && row.disposition == QLatin1String("ODD");
    return row;
}

bool IsTemporary(const QString& name)
{
    return name.startsWith(QLatin1Char('*')) || name.startsWith(QLatin1Char('&')) ||
        name.contains(QLatin1String("DUMMY")) || name.contains(QLatin1String("SYSOUT=*")) ||
        name.contains(QLatin1String("TEMPNAME"));
}

std::vector<QString> PermanentKey(const Row& row)
{
    std::vector<QString> key {row.library, row.dataSet};
    if (row.idcams)
        key.push_back(row.step);
    return key;
}

std::vector<QString> TemporaryKey(const Row& row)
{
    std::vector<QString> key {row.library, row.dataSet};
    if (row.idcams)
        key.push_back(row.step);
    key.push_back(row.member);
    return key;
}

}  // namespace

bool CNetCtrlGraphOrvelDsn::IsInputDataSet(const QString& disposition, const QString& ddName, const QString& dataSet)
{
    static const char* const kInputs[] = {"SYSIN", "STEPLIB", "SYSTSIN", "PARMIN", "SORTIN", "SYSUT1"};
    return dataSet.startsWith(QLatin1Char('*')) || disposition.startsWith(QLatin1Char('S')) ||
        std::any_of(std::begin(kInputs), std::end(kInputs),
            [&ddName](const char* name) { return ddName.contains(QLatin1String(name)); });
}

QStringList CNetCtrlGraphOrvelDsn::RequiredColumns() const
{
    return {QStringLiteral("AVFJOBNAME"), QStringLiteral("AVFSTEPNUMBER"), QStringLiteral("AVFPROGRAMNAME"),
        QStringLiteral("AVFLIBRARYKEY"), QStringLiteral("AVFLIBRARYMEMBER"), QStringLiteral("AVFDDNAME"),
        QStringLiteral("AVFDATASETNAME"), QStringLiteral("AVFDSNMEMBER"), QStringLiteral("AVFDISP")};
}

void CNetCtrlGraphOrvelDsn::StartBuild()
{
    m_usage.clear();
    m_programs.clear();
    m_datasets.clear();
    m_temporaries.clear();
    m_steps.clear();
}

bool CNetCtrlGraphOrvelDsn::NodeRow(int, const CRecordData& record)
{
    const Row row = Read(record);
    if (!row.dataSet.isEmpty() && !IsTemporary(row.dataSet))
        ++m_usage[PermanentKey(row)];
    return true;
}

bool CNetCtrlGraphOrvelDsn::CreateNodesAndLinks(TextMeasurer& measurer)
{
    return CNetCtrlKind::CreateNodesAndLinks(measurer) && ChainSteps();
}

bool CNetCtrlGraphOrvelDsn::LinkRow(int index, const CRecordData& record)
{
    const Row row = Read(record);
    if (!row.program.isEmpty()) {
        const bool known = Find(m_programs, {row.library, row.member, row.step}) > 0;
        const int program =
            FindOrMakeNode(m_programs, {row.library, row.member, row.step}, record, index, QStringLiteral("PGM"), true);
        if (program < 0)
            return false;
        if (!known && program > 0) {
            int step = -1;
            CQoTools::ScanInt(row.step, step);
            m_steps[row.job].emplace(step, program);
        }
        if (!row.dataSet.isEmpty()) {
            int dataSet = 0;
            if (IsTemporary(row.dataSet)) {
                dataSet = FindOrMakeNode(m_temporaries, TemporaryKey(row), record, index, QStringLiteral("TMP"), true);
            } else {
                // A data set of several rows stays outside the job clusters.
                const Key key = PermanentKey(row);
                dataSet = FindOrMakeNode(m_datasets, key, record, index, QStringLiteral("DSN"), m_usage[key] <= 1);
            }
            if (dataSet < 0)
                return false;
            const bool input = row.idcams || IsInputDataSet(row.disposition, row.ddName, row.dataSet);
            if (!(input ? Link(dataSet, program, record, QStringLiteral("DSN-LINK"), true)
                        : Link(program, dataSet, record, QStringLiteral("DSN-LINK"), true)))
                return false;
        }
    }
    return true;
}

bool CNetCtrlGraphOrvelDsn::ChainSteps()
{
    // One look-up for every chain, of no row: the chains draw the type's line alone, so neither the fields
    // its annotation names nor hiding the type change them.
    const CRecordData none;
    CNetFormat format;
    CLinkAttr attr;
    if (!GetLinkLineFormat(BuildMeasurer(), format, attr, QStringLiteral("STEP-LINK")))
        return TraceFailure(QString(), __LINE__);
    format.visible = 1;
    format.layout.clear();
    for (const auto& [job, steps] : m_steps)
        for (auto step = steps.begin(); step != steps.end() && std::next(step) != steps.end(); ++step)
            if (!InsertLink(format, attr, none, step->second, std::next(step)->second, {})) {
                CQoTools::MessageBoxError(kFailedToCreate);
                return TraceFailure(QStringLiteral("Failed to set link attributes"), __LINE__);
            }
    return true;
}
