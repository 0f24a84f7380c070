#include "app/result_table_view.h"

#include "config/cfg.h"
#include "shell/ui/stat_dialog.h"

namespace {

// The saved layouts of the user settings.
class CfgLayoutStore : public TableLayoutStore {
public:
    explicit CfgLayoutStore(CCfg& cfg) : m_cfg(cfg) { }
    const TableLayout* Find(const QString& display) const override
    {
        auto found = m_cfg.m_usr.table_layouts.find(display);
        if (found == m_cfg.m_usr.table_layouts.end())
            return nullptr;
        TableLayout& layout = m_read[display];
        layout.frozen = found->second.frozen_columns;
        layout.columns.clear();
        for (const auto& column : found->second.columns)
            layout.columns.push_back({column.id, column.visible ? 1 : 0, column.sort, column.header, column.legend});
        return &layout;
    }
    void Put(const QString& display, const TableLayout& layout) override
    {
        CCfg::_USR::_TABLE_LAYOUT& stored = m_cfg.m_usr.table_layouts[display];
        stored.frozen_columns = layout.frozen;
        stored.columns.clear();
        for (const TableLayoutColumn& column : layout.columns)
            stored.columns.push_back({column.id, column.visible != 0, column.sort, column.header, column.legend});
    }
    bool Save() override { return m_cfg.SaveUserXml(); }

private:
    CCfg& m_cfg;
    mutable std::map<QString, TableLayout> m_read;
};

}  // namespace

TabViewServices ResultTableView::Services(ViewHost& host, CCfg* cfg, TableLayoutStore* layouts)
{
    TabViewServices services;
    services.layouts = layouts;
    services.openTable = [&host](std::shared_ptr<CQorinDocTab> document, const QString& title) {
        documents::DocumentPayload payload;
        payload.document = std::move(document);
        payload.title = title;
        return dynamic_cast<CQorinTabView*>(host.NewDocument(KindTable, std::move(payload)));
    };
    services.statistics = [](const CQorinDocTab& document, QWidget* parent) {
        CStat dialog(document, parent);
        dialog.exec();
    };
    if (cfg) {
        services.tableClass = [cfg](
                                  const QString& display, int version) { return cfg->GetTableClass(display, version); };
        services.hasDefinition = [cfg](const QString& display, int version) {
            return cfg->HasDefinition(display, version);
        };
    }
    return services;
}

std::unique_ptr<TableLayoutStore> ResultTableView::Store(CCfg* cfg)
{
    return cfg ? std::make_unique<CfgLayoutStore>(*cfg) : nullptr;
}

ResultTableView::ResultTableView(const documents::DocumentPayload& payload, ViewHost& host, CCfg* cfg)
    : SavedLayouts {Store(cfg)},
      CQorinTabView(payload.document, payload.title, host, Services(host, cfg, layouts.get()))
{
}

ResultTableView::~ResultTableView() = default;
