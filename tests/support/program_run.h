#pragma once
// The program run as an unattended job runs it: no display, its home, settings and state in one folder.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorin::test {

struct ProgramRun {
    int code = -1;  // -1 when it did not end by itself within the minute
    QString out;
    QString err;
};

// The environment of such a run in `folder`; `environment` adds NAME=value entries (a display, which the run
// has none of by default).
inline QProcessEnvironment ProgramEnvironment(const QString& folder, const QStringList& environment = {})
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        variables.remove(name);
    variables.insert("HOME", folder);
    variables.insert("XDG_CONFIG_HOME", folder + "config");
    variables.insert("XDG_STATE_HOME", folder + "state");
    // A font cache the program writes goes into its folder: run as root under a memory or file-size limit, it
    // would otherwise replace the system's caches with ones that lack the fonts it could not read.
    QFile fonts(folder + "fonts.conf");
    if (fonts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fonts.write(
            ("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + (folder + "fontcache").toHtmlEscaped().toUtf8() +
                "</cachedir><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include></fontconfig>\n"));
    fonts.close();
    variables.insert("FONTCONFIG_FILE", folder + "fonts.conf");
    for (const QString& entry : environment)
        variables.insert(entry.section('=', 0, 0), entry.section('=', 1));
    return variables;
}

// `inChild` runs in the new process before the program starts (a resource limit, say).
inline ProgramRun RunProgram(const QString& program, const QString& folder, const QStringList& arguments,
    const std::function<void()>& inChild = {}, const QStringList& environment = {})
{
    const QProcessEnvironment variables = ProgramEnvironment(folder, environment);
    QProcess process;
    process.setProcessEnvironment(variables);
    process.setWorkingDirectory(folder);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

}  // namespace qorin::test
