#pragma once
// What the three netplan pages share: the labels of a universal netplan display, the list entries of node and
// link formats named by them, and the user's settings entry of a display.

#include "config/cfg.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace netopt {

using Net = CCfg::_DEF::_NETPLAN;

// The labels of a universal netplan display (its highest version); null for any other display.
const CCfg::_UNIVERSAL_NETPLAN* DisplayNames(const CCfg& cfg, const QString& graphId);

// The entries of a list of format ids: the ids themselves without names; with names their labels, ids
// without a label being left out.
QStringList ListEntries(const QStringList& ids, const std::map<QString, QString>* names);
// The id behind an entry: the first id whose label it is; without names the entry itself.
QString IdOfEntry(const QString& entry, const std::map<QString, QString>* names);

template <class R> QStringList IdsOf(const std::vector<R>& formats)
{
    QStringList ids;
    for (const R& format : formats)
        ids.push_back(format.id);
    return ids;
}
// The first format with the id; null when there is none.
template <class R> R* FindById(std::vector<R>& formats, const QString& id)
{
    for (R& format : formats)
        if (format.id == id)
            return &format;
    return nullptr;
}

// The user's settings of the display, an empty entry inserted when it has none.
CCfg::_USR::_NETPLAN& UserNetplan(CCfg& cfg, const QString& graphId);

// A trace line naming the page operation, then the user's settings file saved.
void TraceAndSave(CCfg& cfg, const QString& text, const char* function, int line);

}  // namespace netopt
