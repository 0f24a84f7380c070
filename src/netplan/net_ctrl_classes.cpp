// The net classes that a netplan definition can name, and the factory that makes a control of one.

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "netplan/graph_opc_job.h"

namespace {

using Maker = std::unique_ptr<CNetCtrl> (*)(NetCtrlHost*, const ResultSource*);

template <class Kind> std::unique_ptr<CNetCtrl> Make(NetCtrlHost* host, const ResultSource* source)
{
    return std::make_unique<Kind>(host, source);
}

struct NetClass {
    const char* name;
    Maker make;
};

// Compared exactly; the empty name is the plain control.
const NetClass kClasses[] = {
    {"", Make<CNetCtrl>},
    {"CNetCtrlGraphOpcJob", Make<CNetCtrlGraphOpcJob>},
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
    // A script's net is the same control over the script's snapshot, with a host that has no window.
    for (const NetClass& entry : kClasses)
        if (className == QLatin1String(entry.name))
            return entry.make(host, snapshot);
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
