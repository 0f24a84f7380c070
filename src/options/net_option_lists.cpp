#include "options/net_option_lists.h"

#include "foundation/log.h"

namespace netopt {

const CCfg::_UNIVERSAL_NETPLAN* DisplayNames(const CCfg& cfg, const QString& graphId)
{
    const auto display = cfg.m_ini.universal_netplans.find(graphId);
    if (display == cfg.m_ini.universal_netplans.end() || display->second.empty())
        return nullptr;
    return &display->second.rbegin()->second;
}

QStringList ListEntries(const QStringList& ids, const std::map<QString, QString>* names)
{
    if (!names)
        return ids;
    QStringList entries;
    for (const QString& id : ids)
        if (const auto name = names->find(id); name != names->end())
            entries.push_back(name->second);
    return entries;
}

QString IdOfEntry(const QString& entry, const std::map<QString, QString>* names)
{
    if (!names)
        return entry;
    for (const auto& [id, name] : *names)
        if (name == entry)
            return id;
    return {};
}

CCfg::_USR::_NETPLAN& UserNetplan(CCfg& cfg, const QString& graphId) { return cfg.m_usr.netplans[graphId]; }

void TraceAndSave(CCfg& cfg, const QString& text, const char* function, int line)
{
    CLog::Process().Trace(text, __FILE__, function, line);
    cfg.SaveUserXml();
}

}  // namespace netopt
