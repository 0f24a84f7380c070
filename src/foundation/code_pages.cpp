#include "foundation/code_pages.h"

#include "libnetcomm/netcomm.h"

namespace CQoTools {

QStringList CodePageTableNames()
{
    const char* list = cm_trnslt_getTableList();
    return list ? QString::fromLatin1(list).split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
}

int GetCodePageTableIdx(const QString& name)
{
    QString table = name;
    const auto& custom = Settings().customCodePages;
    if (const auto found = custom.find(name); found != custom.end())
        table = found->second.sourceTable;
    return int(CodePageTableNames().indexOf(table));
}

std::optional<std::vector<std::pair<int, int>>> GetCustomMapping(const QString& name)
{
    const auto& custom = Settings().customCodePages;
    const auto found = custom.find(name);
    if (found == custom.end())
        return std::nullopt;
    return found->second.mapping;
}

}  // namespace CQoTools
