#include "app/startup_hooks.h"

#include "batch/script_host.h"
#include "batch/script_run.h"
#include "conversation/netcomm_channel.h"
#include "tables/table_settings.h"

StartupHooks BuildStartupHooks()
{
    StartupHooks hooks;
    // Until the batch window exists every script runs unattended; none waits for a click.
    hooks.runBatch = [](const BatchRun& run) {
        if (run.writeStartLines)
            run.writeStartLines();
        channel::InstallNetcommConnector();
        UnattendedScriptHost host;
        return RunScriptFile(run.script, run.variables, &host, QChar::fromLatin1(TablesConfig().csvSeparator)).exitCode;
    };
    return hooks;
}
