#pragma once
// CA7's job nets: a row is one dependency of a job on a user requirement, a network, a data set or another
// job (or the creation and posting of a data set). Nodes are keyed with the schedule id; links find their
// ends by the row's predecessor and successor keys alone, one link per row.

#include "netplan/net_kind.h"

class CNetCtrlGraphCA7 : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

protected:
    QStringList RequiredColumns() const override;
    void StartBuild() override;
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    // A side of a row: its node kind ("USR", "NWK", "DSN", "JCL" or "JOB") and the map it keeps.
    struct Kind {
        const char* word;
        const char* type;
        const char* column;  // the last key text
        bool cluster;
    };
    static const Kind* PredKind(const QString& type);
    static const Kind* SuccKind(const QString& type, const QString& art);
    bool MakeNode(const Kind& kind, const CRecordData& record, int row, const QString& sideColumn);
    Key SideKey(const CRecordData& record, const QString& column, const char* word) const;
    std::map<QString, NodeMap> m_nodes;  // by node type
    std::map<Key, int> m_linkKeys;  // side key + kind word -> node
};
