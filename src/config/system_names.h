#pragma once
// What the configuration asks of the system: the program file's folder and the user's login name.

#include <QString>

namespace cfg {

// The folder of the running program, with a trailing separator; empty when the system does not say.
QString ProgramFolder();
// The login name of the user running the program; empty when it cannot be had.
QString LoginName();

}  // namespace cfg
