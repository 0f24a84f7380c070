#pragma once
// The windowless twins of the graph kinds, which scripts use to write a net's image: the kind's own build
// over the script's snapshot, without progress texts or legends. One template keeps the names scripts and
// the factory know.

#include "netplan/graph_ca7.h"
#include "netplan/graph_call.h"
#include "netplan/graph_cas.h"
#include "netplan/graph_flow.h"
#include "netplan/graph_opc_job.h"
#include "netplan/graph_orvel.h"
#include "netplan/graph_orvel_dsn.h"
#include "netplan/graph_tws.h"
#include "netplan/graph_ulmix.h"
#include "netplan/graph_zeke.h"

#include "foundation/log.h"

template <class Kind> class CNetCtrlBifKind : public Kind {
public:
    // `name` is the twin's class name, which its trace lines give.
    CNetCtrlBifKind(NetCtrlHost* host, const ResultSource* snapshot, QByteArray name)
        : Kind(host, snapshot), m_name(std::move(name) + "::InitAll")
    {
    }
    void SetProgressText(const QString&, int, int) override { }
    void BuildNodeLegend() override { }
    void BuildLinkLegend() override { }

protected:
    void TraceInitStep(const char*) override
    {
        CLog::Process().Trace(QString(), "NetCtrlBif", m_name.constData(), __LINE__);
    }

private:
    QByteArray m_name;
};

using CNetCtrlBif = CNetCtrlBifKind<CNetCtrl>;
using CNetCtrlBifGraphTwsVrex = CNetCtrlBifKind<CNetCtrlGraphTwsVrex>;
using CNetCtrlBifGraphTwsKesp = CNetCtrlBifKind<CNetCtrlGraphTwsKesp>;
using CNetCtrlBifGraphOpcJob = CNetCtrlBifKind<CNetCtrlGraphOpcJob>;
using CNetCtrlBifGraphCA7 = CNetCtrlBifKind<CNetCtrlGraphCA7>;
using CNetCtrlBifGraphOrvel = CNetCtrlBifKind<CNetCtrlGraphOrvel>;
using CNetCtrlBifGraphOrvelForecast = CNetCtrlBifKind<CNetCtrlGraphOrvelForecast>;
using CNetCtrlBifGraphOrvelDsn = CNetCtrlBifKind<CNetCtrlGraphOrvelDsn>;
using CNetCtrlBifGraphCASJob = CNetCtrlBifKind<CNetCtrlGraphCASJob>;
using CNetCtrlBifGraphCASFcst = CNetCtrlBifKind<CNetCtrlGraphCASFcst>;
using CNetCtrlBifGraphZekeEvent = CNetCtrlBifKind<CNetCtrlGraphZekeEvent>;
using CNetCtrlBifGraphZekePlan = CNetCtrlBifKind<CNetCtrlGraphZekePlan>;
using CNetCtrlBifGraphUlmix = CNetCtrlBifKind<CNetCtrlGraphUlmix>;
using CNetCtrlBifGraphDataFlow = CNetCtrlBifKind<CNetCtrlGraphDataFlow>;
using CNetCtrlBifGraphJobFlow = CNetCtrlBifKind<CNetCtrlGraphJobFlow>;
using CNetCtrlBifGraphSrcCall = CNetCtrlBifKind<CNetCtrlGraphSrcCall>;
using CNetCtrlBifGraphExplCall = CNetCtrlBifKind<CNetCtrlGraphExplCall>;
