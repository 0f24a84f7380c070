#include "batch/bif_cmd.h"

#include "batch/bif_parser.h"

#include "foundation/log.h"
#include "foundation/secret_text.h"
#include "foundation/texts.h"

#include <QRegularExpression>

#include <cstdio>

CBifCmd::CBifCmd(CBifParser* parser, const QString& text, int lineIndex, int statementIndex)
    : m_pParser(parser), m_nLine(lineIndex), m_nIndex(statementIndex), m_strText(text)
{
    if (m_pParser && !PutVariables(m_strText))
        Warning(QStringLiteral("unknown variable(s) found"), QString());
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

void CBifCmd::Error(const QString& text)
{
    ++m_nErrors;
    Report('E', text, {});
}

void CBifCmd::Warning(const QString& text)
{
    ++m_nWarnings;
    Report('W', text, {});
}

void CBifCmd::Message(const QString& text) const { Report('I', text, {}); }

void CBifCmd::Error(const QString& words, const QString& echoed)
{
    ++m_nErrors;
    Report('E', words, echoed);
}

void CBifCmd::Warning(const QString& words, const QString& echoed)
{
    ++m_nWarnings;
    Report('W', words, echoed);
}

void CBifCmd::Message(const QString& words, const QString& echoed) const { Report('I', words, echoed); }

void CBifCmd::Report(char kind, const QString& words, const QString& echoed) const
{
    CLog::Process().Status(FormatLogLine(kind, words + MaskedForRun(echoed)), kind);
}

void CBifCmd::Uncounted(char form, const QString& words, const QString& echoed, char kind) const
{
    CLog::Process().Status(FormatLogLine(form, words + MaskedForRun(echoed)), kind);
}

namespace {

// The forms that a secret takes on its way through a statement: as it went in, with its doubled quotes
// undone, trimmed; in a file name, where the path rule turns "#" into "@"; with its control characters as
// blanks, as an SQL statement sends it and a log line shows it; and its pieces between semicolons and quotes,
// as a split or a quote that ends the string early leaves them, from three characters on.
std::vector<QString> Forms(const QString& value)
{
    QString undone = value;
    undone.replace(QLatin1String("''"), QLatin1String("'")).replace(QLatin1String("\"\""), QLatin1String("\""));
    std::vector<QString> forms = {value, value.trimmed(), undone, undone.trimmed()};
    if (value.contains(u'#'))
        forms.push_back(QString(value).replace(u'#', u'@'));
    if (QString blanks = CQoTools::OneLogLine(value); blanks != value)
        forms.push_back(std::move(blanks));
    else
        CQoTools::WipeText(blanks);  // a copy of its own, equal to the value
    for (const QString& source : {value, undone}) {
        qsizetype start = 0;
        for (qsizetype at = 0; at <= source.size(); ++at) {
            if (at < source.size() && source[at] != u';' && source[at] != u'\'' && source[at] != u'"')
                continue;
            QString piece = source.mid(start, at - start).trimmed();
            if (piece.size() >= 3 && piece.size() < value.size())
                forms.push_back(std::move(piece));
            start = at + 1;
        }
    }
    CQoTools::WipeText(undone);
    return forms;
}

}  // namespace

void CBifCmd::KeepSecret(const QString& value)
{
    for (QString& form : Forms(value)) {
        const SecretText secret(form);
        if (KeepLongestFirst(m_secrets, secret) && m_pParser)
            m_pParser->KeepRunSecret(secret);
        CQoTools::WipeText(form);
    }
}

bool CBifCmd::PutVariables(QString& text)
{
    std::vector<QString> secrets;
    const bool known = m_pParser->ReplaceVariables(text, &secrets);
    for (QString& secret : secrets) {
        KeepSecret(secret);
        CQoTools::WipeText(secret);
    }
    return known;
}

QString CBifCmd::Masked(const QString& text) const { return MaskSecrets(m_secrets, text); }

QString CBifCmd::MaskedForRun(const QString& text) const
{
    // The run's forms hold the statement's own; a statement without a parser has only its own.
    return MaskSecrets(m_pParser ? m_pParser->RunSecrets() : m_secrets, text);
}

QString CBifCmd::MaskedWithin(const QString& message, const QStringList& parts) const
{
    return MaskSecretsWithin(m_pParser ? m_pParser->RunSecrets() : m_secrets, message, parts);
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
    // What follows a closed quote belongs to nothing: said, as other text the parser does not know. Masked
    // before it is cut, so that no end of a secret is left.
    if (statement && token.kind == BifToken::Quoted && !rest.isEmpty()) {
        QString shown = statement->Masked(rest);
        shown.truncate(40);
        statement->Warning(QStringLiteral("text after the closing quote is ignored: ") + shown, QString());
        CQoTools::WipeText(shown);
    }
    for (QString* used : {&rest, &token.value, &token.raw})
        CQoTools::WipeText(*used);
    return true;
}
