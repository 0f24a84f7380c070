#include "config/command_line.h"

#include "config/startup_messages.h"

#include "foundation/secret_text.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kValueSwitches[] = {"ini=", "lgn=", "log=", "starter="};

bool IsValueSwitch(const QString& text, Qt::CaseSensitivity cs)
{
    for (const char* name : kValueSwitches)
        if (text.startsWith(QLatin1String(name), cs))
            return true;
    return false;
}

bool IsSwitchName(const QString& text)
{
    return text.compare(QLatin1String("silent"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("showclient"), Qt::CaseInsensitive) == 0 || IsValueSwitch(text, Qt::CaseInsensitive);
}

QString ValueOf(const QString& param) { return param.mid(param.indexOf(QLatin1Char('=')) + 1); }

// NAME=value, with no "/" in NAME.
bool NamesAVariable(const QString& param)
{
    const qsizetype equals = param.indexOf(QLatin1Char('='));
    return equals > 0 && !param.left(equals).contains(QLatin1Char('/'));
}

bool HasSuffix(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

void CQorinCommandLineInfo::ParseParam(const QString& param, bool isSwitch, bool /*last*/)
{
    auto reject = [this] {
        valid = false;
        if (messages)
            messages->Add(6009);
    };

    if (isSwitch) {
        const QString name = param.section(QLatin1Char('='), 0, 0).toLower();
        if (name == QLatin1String("silent") && !param.contains(QLatin1Char('=')))
            variables[kBifSilent] = QString();
        else if (name == QLatin1String("showclient") && !param.contains(QLatin1Char('=')))
            variables[kBifShowClient] = QString();
        else if (name == QLatin1String("ini"))
            iniFile = ValueOf(param);
        else if (name == QLatin1String("log"))
            logFile = ValueOf(param);
        else if (name == QLatin1String("lgn"))
            lgnFile = ValueOf(param);
        else if (name == QLatin1String("starter")) {
            const QString value = ValueOf(param).trimmed();
            hasStarter = true;
            bool ok = !value.isEmpty() &&
                std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            starter = ok ? value.toLongLong(&ok) : -1;
            if (!ok)
                starter = -1;
        } else {
            reject();
        }
        return;
    }

    if (NamesAVariable(param)) {
        const qsizetype equals = param.indexOf(QLatin1Char('='));
        variables[param.left(equals)] = param.mid(equals + 1);
        return;
    }
    if (HasSuffix(param, ".bif")) {
        scripts.push_back(param);
        if (scriptFile.isEmpty() && documents.isEmpty()) {
            scriptFile = param;
            return;
        }
    }
    if (HasSuffix(param, ".dat")) {
        if (!documents.contains(param))
            documents.push_back(param);
        return;
    }
    reject();
}

namespace {

enum class ArgumentKind { Switch, MarkedSwitch, Other };

ArgumentKind KindOf(const QString& argument)
{
    const bool marked = argument.startsWith(QLatin1Char('/')) || argument.startsWith(QLatin1Char('-'));
    if (marked && IsSwitchName(argument.mid(1)))
        return ArgumentKind::MarkedSwitch;
    if ((!marked && IsValueSwitch(argument, Qt::CaseSensitive)) || argument.startsWith(QLatin1Char('-')))
        return ArgumentKind::Switch;  // an unknown "-..." is rejected as a switch
    return ArgumentKind::Other;
}

}  // namespace

CQorinCommandLineInfo ParseCommandLine(const QStringList& arguments, StartupMessages* messages)
{
    CQorinCommandLineInfo info;
    info.messages = messages;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool last = i + 1 == arguments.size();
        switch (KindOf(argument)) {
        case ArgumentKind::MarkedSwitch:
            info.ParseParam(argument.mid(1), true, last);
            break;
        case ArgumentKind::Switch:
            info.ParseParam(argument, true, last);
            break;
        case ArgumentKind::Other:
            info.ParseParam(argument, false, last);
            break;
        }
    }
    return info;
}

void WipeVariableValues(int argc, char** argv, QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size() && i + 1 < argc; ++i) {
        if (KindOf(arguments[i]) == ArgumentKind::Other && NamesAVariable(arguments[i]))
            if (char* equals = std::strchr(argv[i + 1], '='))
                std::memset(equals + 1, 0, std::strlen(equals + 1));
        CQoTools::WipeText(arguments[i]);
    }
    arguments.clear();
}

QStringList CommandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
