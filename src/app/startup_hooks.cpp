#include "app/startup_hooks.h"

#include "config/startup_messages.h"

#include "batch/script_host.h"
#include "batch/script_run.h"
#include "conversation/netcomm_channel.h"
#include "tables/table_settings.h"

#include <cstdio>

StartupHooks BuildStartupHooks()
{
    StartupHooks hooks;
    // Until the batch window exists every script runs unattended; none waits for a click.
    hooks.runBatch = [](const BatchRun& run) {
        if (run.writeStartLines)
            run.writeStartLines();
        // No window shows the start-up problems of an unattended run: they go to the error stream too.
        if (run.messages)
            for (const StartupMessage& message : run.messages->Messages())
                if (message.kind == 'E' || message.kind == 'W')
                    std::fputs(message.line.toLocal8Bit().constData(), stderr);
        channel::InstallNetcommConnector();
        UnattendedScriptHost host;
        return RunScriptFile(run.script, run.variables, &host, QChar::fromLatin1(TablesConfig().csvSeparator)).exitCode;
    };
    return hooks;
}
