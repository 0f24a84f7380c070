#include "conversation/ui/lncmd_menu.h"

QMenu* CreateLnCmdMenu(const CTcpHPLnCmd& commands, const std::vector<WebLink>& webLinks, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    FillLnCmdMenu(*menu, commands, webLinks);
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void FillLnCmdMenu(QMenu& target, const CTcpHPLnCmd& commands, const std::vector<WebLink>& webLinks,
    const std::function<void(int id)>& chosen)
{
    QMenu* menu = &target;
    auto report = [&chosen](QAction* action, int id) {
        if (chosen)
            QObject::connect(action, &QAction::triggered, action, [chosen, id] { chosen(id); });
    };
    for (const auto& [number, command] : commands.m_mapCommands) {
        if (command.text == "*")
            continue;
        QString text = command.text.isEmpty() ? command.name : command.text;
        QStringList path = text.split(" - ", Qt::SkipEmptyParts);
        QMenu* into = menu;
        for (qsizetype at = 0; at + 1 < path.size(); ++at) {
            QMenu* found = nullptr;
            for (QAction* action : into->actions())
                if (action->menu() && action->text() == path[at])
                    found = action->menu();
            into = found ? found : into->addMenu(path[at]);
        }
        QAction* action = into->addAction(path.isEmpty() ? text : path.back());
        action->setData(kLnCmdIdBase + number);
        report(action, kLnCmdIdBase + number);
    }
    if (!webLinks.empty()) {
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
        QAction* separator = first ? menu->insertSeparator(first) : nullptr;
        QAction* above = separator;
        // Inserting each above the previous puts the last configured first.
        for (size_t at = 0; at < webLinks.size(); ++at) {
            auto* action = new QAction(webLinks[at].name, menu);
            action->setData(static_cast<int>(kWebLinkIdBase + at));
            action->setProperty("definition", webLinks[at].definition);
            report(action, static_cast<int>(kWebLinkIdBase + at));
            menu->insertAction(above, action);
            above = action;
        }
    }
}
