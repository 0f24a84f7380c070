#include "config/code_page_file.h"

#include "config/startup_messages.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

// The value of an option line, or nothing when the line is not that option with a value.
std::optional<QString> OptionValue(const QString& line, QLatin1String option)
{
    if (line.size() <= option.size() || !line.startsWith(option, Qt::CaseInsensitive))
        return std::nullopt;
    return line.mid(option.size());
}

// A code with an x anywhere is hexadecimal (with or without 0x), else decimal; leading digits count, as the C
// conversions read them. Nothing when no digit is read.
std::optional<long long> ReadCode(const QString& text)
{
    const bool hex = text.contains(QLatin1Char('x'), Qt::CaseInsensitive);
    QByteArray bytes = text.toLatin1();
    const char* start = bytes.constData();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, hex ? 16 : 10);
    if (end == start || errno == ERANGE)
        return std::nullopt;
    return value;
}

struct Pending {
    QString source;
    QString name;
    std::vector<std::pair<int, int>> mapping;
};

}  // namespace

bool ParseCodePageLines(
    const QStringList& lines, const CodePageNames& names, StartupMessages& messages, CustomCodePages& table)
{
    CustomCodePages read;
    Pending pending;
    auto fail = [&messages](int number, const QStringList& arguments = {}) {
        messages.Add(number, arguments);
        return false;
    };
    auto commit = [&read, &pending] {
        if (!pending.mapping.empty())
            read[pending.name] = CustomCodePage {pending.source, pending.mapping};
    };
    auto isName = [&](const QString& name) {
        return names.libraryTables.contains(name) || names.known.count(name) > 0 || read.count(name) > 0;
    };

    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (const auto source = OptionValue(line, QLatin1String("source_codepage="))) {
            commit();
            pending = Pending {*source, {}, {}};
            if (!names.libraryTables.contains(pending.source))
                return fail(6012, {pending.source});
        } else if (const auto name = OptionValue(line, QLatin1String("new_codepage="))) {
            if (pending.source.isEmpty() || !pending.mapping.empty() || !pending.name.isEmpty())
                return fail(6014, {line});
            if (isName(*name))
                return fail(6013, {*name});
            pending.name = *name;
        } else if (const auto map = OptionValue(line, QLatin1String("map="))) {
            if (pending.source.isEmpty() || pending.name.isEmpty())
                return fail(6017);
            // Cut at every one of the separators: "65, 66" is three parts.
            const QStringList parts = CQoTools::Split2List(*map, QStringLiteral(";,- /.:"), false);
            if (parts.size() != 2)
                return fail(6015);
            const auto from = ReadCode(parts[0]);
            const auto to = ReadCode(parts[1]);
            if (!from || !to || *from < 0 || *to < 0 || *from > INT_MAX || *to > INT_MAX)
                return fail(6018);
            const bool seen = std::any_of(pending.mapping.begin(), pending.mapping.end(),
                [&](const std::pair<int, int>& pair) { return pair.first == int(*from); });
            if (!seen)
                pending.mapping.emplace_back(int(*from), int(*to));
        } else {
            return fail(6016);
        }
    }
    commit();
    table = std::move(read);
    return true;
}

bool ReadCodePageFile(
    const QStringList& candidates, const CodePageNames& names, StartupMessages& messages, CustomCodePages& table)
{
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        // One that does not open (a pipe or a device in its place, say) is passed over, but said.
        CStdioFileEx file;
        if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText | CStdioFileEx::modeFound)) {
            messages.AddText(
                'W', 0, QStringLiteral("The code-page file %1 cannot be read: %2").arg(path, file.Error()));
            continue;
        }
        QStringList lines;
        QString line;
        while (file.ReadString(line))
            lines.push_back(line);
        if (!file.Error().isEmpty()) {
            messages.AddText(
                'E', 0, QStringLiteral("The code-page file %1 cannot be read: %2").arg(path, file.Error()));
            return false;
        }
        return ParseCodePageLines(lines, names, messages, table);
    }
    table.clear();
    return true;
}
