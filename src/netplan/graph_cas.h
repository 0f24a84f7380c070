#pragma once
// CA-Scheduler's job and forecast nets: a row is a successor job and one predecessor, a job of the plan or
// an object outside it (an MVS job; in the forecast a data set, a predecessor schedule or a global
// dependency). One node per job and per object, one link per row typed by the predecessor's kind. The two
// kinds differ only by their tables.

#include "netplan/net_kind.h"

class CNetCtrlGraphCAS : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    // A predecessor that is an object of its own: its node type and key column, and when a row names one.
    struct ObjectRule {
        const char* type;
        const char* column;
        // The column that must not be empty, or the column whose text must equal `value`.
        const char* test;
        const char* value;  // null: not empty
    };
    struct Columns {
        const char* subsystem;
        const char* successor;
        const char* predecessor;
        const char* predType;  // I, E, N: the link type
        const char* jobType;
        const char* startType;
        std::vector<ObjectRule> objects;  // the first that applies
    };

protected:
    virtual const Columns& Table() const = 0;
    QStringList RequiredColumns() const override;
    void StartBuild() override { m_nodes.clear(); }
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    const ObjectRule* ObjectOf(const CRecordData& record) const;
    Key KeyBy(const CRecordData& record, const char* column) const;
    std::map<QString, NodeMap> m_nodes;  // "" for the jobs, else by object type
};

class CNetCtrlGraphCASJob : public CNetCtrlGraphCAS {
public:
    using CNetCtrlGraphCAS::CNetCtrlGraphCAS;

protected:
    const Columns& Table() const override;
};

class CNetCtrlGraphCASFcst : public CNetCtrlGraphCAS {
public:
    using CNetCtrlGraphCAS::CNetCtrlGraphCAS;

protected:
    const Columns& Table() const override;
};
