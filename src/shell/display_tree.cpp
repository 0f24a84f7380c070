#include "shell/display_tree.h"

#include <map>

namespace workspace {

QStringList SplitDisplayText(const QString& text)
{
    static const QString separator = QStringLiteral(" - ");
    QStringList parts;
    if (text.isEmpty())
        return parts;
    qsizetype start = 0;
    qsizetype at = text.indexOf(separator, 1);
    while (at >= 0) {
        parts << text.mid(start, at - start);
        start = at + separator.size();
        at = text.indexOf(separator, start + 1);  // a part never begins with the separator
    }
    if (start < text.size())
        parts << text.mid(start);
    return parts;
}

std::vector<TreeNode> BuildDisplayTree(const std::vector<Display>& shown, QString (*convert)(const QString&))
{
    std::vector<TreeNode> nodes;
    std::map<QString, int> folders;  // path of parts joined by " - " -> node
    for (const Display& display : shown) {
        const QString text = convert ? convert(display.text) : display.text;
        QStringList parts = SplitDisplayText(text);
        if (parts.isEmpty())
            parts << (display.name.isEmpty() ? QString::number(display.id) : display.name);
        int parent = -1;
        QString path;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path = i == 0 ? parts[i] : path + " - " + parts[i];
            auto [it, made] = folders.try_emplace(path, int(nodes.size()));
            if (made)
                nodes.push_back({parts[i], parent, true, {}});
            parent = it->second;
        }
        nodes.push_back({parts.back(), parent, false, display});
    }
    return nodes;
}

std::vector<Display> ShownDisplays(const CTcpHPDsplNames& names)
{
    std::vector<Display> shown;
    for (const auto& [id, display] : names.m_mapDisplays)
        if (display.shown)
            shown.push_back(display);
    return shown;
}

int TreeLeafImage(int kind)
{
    switch (kind) {
    case 2:
        return 1;
    case 3:
    case 4:
        return 14;
    case 5:
        return 2;
    default:
        return 0;
    }
}

int ListImage(int kind)
{
    switch (kind) {
    case 2:
    case 3:
    case 4:
        return 1;
    case 5:
        return 2;
    default:
        return 0;
    }
}

}  // namespace workspace
