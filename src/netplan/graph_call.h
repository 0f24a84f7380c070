#pragma once
// Which programs call which: the call graph of one program's call tree (explorer calls) and the call
// diagram of a set of programs (source calls). A node per program, whose definition the conditions choose;
// a link per call, typed by the way of the call.

#include "netplan/net_kind.h"

class CNetCtrlGraphExplCall : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    // The link type of a way of calling.
    static QString LinkTypeOf(const QString& method);

protected:
    const char* TraceMethod() const override { return "CNetCtrlGraphExplCall::CreateNodesAndLinks"; }
    QString MissingColumnText() const override { return QStringLiteral("Field not found: "); }
    QStringList RequiredColumns() const override;
    void StartBuild() override { m_nodes.clear(); }
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;
    static Key MakeKey(const CRecordData& record, const QStringList& columns) { return KeyOf(record, columns); }

private:
    NodeMap m_nodes;
};

class CNetCtrlGraphSrcCall : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

    // The link type of a way of calling; empty for none ("DUMMY").
    static QString LinkTypeOf(const QString& method);
    // The result line of a row as a line command must send it: the program's own environment (MSGPGMENV)
    // in UMRDATENV and the other way round, each cut or padded to the other's slice. The document's lines
    // stay as they are; a result without one of the columns sends the other one blank.
    QByteArray LineCommandRow(int row) const;
    std::vector<QByteArray> LineCommandLines(const std::vector<int>& rows) const override;

protected:
    const char* TraceMethod() const override { return "CNetCtrlGraphSrcCall::CreateNodesAndLinks"; }
    QStringList RequiredColumns() const override;
    void StartBuild() override { m_nodes.clear(); }
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;

private:
    NodeMap m_nodes;
};
