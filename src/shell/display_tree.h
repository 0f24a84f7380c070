#pragma once
// The workspace tree's shape, from the server's display list alone: each shown display's text is split at
// " - "; all parts but the last are folders, met in display-number order, and the last names the leaf.
// Nothing recurses on the depth of the texts.

#include "conversation/answers.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace workspace {

using Display = CTcpHPDsplNames::_DSPL;

// The parts of a display text: cut at every whole " - ", a separator at the very start is no cut and one at
// the end adds no empty part; an empty text gives no part.
QStringList SplitDisplayText(const QString& text);

struct TreeNode {
    QString text;
    int parent = -1;  // index of the parent folder; -1 at the root
    bool folder = false;
    Display display;  // leaves only
};
// Nodes in the order they are inserted: a folder stands before its children, where its first display stands.
// A display whose text gives no part becomes a root leaf named by the display's name. convert turns the
// received text into the shown one (the active code page).
std::vector<TreeNode> BuildDisplayTree(const std::vector<Display>& shown, QString (*convert)(const QString&) = nullptr);

// The shown displays of the answer in display-number order.
std::vector<Display> ShownDisplays(const CTcpHPDsplNames& names);

// Application images by display kind (the icon strip of the workspace).
int TreeLeafImage(int kind);
int ListImage(int kind);
constexpr int FolderImage = 3;

}  // namespace workspace
