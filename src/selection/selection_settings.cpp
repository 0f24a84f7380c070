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

void UseConfiguration(CCfg& cfg)
{
    SelStores().SetUser(&cfg.m_usr);
    SelStores().save = [&cfg] { return cfg.SaveUserXml(); };
    SelectionSettings& settings = SelSettings();
    settings.freeSqlAllowed = cfg.m_ini.free_sql;
    settings.depLevelDisplays.clear();
    for (const auto& [graph, options] : cfg.m_def.graph_common_options)
        if (options.dep_level_search)
            settings.depLevelDisplays.insert(graph);
    settings.universalNetplans = cfg.m_ini.universal_netplans;
    settings.tableFont = cfg.TableFont();
}
