#include "batch/script_run.h"

#include "batch/run_state.h"
#include "batch/statements.h"

#include "conversation/answers.h"
#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/marked_text.h"
#include "foundation/whole_file.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <new>

namespace {

constexpr int kNotText = 1;  // read, but no text that the reader takes

// Whether what follows an FF FE mark is UTF-16 little-endian text of a script: whole units that decode, none
// of them NUL (UTF-32 after its mark has one at once), and some of them ASCII, as a keyword is. 8-bit or
// UTF-8 text after the mark, read in pairs, never makes an ASCII unit: that would take a NUL byte.
bool IsUtf16Script(QByteArrayView body)
{
    if (body.size() % 2 != 0)
        return false;
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    const QString text = utf16(body);
    if (utf16.hasError() || text.contains(QChar(u'\0')))
        return false;
    return text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// UTF-16 big-endian, UTF-16 without its mark, UTF-32, or a mark that the text after it belies: read as it
// stands, its lines would be statements nobody wrote, and the secrets in them unseen. A NUL byte stands in
// no script of 8-bit text.
bool IsUnreadableText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return !IsUtf16Script(QByteArrayView(bytes).sliced(2));
    return bytes.startsWith("\xFE\xFF") || bytes.contains('\0');
}

// 0, kNotText, or the number of the message that tells why the file could not be read.
int ReadScriptText(const QString& path, QString& text)
{
    text.clear();
    QFile file(path);
    QString error;
    if (!CQoTools::OpenForReading(file, CQoTools::FileOrigin::Named, error))
        return 6010;
    const std::optional<QByteArray> read = CQoTools::ReadOpenFile(file, error);
    if (!read)
        return 6011;
    QByteArray bytes = *read;
    if (IsUnreadableText(bytes))
        return kNotText;
    const QStringList lines = CQoTools::TextLines(CQoTools::DecodeMarkedText(bytes, DecodeAnsi));
    for (const QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        text += line.left(end) + QLatin1String("\r\n");
    }
    return 0;
}

void LogReadFailure(int failure, const QString& path)
{
    if (failure == kNotText)
        CLog::Process().Error(
            QStringLiteral("The script file is no text that can be read (ANSI, or UTF-16 little-endian after its "
                           "byte-order mark): ") +
            path);
    else if (failure)
        LogMessage(failure, {path});
}

}  // namespace

bool HoldsNoStatement(const CBifParser& parser)
{
    if (!parser.HoldsOnlyUnknownText())
        return false;
    CLog::Process().Error(QStringLiteral("no known statement or label found; the script is not run"));
    return true;
}

bool ReadScriptFile(const QString& path, QString& text)
{
    int failure = ReadScriptText(path, text);
    LogReadFailure(failure, path);
    return failure == 0;
}

std::set<QString> PasswordVariables(const QString& text, const CBifParser::Variables& variables)
{
    CBifParser parser(text, variables, 1, nullptr);
    parser.StripComments();
    return parser.SecretVariables();
}

bool ExecuteScript(CBifParser& parser, QChar csvSeparator)
{
    CBifDataManager data;
    CBifOptionManager options(csvSeparator);
    CBifLoopManager loops;
    CBifFileManager files;
    try {
        return parser.Execute(&data, &options, &loops, &files, nullptr);
    } catch (const std::bad_alloc&) {
        // The run ends with its error; the statement that ran out takes back its part of the output file, and
        // what earlier statements wrote is kept.
        files.EndStatement(false);
        CLog::Process().Status(QStringLiteral("error   (end of script): the run does not fit into memory"), 'E');
        if (!files.CloseFile())
            CLog::Process().Status(QStringLiteral("error   (end of script): ") + files.ShownError(), 'E');
        CLog::Process().Status(QStringLiteral("script finished, result: FALSE"), 'I');
        return false;
    }
}

namespace {

ScriptRunResult Run(CBifParser& parser, QChar csvSeparator, bool ownVariables)
{
    ScriptRunResult result;
    const bool parsed = parser.StripComments() && !HoldsNoStatement(parser) && parser.Parse();
    if (ownVariables)
        parser.WipeSecrets();
    if (!parsed)
        return result;
    result.exitCode = ExecuteScript(parser, csvSeparator) ? 0 : 8;
    result.exitReached = parser.m_nExit != 0;
    return result;
}

}  // namespace

ScriptRunResult RunScript(
    const QString& text, const CBifParser::Variables& variables, ScriptHost* host, int batch, QChar csvSeparator)
{
    CBifParser parser(text, variables, batch, host);
    return Run(parser, csvSeparator, false);
}

ScriptRunResult RunScriptFile(
    const QString& path, const CBifParser::Variables& variables, ScriptHost* host, QChar csvSeparator)
{
    QString text;
    const int failure = ReadScriptText(path, text);
    LogMessage(1014);
    LogMessage(1015, {path});
    // Its secrets are unknown: the run ends before a variable is named.
    if (failure == kNotText) {
        LogReadFailure(failure, path);
        return {};
    }
    // Nor are they known in a text that holds no statement: another code page's bytes, or binary data.
    CBifParser stripped(text, variables, 1, nullptr);
    stripped.StripComments();
    if (HoldsNoStatement(stripped))
        return {};
    const std::set<QString> secret = stripped.SecretVariables();
    for (const auto& [name, value] : variables) {
        if (name.compare(QLatin1String("#BIF_SILENT#"), Qt::CaseInsensitive) == 0)
            continue;
        LogMessage(1016, {name + " = " + (secret.count(name.toUpper()) ? QStringLiteral("***") : value)});
    }
    if (failure)
        LogReadFailure(failure, path);
    else if (text.isEmpty())
        CLog::Process().Error(QStringLiteral("The script file is empty: ") + path);  // why the run ends with 8
    if (failure || text.isEmpty())
        return {};
    CBifParser parser(text, variables, 1, host);
    return Run(parser, csvSeparator, true);
}
