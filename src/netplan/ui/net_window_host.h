#pragma once
// What a net control needs of a window that owns it: the wait while it builds, the level and search dialogs
// of its commands and its menus as Qt menus. A net view derives from it and adds what only it knows (the
// configuration, the result pane, the dependency request, the details dialog).

#include "netplan/net_owner.h"

class CNetCtrl;
class QMenu;
class QWidget;

class CNetWindowHost : public NetCtrlHost {
public:
    explicit CNetWindowHost(QWidget* window) : m_window(window) { }

    bool HasWindow() const override { return true; }
    void Pump() override;
    bool AskSearchLevels(bool pred, bool succ, int& predLevel, int& succLevel) override;
    bool AskRequestLevels(int& predLevel, int& succLevel) override;
    bool AskSearchValues(const QString& title, const std::vector<NetSearchColumn>& columns,
        std::vector<std::pair<QString, QString>>& values) override;

    // The analysis menu of a built net; its actions run the commands on the control.
    static void FillAnalysisMenu(QMenu& menu, CNetCtrl& control);
    // The node commands after the line commands of `menu` (if any), acting on the clicked node.
    static void FillNodeMenu(QMenu& menu, CNetCtrl& control, int node);
    // The cluster popup of a right click on a cluster (`clusterNode`: its cluster node) or the background (-1).
    static void FillClusterMenu(QMenu& menu, CNetCtrl& control, int cluster, bool clusterNode);

private:
    QWidget* m_window;
};
