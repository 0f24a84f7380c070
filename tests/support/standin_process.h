#pragma once
// ulmix-standin as a process of its own for one test: on the sample site, its settings written to a folder.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <signal.h>
#include <sys/prctl.h>

namespace qorin::test {

// Starts the stand-in with the logon OPERATOR and `password`; true once it said "ready". `output` receives what
// it wrote until then. `added` holds further variables of its environment.
inline bool StartStandin(QProcess& server, const QString& configOut, const QString& password, const QStringList& extra,
    QByteArray& output, const QProcessEnvironment& added = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    environment.insert("STANDIN_USER", "OPERATOR");
    environment.insert("STANDIN_PASSWORD", password);
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::MergedChannels);
    // A test that dies takes the stand-in with it.
    server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server.start(STANDIN_BINARY, QStringList {"--site", STANDIN_SAMPLE_SITE, "--config-out", configOut} + extra);
    if (!server.waitForStarted(5000))
        return false;
    while (!output.contains("ready") && server.waitForReadyRead(10000))
        output += server.readAll();
    return output.contains("ready");
}

}  // namespace qorin::test
