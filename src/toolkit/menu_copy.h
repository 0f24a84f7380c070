#pragma once
// Deep copies of popup menus, so that one view's menu can be shown inside another's without sharing actions
// that either side may delete.

class QMenu;

namespace CQoTools {
// Appends copies of the source's entries (text, state, id, submenus as new menus) to the target, after a
// separator when the target already has entries. The source is left unchanged.
bool CopyMenu(QMenu& target, const QMenu& source);
}  // namespace CQoTools
