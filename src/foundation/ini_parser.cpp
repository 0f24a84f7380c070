#include "foundation/ini_parser.h"

#include "foundation/catalogue.h"
#include "foundation/files.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

#include <QStringList>

bool CIniParser::Load(bool found)
{
    m_root = std::make_unique<_OPT>();
    CStdioFileEx file;
    if (!file.Open(
            m_fileName, CStdioFileEx::modeRead | CStdioFileEx::typeText | (found ? CStdioFileEx::modeFound : 0u)))
        return false;
    QString line;
    QString section;
    std::map<QString, int> counters;
    for (int number = 1; file.ReadString(line); ++number)
        ReadLine(line, number, section, counters);
    if (!file.Error().isEmpty()) {
        m_root = std::make_unique<_OPT>();
        return false;
    }
    return true;
}

void CIniParser::ReadLine(QString line, int number, QString& section, std::map<QString, int>& counters)
{
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';'))
        return;
    if (line.size() >= 3 && line.startsWith(u'[') && line.endsWith(u']')) {
        section = line.mid(1, line.size() - 2).toLower();
        return;
    }
    qsizetype equals = line.indexOf(u'=');
    QStringList parts = equals > 0
        ? CQoTools::Split2List(line.left(equals).trimmed().toLower(), QStringLiteral("."), false)
        : QStringList();
    if (!section.isEmpty() && !parts.isEmpty())
        parts.prepend(section);
    if (parts.isEmpty() || parts.size() > MaxParts) {
        LogMessage(4001, {QString::number(number)});
        return;
    }
    QString name = parts.takeLast();
    if (name.size() >= 3 && name.endsWith(QLatin1String("[]"))) {
        parts.append(name.left(name.size() - 2));
        int& counter = counters[parts.join(u'.')];
        name = QString::number(counter++);
    }
    QString value = line.mid(equals + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    _OPT* option = m_root.get();
    for (const QString& part : parts) {
        auto& child = option->children[part];
        if (!child)
            child = std::make_unique<_OPT>();
        option = child.get();
    }
    option->values.emplace(name, CQoTools::ExpandEnvStrings(value));
}

const CIniParser::_OPT* CIniParser::GetOption(const QString& path, const _OPT* start) const
{
    const _OPT* option = start ? start : m_root.get();
    const QStringList names = CQoTools::Split2List(path.toLower(), QStringLiteral(" "), false);
    if (names.isEmpty() || !option)
        return nullptr;
    for (const QString& name : names) {
        auto it = option->children.find(name);
        if (it == option->children.end())
            return nullptr;
        option = it->second.get();
    }
    return option;
}

const QString* CIniParser::GetValue(const QString& path, const _OPT* start) const
{
    const _OPT* option = start ? start : m_root.get();
    QStringList names = CQoTools::Split2List(path.toLower(), QStringLiteral(" "), false);
    if (names.isEmpty() || !option)
        return nullptr;
    QString last = names.takeLast();
    for (const QString& name : names) {
        auto it = option->children.find(name);
        if (it == option->children.end())
            return nullptr;
        option = it->second.get();
    }
    auto it = option->values.find(last);
    return it == option->values.end() ? nullptr : &it->second;
}
