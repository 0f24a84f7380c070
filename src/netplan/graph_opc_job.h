#pragma once
// The IWS z/OS job nets (GRAPHOPC, GRAPHOPCCP): operations and their dependencies, built by the generic
// builder; only the details of a node are their own.

#include "netplan/net_ctrl.h"

class CNetCtrlGraphOpcJob : public CNetCtrl {
    Q_OBJECT
public:
    using CNetCtrl::CNetCtrl;

protected:
    // A deleted predecessor ("D:" and its name) shows the name alone.
    void PrepareDetailRecord(int node, CRecordData& record) const override;
};
