#include "batch/script_run.h"

#include "batch/run_state.h"

#include "conversation/answers.h"
#include "foundation/catalogue.h"
#include "foundation/log.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// 0, or the number of the message that tells why the file could not be read.
int ReadScriptText(const QString& path, QString& text)
{
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 6010;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return 6011;
    QString decoded;
    if (bytes.startsWith("\xff\xfe")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        decoded = utf16(bytes.mid(2));
    } else {
        decoded = DecodeAnsi(bytes);
    }
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = decoded.split(QLatin1Char('\n'));
    if (decoded.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        text += line.left(end) + QLatin1String("\r\n");
    }
    return 0;
}

}  // namespace

bool ReadScriptFile(const QString& path, QString& text)
{
    int failure = ReadScriptText(path, text);
    if (failure)
        LogMessage(failure, {path});
    return failure == 0;
}

std::set<QString> PasswordVariables(const QString& text)
{
    std::set<QString> names;
    for (QString line : text.split(QLatin1Char('\n'))) {
        BifToken keyword = CBifParser::GetToken(line);
        if (keyword.kind != BifToken::Word || keyword.value.compare(QLatin1String("logon"), Qt::CaseInsensitive) != 0)
            continue;
        QString password = line.section(QLatin1Char(';'), -1);
        if (!line.contains(QLatin1Char(';')))
            continue;
        for (qsizetype open = password.indexOf(QLatin1Char('^')); open >= 0;) {
            qsizetype close = password.indexOf(QLatin1Char('^'), open + 1);
            if (close < 0)
                break;
            names.insert(password.mid(open + 1, close - open - 1).toUpper());
            open = password.indexOf(QLatin1Char('^'), close + 1);
        }
    }
    return names;
}

bool ExecuteScript(CBifParser& parser, QChar csvSeparator)
{
    CBifDataManager data;
    CBifOptionManager options(csvSeparator);
    CBifLoopManager loops;
    CBifFileManager files;
    bool ok = parser.Execute(&data, &options, &loops, &files, nullptr);
    // The file still open gets its footer now; a file that did not reach the disk fails the run.
    if (!files.CloseFile()) {
        CLog::Process().Status(QStringLiteral("error   (end of script): ") + files.m_strLastError, 'E');
        ok = false;
    }
    return ok;
}

ScriptRunResult RunScript(
    const QString& text, const CBifParser::Variables& variables, ScriptHost* host, int batch, QChar csvSeparator)
{
    ScriptRunResult result;
    CBifParser parser(text, variables, batch, host);
    if (!parser.StripComments() || !parser.Parse())
        return result;
    result.exitCode = ExecuteScript(parser, csvSeparator) ? 0 : 8;
    result.exitReached = parser.m_nExit != 0;
    return result;
}

ScriptRunResult RunScriptFile(
    const QString& path, const CBifParser::Variables& variables, ScriptHost* host, QChar csvSeparator)
{
    QString text;
    const int failure = ReadScriptText(path, text);
    const std::set<QString> secret = PasswordVariables(text);
    LogMessage(1014);
    LogMessage(1015, {path});
    for (const auto& [name, value] : variables) {
        if (name.compare(QLatin1String("#BIF_SILENT#"), Qt::CaseInsensitive) == 0)
            continue;
        LogMessage(1016, {name + " = " + (secret.count(name.toUpper()) ? QStringLiteral("***") : value)});
    }
    if (failure)
        LogMessage(failure, {path});
    if (failure || text.isEmpty())
        return {};
    return RunScript(text, variables, host, 1, csvSeparator);
}
