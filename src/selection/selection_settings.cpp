#include "selection/selection_settings.h"

SelectionStores& SelStores()
{
    static SelectionStores stores;
    return stores;
}

SelectionSettings& SelSettings()
{
    static SelectionSettings settings;
    return settings;
}

SelectionSession& SelSession()
{
    static SelectionSession session;
    return session;
}

QString DisplayNameOf(int displayId)
{
    const CTcpHPDsplNames* displays = SelSession().displays;
    if (!displays)
        return {};
    auto found = displays->m_mapDisplays.find(displayId);
    return found == displays->m_mapDisplays.end() ? QString() : found->second.name;
}

const UniversalNetplan* FindUniversalNetplan(const QString& displayName, int version)
{
    const auto& netplans = SelSettings().universalNetplans;
    auto display = netplans.find(displayName);
    if (display == netplans.end())
        return nullptr;
    auto entry = display->second.find(version);
    return entry == display->second.end() ? nullptr : &entry->second;
}

bool ServerAllowsFreeSql()
{
    const CTcpHPSayVersion* version = SelSession().version;
    return version && version->IsFreeSqlEnabled();
}
