#pragma once
// The program's short user texts (captions, button labels, notices) by name. Each layer's windows keep their
// own texts; these are the ones the foundation shows or that several layers share.

#include <QString>

enum class StringId {
    RegistryPath,  // the program's settings path
    Information,
    Warning,
    Error,
    Question,
    Text,
    Integer,
    Reload,
    TryAgain,
    LogFileNotOpened,
    MoreRecordsInDatabase,
    TooManyRecordsGenerated,
};

namespace CQoTools {
QString LoadResString(StringId id);
}  // namespace CQoTools
