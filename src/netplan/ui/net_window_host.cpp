#include "netplan/ui/net_window_host.h"

#include "netplan/net_ctrl.h"
#include "netplan/ui/net_dialogs.h"

#include <QCoreApplication>
#include <QMenu>

void CNetWindowHost::Pump()
{
    // Paint, but take no input while a net is built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CNetWindowHost::AskSearchLevels(bool pred, bool succ, int& predLevel, int& succLevel)
{
    CNetSearchLevel dialog(pred, succ, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    predLevel = dialog.PredLevel();
    succLevel = dialog.SuccLevel();
    return true;
}

bool CNetWindowHost::AskRequestLevels(int& predLevel, int& succLevel)
{
    CPredSuccNetplan dialog(m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    predLevel = dialog.PredLevel();
    succLevel = dialog.SuccLevel();
    return true;
}

bool CNetWindowHost::AskSearchValues(
    const QString& title, const std::vector<NetSearchColumn>& columns, std::vector<std::pair<QString, QString>>& values)
{
    CNetSearch dialog(title, columns, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.Values();
    return true;
}

namespace {

// Entries as actions of `menu` (0 a separator), each running `run` with its command.
template <class Run>
void AddEntries(QMenu& menu, const std::vector<CNetCtrl::MenuEntry>& entries, CNetCtrl& control, Run run)
{
    for (const CNetCtrl::MenuEntry& entry : entries) {
        if (!entry.command) {
            menu.addSeparator();
            continue;
        }
        const int command = entry.command;
        QObject::connect(menu.addAction(entry.text), &QAction::triggered, &control, [run, command] { run(command); });
    }
}

}  // namespace

void CNetWindowHost::FillAnalysisMenu(QMenu& menu, CNetCtrl& control)
{
    AddEntries(
        menu, control.ShowAnalysisMenu(), control, [&control](int command) { control.OnAnalysisCommand(command); });
}

void CNetWindowHost::FillClusterMenu(QMenu& menu, CNetCtrl& control, int cluster, bool clusterNode)
{
    AddEntries(menu, control.ClusterMenu(cluster, clusterNode), control,
        [&control, cluster](int command) { control.OnClusterCommand(command, cluster); });
}

void CNetWindowHost::FillNodeMenu(QMenu& menu, CNetCtrl& control, int node)
{
    if (!menu.isEmpty())
        menu.addSeparator();
    QMenu* find = nullptr;
    QMenu* route = nullptr;
    for (const CNetCtrl::MenuEntry& entry : control.NodeMenu()) {
        QMenu* into = &menu;
        if (entry.command == CNetCtrl::kFindPredecessors || entry.command == CNetCtrl::kFindSuccessors ||
            entry.command == CNetCtrl::kFindPredAndSucc || entry.command == CNetCtrl::kRouteStart ||
            entry.command == CNetCtrl::kRouteEnd) {
            if (!find)
                find = menu.addMenu(QStringLiteral("Find"));
            into = find;
            if (entry.command == CNetCtrl::kRouteStart || entry.command == CNetCtrl::kRouteEnd) {
                if (!route)
                    route = find->addMenu(QStringLiteral("Route"));
                into = route;
            }
        }
        const int command = entry.command;
        QObject::connect(into->addAction(entry.text), &QAction::triggered, &control,
            [&control, command, node] { control.OnNodeCommand(command, node); });
    }
}
