#include "config/settings_merge.h"

#include "config/bar_overrides.h"
#include "config/chart_settings.h"
#include "config/settings_file.h"
#include "config/user_attributes.h"
#include "foundation/xml.h"

#include <set>
#include <utility>

namespace cfg {

namespace {

using USR = CCfgTypes::_USR;

QString TextOf(const CXmlSection& section)
{
    CXmlElements elements;
    elements.push_back(section.Clone());
    CXmlDoc doc;
    doc.SetElements(std::move(elements));
    return doc.ToText();
}

// Records without a comparison of their own are the same when the file would hold the same for them.
template <class R> bool SameChart(const R& a, const R& b)
{
    CXmlSection left(QStringLiteral("chart")), right(QStringLiteral("chart"));
    WriteChartPages(left, a);
    WriteChartPages(right, b);
    return TextOf(left) == TextOf(right);
}

template <class V, class Write> bool SameStored(const V& a, const V& b, Write write)
{
    CXmlSection left(QStringLiteral("entry")), right(QStringLiteral("entry"));
    write(left, std::map<QString, V> {{QString(), a}});
    write(right, std::map<QString, V> {{QString(), b}});
    return TextOf(left) == TextOf(right);
}

const auto kEqual = [](const auto& a, const auto& b) { return a == b; };

// Per key of the map: where `theirs` differs from `base` and `mine` does not, `mine` takes `theirs`.
// Returns the keys taken.
template <class M, class Same>
std::vector<typename M::key_type> AdoptEntries(const M& base, const M& theirs, M& mine, const Same& same)
{
    std::vector<typename M::key_type> taken;
    auto visit = [&](const typename M::key_type& key) {
        const auto b = base.find(key);
        const auto t = theirs.find(key);
        const bool inBase = b != base.end(), inTheirs = t != theirs.end();
        if (inBase == inTheirs && (!inBase || same(b->second, t->second)))
            return;
        const auto m = mine.find(key);
        const bool inMine = m != mine.end();
        if (inBase ? !(inMine && same(b->second, m->second)) : inMine)
            return;  // this client's own change
        if (!inTheirs)
            mine.erase(m);
        else if (inMine)
            m->second = t->second;
        else
            mine.emplace(key, t->second);
        taken.push_back(key);
    };
    for (const auto& entry : base)
        visit(entry.first);
    for (const auto& entry : theirs)
        if (!base.count(entry.first))
            visit(entry.first);
    return taken;
}

template <class M> const M& EntryOr(const std::map<QString, M>& map, const QString& key, const M& none)
{
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

// display -> name -> entry; a display left without entries goes.
template <class V>
void AdoptByDisplay(const std::map<QString, std::map<QString, V>>& base,
    const std::map<QString, std::map<QString, V>>& theirs, std::map<QString, std::map<QString, V>>& mine)
{
    static const std::map<QString, V> none;
    std::set<QString> displays;
    for (const auto* map : {&base, &theirs})
        for (const auto& entry : *map)
            displays.insert(entry.first);
    for (const QString& display : displays) {
        auto [entries, added] = mine.try_emplace(display);
        const bool taken =
            !AdoptEntries(EntryOr(base, display, none), EntryOr(theirs, display, none), entries->second, kEqual)
                 .empty();
        if ((added || taken) && entries->second.empty())
            mine.erase(entries);
    }
}

template <class R> void AdoptCharts(const ChartMap<R>& base, const ChartMap<R>& theirs, ChartMap<R>& mine)
{
    static const ChartDisplay<R> none;
    std::set<QString> displays;
    for (const auto* map : {&base, &theirs})
        for (const auto& entry : *map)
            displays.insert(entry.first);
    for (const QString& display : displays) {
        const ChartDisplay<R>& b = EntryOr(base, display, none);
        const ChartDisplay<R>& t = EntryOr(theirs, display, none);
        auto [m, added] = mine.try_emplace(display);
        if ((added || m->second.name == b.name) && !t.name.isEmpty())
            m->second.name = t.name;
        const bool taken = !AdoptEntries(b.charts, t.charts, m->second.charts, SameChart<R>).empty();
        if ((added || taken) && m->second.charts.empty())
            mine.erase(m);
    }
}

template <class R> void AdoptAttrs(const R& base, const R& theirs, R& mine, std::span<const Attr<R>> table)
{
    for (const Attr<R>& row : table)
        if (EqualField(row.field(base), row.field(std::as_const(mine))) &&
            !EqualField(row.field(base), row.field(theirs)))
            CopyField(row.field(mine), row.field(theirs));
}

template <class V> void AdoptValue(const V& base, const V& theirs, V& mine)
{
    if (mine == base)
        mine = theirs;
}

// Both changed the list: theirs, less what this client took out, and what it added, at the end.
void AdoptFavourites(const QStringList& base, const QStringList& theirs, QStringList& mine)
{
    if (mine == base || theirs == base) {
        AdoptValue(base, theirs, mine);
        return;
    }
    QStringList merged;
    for (const QString& name : theirs)
        if (mine.contains(name) || !base.contains(name))
            merged << name;
    for (const QString& name : mine)
        if (!base.contains(name) && !merged.contains(name))
            merged << name;
    mine = merged;
}

void AdoptSecretNames(const std::set<QString>& base, const std::set<QString>& theirs, std::set<QString>& mine)
{
    std::set<QString> names = base;
    names.insert(theirs.begin(), theirs.end());
    for (const QString& name : names) {
        const bool inBase = base.count(name) > 0, inTheirs = theirs.count(name) > 0;
        if (inBase != inTheirs && (mine.count(name) > 0) == inBase) {
            if (inTheirs)
                mine.insert(name);
            else
                mine.erase(name);
        }
    }
}

}  // namespace

void AdoptOthersChanges(const USR& base, const USR& theirs, USR& mine)
{
    AdoptAttrs(base.global, theirs.global, mine.global, GlobalSettings());
    AdoptByDisplay(base.global.syntax_highlighter, theirs.global.syntax_highlighter, mine.global.syntax_highlighter);
    AdoptAttrs(base.net_general, theirs.net_general, mine.net_general, USR::_NET_GENERAL::Attributes());
    AdoptValue(base.tab_font, theirs.tab_font, mine.tab_font);
    AdoptFavourites(base.favourites, theirs.favourites, mine.favourites);
    AdoptByDisplay(base.shortcuts, theirs.shortcuts, mine.shortcuts);
    AdoptByDisplay(base.filters, theirs.filters, mine.filters);
    AdoptByDisplay(base.sqls, theirs.sqls, mine.sqls);
    AdoptEntries(base.free_sql, theirs.free_sql, mine.free_sql, kEqual);
    AdoptEntries(base.table_layouts, theirs.table_layouts, mine.table_layouts, kEqual);
    // A set's passwords that could not be read go with the set.
    static const std::map<QString, QString> none;
    for (const QString& set : AdoptEntries(base.var_sets, theirs.var_sets, mine.var_sets, kEqual)) {
        const std::map<QString, QString>& unread = EntryOr(theirs.unread_secrets, set, none);
        if (unread.empty())
            mine.unread_secrets.erase(set);
        else
            mine.unread_secrets[set] = unread;
    }
    AdoptSecretNames(base.secret_vars, theirs.secret_vars, mine.secret_vars);
    AdoptEntries(base.netplans, theirs.netplans, mine.netplans,
        [](const USR::_NETPLAN& a, const USR::_NETPLAN& b) { return SameStored(a, b, WriteNetplans); });
    AdoptEntries(base.barcharts, theirs.barcharts, mine.barcharts,
        [](const USR::_BARCHART& a, const USR::_BARCHART& b) { return SameStored(a, b, WriteBarOverrides); });
    AdoptCharts(base.charts.line, theirs.charts.line, mine.charts.line);
    AdoptCharts(base.charts.pie, theirs.charts.pie, mine.charts.pie);
    AdoptCharts(base.charts.vbar, theirs.charts.vbar, mine.charts.vbar);
    AdoptCharts(base.charts.hbar, theirs.charts.hbar, mine.charts.hbar);
    // Sections of later versions are only ever the file's.
    mine.kept_sections = theirs.kept_sections;
}

}  // namespace cfg
