#pragma once
// The flow of data through JCL: the job/data flowchart (jobs and the data sets, DB2 tables and IMS
// databases they use) and the data flowchart of job steps. A row's link type holds two kind codes
// ("DSN--DSN"): the first types the row's successor, both choose the link. Every record gains _DSN_MEM,
// the data set name with its member. The two kinds are one code over two tables.

#include "netplan/net_kind.h"

class CNetCtrlGraphFlow : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    struct Columns {
        const char* system;
        const char* predKey;
        const char* succKey;
        const char* linkType;
        const char* dataSet;
        const char* member;
        const char* taskCode;  // "JOB" or "STP": the code of the nodes that run
        const char* taskNode;  // "JOB" or "PGM"
        const char* taskLink;  // "JOB-LINK" or "STEP-LINK"
        const char* taskSecond;  // the second code that links as a task: "JOB" or "STI"
        const char* dataSetLink;  // "DSN-LINK" or "DD-LINK"
    };

    // _DSN_MEM of a data set name and member.
    static QString DataSetWithMember(const QString& name, const QString& member);

    void AddDerivedFields(CRecordData& record) const override;

protected:
    virtual const Columns& Table() const = 0;
    QStringList RequiredColumns() const override;
    void StartBuild() override { m_nodes.clear(); }
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    Key KeyBy(const CRecordData& record, const char* column) const;
    NodeMap m_nodes;
};

class CNetCtrlGraphJobFlow : public CNetCtrlGraphFlow {
public:
    using CNetCtrlGraphFlow::CNetCtrlGraphFlow;

protected:
    const Columns& Table() const override;
};

class CNetCtrlGraphDataFlow : public CNetCtrlGraphFlow {
public:
    using CNetCtrlGraphFlow::CNetCtrlGraphFlow;

protected:
    const Columns& Table() const override;
};
