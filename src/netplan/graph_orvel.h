#pragma once
// Orvel's plan and forecast nets: a row is a dependency between a typed predecessor and a typed successor
// (NET, JVA, RES, VAL, TIM; empty counts as NET). One node per side, one map per type, one link per pair,
// "N" or "J" by the row's link kind. The forecast keys leave out client and environment, and its columns
// stand two places earlier.

#include "netplan/net_kind.h"

class CNetCtrlGraphOrvel : public CNetCtrlKind {
public:
    using CNetCtrlKind::CNetCtrlKind;

protected:
    const char* TraceMethod() const override { return "CNetCtrlGraphOrvel::CreateNodesAndLinks"; }
    QStringList RequiredColumns() const override;
    void StartBuild() override;
    bool NodeRow(int row, const CRecordData& record) override;
    bool LinkRow(int row, const CRecordData& record) override;
    void AdjustNodeRecord(int node, CRecordData& record) const override;
    QString DetailCaption(
        int position, const QString& type, const QString& caption, const QString& legendText) const override;

    // The columns that every key starts with.
    virtual QStringList KeyPrefix() const;
    // How many places the kind's columns stand before the plan's.
    virtual int PositionShift() const { return 0; }

    // The node of the key, made when the map lacks it (see FindOrMakeNode); the plan and the forecast share it.
    int CreateNode(const CRecordData& record, int row, const QString& type, const Key& key, NodeMap& nodes);

private:
    // The map of a type ("" counts as NET); none for another type.
    NodeMap* MapOf(const QString& type);
    Key SideKey(const CRecordData& record, bool pred) const;
    std::map<QString, NodeMap> m_nodes;
    std::set<int> m_predecessorNets;  // NET nodes made from a row in which they are the predecessor
};

class CNetCtrlGraphOrvelForecast : public CNetCtrlGraphOrvel {
public:
    using CNetCtrlGraphOrvel::CNetCtrlGraphOrvel;

protected:
    const char* TraceMethod() const override { return "CNetCtrlGraphOrvelForecast::CreateNodesAndLinks"; }
    QStringList KeyPrefix() const override { return {QStringLiteral("AVGSYS")}; }
    int PositionShift() const override { return 2; }
};
