#include "batch/bif_cmd.h"

#include "batch/bif_parser.h"

#include "foundation/log.h"

#include <QRegularExpression>

#include <cstdio>

CBifCmd::CBifCmd(CBifParser* parser, const QString& text, int lineIndex, int statementIndex)
    : m_pParser(parser), m_nLine(lineIndex), m_nIndex(statementIndex), m_strText(text)
{
    if (m_pParser && !m_pParser->ReplaceVariables(m_strText))
        Warning(QStringLiteral("unknown variable(s) found"));
}

bool CBifCmd::Match(const QString& pattern, QStringList& groups, const QString& subject)
{
    groups.clear();
    QRegularExpression expression(
        QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid()) {
        QO_TRACE(QStringLiteral("invalid regular expression"));
        CLog::Process().Status(QStringLiteral("internal error - invalid regular expression"), 'E');
        return false;
    }
    QRegularExpressionMatch match = expression.match(subject);
    if (!match.hasMatch())
        return false;
    for (int group = 1; group <= expression.captureCount(); ++group)
        groups << match.captured(group);
    return true;
}

void CBifCmd::Unquote(QString& argument)
{
    QString copy = argument;
    BifToken token = CBifParser::GetToken(copy);
    if (token.kind == BifToken::Quoted)
        argument = token.value.mid(1, token.value.size() - 2);
    argument = argument.trimmed();
}

QString CBifCmd::FormatLogLine(char kind, const QString& text) const
{
    const char* form = kind == 'E' ? "error   (line "
        : kind == 'W'              ? "warning (line "
        : kind == 'I'              ? "message (line "
                                   : nullptr;
    if (!form)
        return {};
    // Put together by hand in one text: a scan row's statements say one of these each.
    char number[16];
    const int digits = std::snprintf(number, sizeof number, "%03d", m_nLine + 1);
    QString line;
    line.reserve(17 + digits + text.size());
    line += QLatin1StringView(form, 14);
    line += QLatin1StringView(number, digits);
    line += QLatin1StringView("): ");
    line += text;
    return line;
}

void CBifCmd::Error(const QString& text)
{
    ++m_nErrors;
    CLog::Process().Status(FormatLogLine('E', text), 'E');
}

void CBifCmd::Warning(const QString& text)
{
    ++m_nWarnings;
    CLog::Process().Status(FormatLogLine('W', text), 'W');
}

void CBifCmd::Message(const QString& text) const { CLog::Process().Status(FormatLogLine('I', text), 'I'); }

void CBifCmd::Uncounted(char form, const QString& text, char kind) const
{
    CLog::Process().Status(FormatLogLine(form, text), kind);
}

bool TakeValue(const QString& text, QString& value, CBifCmd* statement)
{
    if (!text.startsWith(QLatin1Char('=')))
        return false;
    value = text.mid(1);
    QString rest = value;
    const BifToken token = CBifParser::GetToken(rest);
    CBifCmd::Unquote(value);
    // What follows a closed quote belongs to nothing: said, as other text the parser does not know.
    if (statement && token.kind == BifToken::Quoted && !rest.trimmed().isEmpty())
        statement->Warning("text after the closing quote is ignored: " + rest.trimmed().left(40));
    return true;
}
