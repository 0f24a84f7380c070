// The net classes that a netplan definition can name, and the factory that makes a control of one.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/graph_bif.h"

namespace {

using Maker = std::unique_ptr<CNetCtrl> (*)(NetCtrlHost*, const ResultSource*, const char* name);

template <class Kind> std::unique_ptr<CNetCtrl> Make(NetCtrlHost* host, const ResultSource* source, const char*)
{
    return std::make_unique<Kind>(host, source);
}

// The twin of "CNetCtrlGraphCA7" is "CNetCtrlBifGraphCA7", of the plain control "CNetCtrlBif".
template <class Twin> std::unique_ptr<CNetCtrl> MakeBif(NetCtrlHost* host, const ResultSource* source, const char* name)
{
    const QByteArray kind(name);
    return std::make_unique<Twin>(host, source, "CNetCtrlBif" + kind.mid(static_cast<int>(qstrlen("CNetCtrl"))));
}

struct NetClass {
    const char* name;
    Maker make;
    Maker makeBif;  // the windowless twin
};

// Compared exactly; the empty name is the plain control.
const NetClass kClasses[] = {
    {"", Make<CNetCtrl>, MakeBif<CNetCtrlBif>},
    {"CNetCtrlGraphTwsVrex", Make<CNetCtrlGraphTwsVrex>, MakeBif<CNetCtrlBifGraphTwsVrex>},
    {"CNetCtrlGraphTwsKesp", Make<CNetCtrlGraphTwsKesp>, MakeBif<CNetCtrlBifGraphTwsKesp>},
    {"CNetCtrlGraphOpcJob", Make<CNetCtrlGraphOpcJob>, MakeBif<CNetCtrlBifGraphOpcJob>},
    {"CNetCtrlGraphCA7", Make<CNetCtrlGraphCA7>, MakeBif<CNetCtrlBifGraphCA7>},
    {"CNetCtrlGraphOrvel", Make<CNetCtrlGraphOrvel>, MakeBif<CNetCtrlBifGraphOrvel>},
    {"CNetCtrlGraphOrvelForecast", Make<CNetCtrlGraphOrvelForecast>, MakeBif<CNetCtrlBifGraphOrvelForecast>},
    {"CNetCtrlGraphOrvelDsn", Make<CNetCtrlGraphOrvelDsn>, MakeBif<CNetCtrlBifGraphOrvelDsn>},
    {"CNetCtrlGraphCASJob", Make<CNetCtrlGraphCASJob>, MakeBif<CNetCtrlBifGraphCASJob>},
    {"CNetCtrlGraphCASFcst", Make<CNetCtrlGraphCASFcst>, MakeBif<CNetCtrlBifGraphCASFcst>},
    {"CNetCtrlGraphZekeEvent", Make<CNetCtrlGraphZekeEvent>, MakeBif<CNetCtrlBifGraphZekeEvent>},
    {"CNetCtrlGraphZekePlan", Make<CNetCtrlGraphZekePlan>, MakeBif<CNetCtrlBifGraphZekePlan>},
    {"CNetCtrlGraphUlmix", Make<CNetCtrlGraphUlmix>, MakeBif<CNetCtrlBifGraphUlmix>},
    {"CNetCtrlGraphDataFlow", Make<CNetCtrlGraphDataFlow>, MakeBif<CNetCtrlBifGraphDataFlow>},
    {"CNetCtrlGraphJobFlow", Make<CNetCtrlGraphJobFlow>, MakeBif<CNetCtrlBifGraphJobFlow>},
    {"CNetCtrlGraphSrcCall", Make<CNetCtrlGraphSrcCall>, MakeBif<CNetCtrlBifGraphSrcCall>},
    {"CNetCtrlGraphExplCall", Make<CNetCtrlGraphExplCall>, MakeBif<CNetCtrlBifGraphExplCall>},
};

}  // namespace

std::unique_ptr<CNetCtrl> CNetCtrl::CreateInstance(
    NetCtrlHost* host, const ResultSource* source, const QString& className)
{
    for (const NetClass& entry : kClasses)
        if (className == QLatin1String(entry.name))
            return entry.make(host, source, entry.name);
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
            return entry.makeBif(host, snapshot, entry.name);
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
