#include "batch/path_values.h"

#include "foundation/files.h"

namespace script_paths {

namespace {

QString SubstituteLevel(const QString& level, const Lookup& lookup, const Encode& encode, bool last)
{
    bool replaced = false;
    QString result = CQoTools::ReplacePercentNames(level, [&](const QString& name) -> std::optional<QString> {
        const QString* value = lookup(name);
        if (!value)
            return std::nullopt;
        replaced = true;
        const QString clean = CleanValue(*value);
        return encode ? encode(clean, last) : clean;
    });
    // Values must not make a level that leaves or repeats its folder.
    if (replaced && (result == QLatin1String(".") || result == QLatin1String("..")))
        result.fill(QLatin1Char('_'));
    return result;
}

}  // namespace

bool LastColumnName(const QString& text, QString& name)
{
    const qsizetype close = text.lastIndexOf(QLatin1Char('%'));
    const qsizetype open = close > 0 ? text.lastIndexOf(QLatin1Char('%'), close - 1) : -1;
    if (open < 0)
        return false;
    name = text.mid(open + 1, close - open - 1);
    return true;
}

std::set<QString> ColumnNames(const QString& text)
{
    std::set<QString> names;
    QString rest = text, name;
    while (LastColumnName(rest, name)) {
        rest.remove(QLatin1Char('%') + name + QLatin1Char('%'));
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

QString CleanValue(const QString& value)
{
    QString clean = value;
    for (QChar& c : clean)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return clean;
}

QString Substitute(const QString& path, const Lookup& lookup, const Encode& encode)
{
    QString result, level;
    for (QChar c : path) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            result += SubstituteLevel(level, lookup, encode, false) + c;
            level.clear();
        } else {
            level += c;
        }
    }
    return result + SubstituteLevel(level, lookup, encode, true);
}

QString Substitute(const QString& path, const std::map<QString, QString>& values)
{
    return Substitute(path, [&](const QString& name) -> const QString* {
        auto found = values.find(name);
        return found == values.end() ? nullptr : &found->second;
    });
}

}  // namespace script_paths
