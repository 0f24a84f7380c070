#include "batch/bif_cmd.h"

#include "batch/bif_parser.h"

#include "foundation/log.h"
#include "foundation/secret_text.h"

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
    // Every copy made on the way is wiped: the argument may carry a password.
    QString copy = argument;
    BifToken token = CBifParser::GetToken(copy);
    QString result = token.kind == BifToken::Quoted ? token.value.mid(1, token.value.size() - 2) : argument;
    CQoTools::WipeText(argument);
    argument = std::move(result).trimmed();
    for (QString* used : {&copy, &token.value, &token.raw, &result})
        CQoTools::WipeText(*used);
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

// Errors and warnings may echo a statement's text, and with it the values of a logon's variables: masked.
void CBifCmd::Error(const QString& text)
{
    ++m_nErrors;
    Report('E', text);
}

void CBifCmd::Warning(const QString& text)
{
    ++m_nWarnings;
    Report('W', text);
}

void CBifCmd::Report(char kind, const QString& text) const
{
    CLog::Process().Status(FormatLogLine(kind, m_pParser ? m_pParser->Masked(text) : text), kind);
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
    BifToken token = CBifParser::GetToken(rest);
    CBifCmd::Unquote(value);
    rest = std::move(rest).trimmed();
    // What follows a closed quote belongs to nothing: said, as other text the parser does not know.
    if (statement && token.kind == BifToken::Quoted && !rest.isEmpty()) {
        rest.truncate(40);
        QString warning = "text after the closing quote is ignored: " + rest;
        statement->Warning(warning);
        CQoTools::WipeText(warning);
    }
    for (QString* used : {&rest, &token.value, &token.raw})
        CQoTools::WipeText(*used);
    return true;
}
