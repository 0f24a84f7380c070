#include "foundation/string_table.h"

namespace {

struct Entry {
    StringId id;
    const char* text;
};

const Entry kStrings[] = {
    {StringId::RegistryPath, "Talvora\\QORIN\\"},
    {StringId::Information, "Information"},
    {StringId::Warning, "Warning"},
    {StringId::Error, "Error"},
    {StringId::Question, "Question"},
    {StringId::Text, "Text"},
    {StringId::Integer, "Integer"},
    {StringId::Reload, "Reload"},
    {StringId::TryAgain, "Try again"},
    {StringId::LogFileNotOpened, "Failed to open the log file. All messages will be printed only to this output bar."},
    {StringId::MoreRecordsInDatabase,
        "There are more records satisfying your search criteria in the database. The "
        "displayed number of records has been reduced because of your program setting."},
    {StringId::TooManyRecordsGenerated, "Too many records have been generated. The resulting table is incomplete."},
};

}  // namespace

namespace CQoTools {

QString LoadResString(StringId id)
{
    for (const Entry& entry : kStrings)
        if (entry.id == id)
            return QString::fromLatin1(entry.text);
    return {};
}

}  // namespace CQoTools
