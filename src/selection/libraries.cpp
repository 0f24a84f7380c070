#include "selection/libraries.h"

#include "foundation/base64_text.h"
#include "foundation/last_values.h"

namespace SelectionLibrary {

namespace {

template <class Store> void RemoveFrom(Store& store, const QString& displayName, const QString& name)
{
    auto display = store.find(displayName);
    if (display == store.end())
        return;
    display->second.erase(name);
    if (display->second.empty())
        store.erase(display);
}

template <class Map> QStringList KeysOf(const Map& map)
{
    QStringList names;
    for (const auto& [name, value] : map)
        names << name;
    return names;
}

}  // namespace

QStringList Names(Kind kind, const QString& displayName)
{
    SelectionStores& stores = SelStores();
    switch (kind) {
    case Kind::Filter: {
        auto found = stores.User().filters.find(displayName);
        return found == stores.User().filters.end() ? QStringList() : KeysOf(found->second);
    }
    case Kind::Sql: {
        auto found = stores.User().sqls.find(displayName);
        return found == stores.User().sqls.end() ? QStringList() : KeysOf(found->second);
    }
    case Kind::FreeSql:
        return KeysOf(stores.User().free_sql);
    }
    return {};
}

bool Exists(Kind kind, const QString& displayName, const QString& name)
{
    return Names(kind, displayName).contains(name);
}

QString SqlText(Kind kind, const QString& displayName, const QString& name)
{
    SelectionStores& stores = SelStores();
    if (kind == Kind::FreeSql) {
        auto found = stores.User().free_sql.find(name);
        return found == stores.User().free_sql.end() ? QString() : found->second;
    }
    auto display = stores.User().sqls.find(displayName);
    if (display == stores.User().sqls.end())
        return {};
    auto found = display->second.find(name);
    return found == display->second.end() ? QString() : found->second;
}

const FilterContent* Filter(const QString& displayName, const QString& name)
{
    auto display = SelStores().User().filters.find(displayName);
    if (display == SelStores().User().filters.end())
        return nullptr;
    auto found = display->second.find(name);
    return found == display->second.end() ? nullptr : &found->second;
}

void StoreFilter(const QString& displayName, const QString& name, const FilterContent& filter)
{
    SelStores().User().filters[displayName][name] = filter;
}

void StoreSql(Kind kind, const QString& displayName, const QString& name, const QString& text)
{
    if (kind == Kind::FreeSql)
        SelStores().User().free_sql[name] = text;
    else
        SelStores().User().sqls[displayName][name] = text;
}

void Remove(Kind kind, const QString& displayName, const QString& name)
{
    SelectionStores& stores = SelStores();
    switch (kind) {
    case Kind::Filter:
        RemoveFrom(stores.User().filters, displayName, name);
        break;
    case Kind::Sql:
        RemoveFrom(stores.User().sqls, displayName, name);
        break;
    case Kind::FreeSql:
        stores.User().free_sql.erase(name);
        break;
    }
}

bool ShortcutExists(const QString& name)
{
    for (const auto& [display, shortcuts] : SelStores().User().shortcuts)
        for (const auto& [shortcutName, shortcut] : shortcuts)
            if (shortcutName.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void AddShortcut(const QString& displayName, const QString& name, FilterContent filter)
{
    auto& store = SelStores().User().shortcuts;
    for (auto display = store.begin(); display != store.end(); ++display) {
        auto found = std::find_if(display->second.begin(), display->second.end(),
            [&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == display->second.end())
            continue;
        display->second.erase(found);
        if (display->second.empty())
            store.erase(display);
        break;
    }
    Shortcut& shortcut = store[displayName][name];
    shortcut.pos = 0;
    shortcut.filter = std::move(filter);
}

namespace {
std::map<int, QString>& LastSqls()
{
    static std::map<int, QString> sqls;
    return sqls;
}
}  // namespace

QString LastSql(int displayId)
{
    auto found = LastSqls().find(displayId);
    return found == LastSqls().end() ? QString() : found->second;
}

void SetLastSql(int displayId, const QString& sql) { LastSqls()[displayId] = sql; }

QString ReadRememberedSql()
{
    const QString encoded = CQoTools::ReadLastValue("sql", "value");
    return encoded.isEmpty() ? QString() : CBase64().DecodeString(encoded);
}

bool RememberSql(const QString& sql) { return CQoTools::WriteLastValue("sql", "value", CBase64().EncodeString(sql)); }

}  // namespace SelectionLibrary
