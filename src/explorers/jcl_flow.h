#pragma once
// The data flow of a JCL job or step: the flow records of the job's member, fetched by a data request on the
// display the JCL explorer's net definition names, and for a step filtered to the step's own records and the
// data-set links that feed it.

#include "explorers/expansion.h"

#include <map>
#include <set>

// The flow records of one job or step, drawn by the data-flow net.
class CJclNetData : public CExplorerResult {
public:
    CJclNetData(protocol::Answers& answers, int version, const QString& jobName)
        : CExplorerResult(answers, version), m_jobName(jobName)
    {
    }
    const QString& JobName() const { return m_jobName; }
    QString Label() const override { return m_jobName; }

private:
    QString m_jobName;
};

namespace jcl_flow {

// A value between single quotes, every apostrophe doubled.
QString Quoted(const QString& value);
// "&FLDNUM(m)='member' AND &FLDNUM(l)='library' AND &FLDNUM(j)='job'"; a name that the map lacks gives 0.
QString Criteria(
    const std::map<QString, int>& fields, const QString& member, const QString& library, const QString& job);
// Keeps the flow records of the step (FLOWSTEPNO equal as text) and, one level deep, the first "DSN--DSN"
// record whose successor is a predecessor of the step not fed by the step itself. A record that cannot be read
// is dropped after box 277. The kept rows stay in their order.
void FilterLines(const CTcpHPTPnl& table, ResultRows& rows, const QString& step, const std::map<QString, int>& fields);

}  // namespace jcl_flow
