// The net classes that a netplan definition can name, and the factory that makes a control of one.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/graph_bif.h"

namespace {

using Maker = std::unique_ptr<CNetCtrl> (*)(NetCtrlHost*, const ResultSource*);

template <class Kind> std::unique_ptr<CNetCtrl> Make(NetCtrlHost* host, const ResultSource* source)
{
    return std::make_unique<Kind>(host, source);
}

struct NetClass {
    const char* name;
    Maker make;
    Maker makeBif;  // the windowless twin
};

// Compared exactly; the empty name is the plain control.
const NetClass kClasses[] = {
    {"", Make<CNetCtrl>, Make<CNetCtrlBif>},
    {"CNetCtrlGraphTwsVrex", Make<CNetCtrlGraphTwsVrex>, Make<CNetCtrlBifGraphTwsVrex>},
    {"CNetCtrlGraphTwsKesp", Make<CNetCtrlGraphTwsKesp>, Make<CNetCtrlBifGraphTwsKesp>},
    {"CNetCtrlGraphOpcJob", Make<CNetCtrlGraphOpcJob>, Make<CNetCtrlBifGraphOpcJob>},
    {"CNetCtrlGraphCA7", Make<CNetCtrlGraphCA7>, Make<CNetCtrlBifGraphCA7>},
    {"CNetCtrlGraphOrvel", Make<CNetCtrlGraphOrvel>, Make<CNetCtrlBifGraphOrvel>},
    {"CNetCtrlGraphOrvelForecast", Make<CNetCtrlGraphOrvelForecast>, Make<CNetCtrlBifGraphOrvelForecast>},
    {"CNetCtrlGraphOrvelDsn", Make<CNetCtrlGraphOrvelDsn>, Make<CNetCtrlBifGraphOrvelDsn>},
    {"CNetCtrlGraphCASJob", Make<CNetCtrlGraphCASJob>, Make<CNetCtrlBifGraphCASJob>},
    {"CNetCtrlGraphCASFcst", Make<CNetCtrlGraphCASFcst>, Make<CNetCtrlBifGraphCASFcst>},
    {"CNetCtrlGraphZekeEvent", Make<CNetCtrlGraphZekeEvent>, Make<CNetCtrlBifGraphZekeEvent>},
    {"CNetCtrlGraphZekePlan", Make<CNetCtrlGraphZekePlan>, Make<CNetCtrlBifGraphZekePlan>},
    {"CNetCtrlGraphUlmix", Make<CNetCtrlGraphUlmix>, Make<CNetCtrlBifGraphUlmix>},
    {"CNetCtrlGraphDataFlow", Make<CNetCtrlGraphDataFlow>, Make<CNetCtrlBifGraphDataFlow>},
    {"CNetCtrlGraphJobFlow", Make<CNetCtrlGraphJobFlow>, Make<CNetCtrlBifGraphJobFlow>},
    {"CNetCtrlGraphSrcCall", Make<CNetCtrlGraphSrcCall>, Make<CNetCtrlBifGraphSrcCall>},
    {"CNetCtrlGraphExplCall", Make<CNetCtrlGraphExplCall>, Make<CNetCtrlBifGraphExplCall>},
};

}  // namespace

std::unique_ptr<CNetCtrl> CNetCtrl::CreateInstance(
    NetCtrlHost* host, const ResultSource* source, const QString& className)
{
    for (const NetClass& entry : kClasses)
        if (className == QLatin1String(entry.name))
            return entry.make(host, source);
    CQoTools::MessageBoxError(kUnknownClass + QStringLiteral(": ") + className);
    CLog::Process().Trace(
        QStringLiteral("failed to create the netctrl"), "NetCtrl", "CNetCtrl::CreateInstance", __LINE__);
    return nullptr;
}

std::unique_ptr<CNetCtrl> CNetCtrl::CreateBifInstance(
    NetCtrlHost* host, const ResultSource* snapshot, const QString& className)
{
    // A script's net is the kind's windowless twin over the script's snapshot, with a host that has no window.
    for (const NetClass& entry : kClasses)
        if (className == QLatin1String(entry.name))
            return entry.makeBif(host, snapshot);
    CQoTools::MessageBoxError(kUnknownClass + QStringLiteral(": ") + className);
    CLog::Process().Trace(
        QStringLiteral("failed to create the bif-netctrl"), "NetCtrl", "CNetCtrl::CreateBifInstance", __LINE__);
    return nullptr;
}

QStringList CNetCtrl::KnownClasses()
{
    QStringList names;
    for (const NetClass& entry : kClasses)
        names << QLatin1String(entry.name);
    return names;
}
