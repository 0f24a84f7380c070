#include "app/startup_hooks.h"

StartupHooks BuildStartupHooks()
{
    // Neither the main frame nor the batch engine is part of this build yet.
    return {};
}
