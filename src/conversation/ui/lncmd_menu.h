#pragma once
// The popup menu of a result's line commands: ids 60000 + command number, texts with " - " grouped into
// submenus, "*" hidden, the name for an empty text; the display's web links on top, the last configured
// first, with ids from 62003 in configuration order.

#include "conversation/answers.h"

#include <QMenu>
#include <QVariant>

#include <functional>

struct WebLink {
    QString name;
    QVariant definition;  // the item data the caller reads back
};

constexpr int kLnCmdIdBase = 60000;
constexpr int kWebLinkIdBase = 62003;

// Null when the menu stays empty. The command id is each action's data; the caller owns the menu.
QMenu* CreateLnCmdMenu(const CTcpHPLnCmd& commands, const std::vector<WebLink>& webLinks, QWidget* parent = nullptr);
// The same entries appended to menu; chosen, when given, receives the id of the entry triggered.
void FillLnCmdMenu(QMenu& menu, const CTcpHPLnCmd& commands, const std::vector<WebLink>& webLinks,
    const std::function<void(int id)>& chosen = {});
