#include "tables/web_link.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/text_file.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace {

const QString kInvalidParameters =
    QStringLiteral("Invalid parameter(s) of a function used in web_link_ln_cmd INI section. Function name: ");

// Percent-encoding of the text's ANSI bytes: letters, digits and -._~ stay.
QString PercentEncode(const QString& text)
{
    return QString::fromLatin1(CStdioFileEx::ToNarrow(text, -1).toPercentEncoding());
}

bool IsHttp(const QString& text) { return text.left(4).toLower() == QLatin1String("http"); }

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Words of a template, split at runs of blanks.
QStringList Words(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool Failed(const QString& function, const char* trace)
{
    CQoTools::MessageBoxError(kInvalidParameters + function);
    QO_TRACE(QString::fromLatin1(trace));
    return false;
}

}  // namespace

CWebLink::CWebLink(std::vector<CRecordData> records, QString linkBase, Parameters parameters)
    : m_records(std::move(records)), m_linkBase(std::move(linkBase)), m_parameters(std::move(parameters))
{
}

QString CWebLink::Fill(const QString& text, const CRecordData& record, bool percentEncode)
{
    static const QRegularExpression placeholder(QStringLiteral("\\$\\{([^}]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += text.mid(last, match.capturedStart() - last);
        if (CRecordData::CField* field = record.GetField(match.captured(1)))
            out += percentEncode ? PercentEncode(field->GetText()) : field->GetText();
        else
            out += match.captured(0);
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

std::optional<WebLinkAction> CWebLink::ProgramCall(
    const QString& linkBase, const CRecordData& record, const Values& values)
{
    QStringList words = Words(linkBase);
    if (words.isEmpty())
        return std::nullopt;
    WebLinkAction action;
    action.program = words.takeFirst();
    for (const QString& word : words)
        action.arguments << Fill(word, record, false);
    for (const auto& [name, value] : values)
        action.arguments << (value ? name + "=" + *value : name);
    return action;
}

std::optional<WebLinkAction> CWebLink::Build(const CRecordData& record, const Values& values) const
{
    const QString base = m_linkBase.trimmed();
    if (base.startsWith(QLatin1String("${"))) {
        // The row names the whole address: taken as it is, opened only as a web address.
        const QUrl url(Fill(base, record, false).trimmed(), QUrl::StrictMode);
        if (!IsWebAddress(url)) {
            QO_TRACE("Not a web address: the link is not opened");
            return std::nullopt;
        }
        return WebLinkAction {true, url, {}, {}};
    }
    if (IsHttp(base)) {
        QString address = Fill(base, record, true);
        QStringList pairs;
        for (const auto& [name, value] : values)
            pairs << (value ? name + "=" + CQoTools::UrlEncode(*value) : name);
        address += pairs.join(QLatin1Char('&'));
        return WebLinkAction {true, QUrl(address, QUrl::TolerantMode), {}, {}};
    }
    return ProgramCall(base, record, values);
}

std::vector<WebLinkAction> CWebLink::Plan()
{
    std::vector<WebLinkAction> actions;
    for (const CRecordData& record : m_records) {
        Values values;
        if (!EvalParameters(values, record))
            continue;
        std::optional<WebLinkAction> action = Build(record, values);
        if (!action)
            continue;
        if (action->isUrl)
            QO_TRACE("Opening link: " + action->url.toString(QUrl::FullyEncoded));
        else
            QO_TRACE("Starting program: " + action->program + " " + action->arguments.join(QLatin1Char(' ')));
        actions.push_back(std::move(*action));
    }
    return actions;
}

void CWebLink::Open(const Launch& open)
{
    std::vector<WebLinkAction> actions = Plan();
    if (actions.empty())
        return;
    open(actions.front());
    if (actions.size() == 1)
        return;
    const bool browserStarting = actions.front().isUrl;
    auto rest = [open, actions = std::move(actions)] {
        for (size_t at = 1; at < actions.size(); ++at)
            open(actions[at]);
    };
    if (browserStarting)
        QTimer::singleShot(kBrowserStartMs, Qt::PreciseTimer, QCoreApplication::instance(), rest);
    else
        rest();
}

bool CWebLink::EvalParameters(Values& values, const CRecordData& record)
{
    values.clear();
    for (const auto& [name, value] : m_parameters) {
        switch (value ? value->m_kind : 0) {
        case CSimpleParser::CValue::Str: {
            CRecordData::CField* field = nullptr;
            if (!GetDataField(static_cast<const CSimpleParser::CValueStr&>(*value).m_value, field, record))
                return false;
            values[name] = field->GetText();
            break;
        }
        case CSimpleParser::CValue::Fnc: {
            const auto& call = static_cast<const CSimpleParser::CValueFnc&>(*value);
            QString output;
            if (!EvalFnc(call.m_name, call.m_args, output, record))
                return false;
            values[name] = output;
            break;
        }
        case CSimpleParser::CValue::Null:
            values[name] = std::nullopt;
            break;
        default:
            return false;
        }
    }
    return true;
}

bool CWebLink::GetDataField(const QString& name, CRecordData::CField*& field, const CRecordData& record)
{
    field = record.GetField(name);
    if (field)
        return true;
    CQoTools::MessageBoxError(
        "The field specified in the INI file for this web link does not exist in the actual record. Field name: " +
        name);
    QO_TRACE("Field not found: " + name);
    return false;
}

bool CWebLink::EvalFnc(const QString& name, const std::vector<std::unique_ptr<CSimpleParser::CValue>>& args,
    QString& output, const CRecordData& record)
{
    using Value = CSimpleParser::CValue;
    const QString function = name.toUpper();
    output.clear();
    auto isKind = [&](size_t i, int kind) { return i < args.size() && args[i] && args[i]->m_kind == kind; };
    auto text = [&](size_t i) { return static_cast<const CSimpleParser::CValueStr&>(*args[i]).m_value; };
    auto number = [&](size_t i) { return static_cast<const CSimpleParser::CValueInt&>(*args[i]).m_value; };

    if (function == QLatin1String("SUBSTR")) {
        if (args.size() < 2 || args.size() > 3)
            return Failed(function, "Not enough parameters of SUBSTR function");
        if (!isKind(0, Value::Str))
            return Failed(function, "Expecting string 1st parameter of SUBSTR function");
        CRecordData::CField* field = nullptr;
        if (!GetDataField(text(0), field, record))
            return false;
        if (!isKind(1, Value::Int))
            return Failed(function, "INT expected as 2nd parameter of SUBSTR function but not found");
        if (args.size() == 3 && !isKind(2, Value::Int))
            return Failed(function, "INT expected as 3rd parameter of SUBSTR function but not found");
        const QString value = field->GetText();
        const int length = args.size() == 3 ? number(2) : 99999;
        const int start = std::max(1, number(1));
        if (start <= value.size() && length > 0)
            output = value.mid(start - 1, std::min<qsizetype>(length, value.size() - start + 1));
        return true;
    }
    if (function == QLatin1String("TIME")) {
        if (args.size() != 2)
            return Failed(function, "Wrong count of parameters of TIME function");
        if (!isKind(0, Value::Str))
            return Failed(function, "Expecting string 1st parameter of TIME function");
        CRecordData::CField* field = nullptr;
        if (!GetDataField(text(0), field, record))
            return false;
        if (!isKind(1, Value::Str))
            return Failed(function, "Expecting string 2nd parameter of TIME function");
        QString year4, year2, month, day, hour, minute, second;
        auto two = [](int n) { return QString::asprintf("%02d", n); };
        QDateTime date;
        double span = 0;
        if (field->GetDate(date)) {
            const bool valid = date.isValid();
            if (valid && date.date().year() > 100) {
                year4 = QString::asprintf("%04d", date.date().year());
                year2 = year4.right(2);
                month = two(date.date().month());
                day = two(date.date().day());
            }
            hour = two(valid ? date.time().hour() : -1);
            minute = two(valid ? date.time().minute() : -1);
            second = two(valid ? date.time().second() : -1);
        } else if (field->GetTime(span)) {
            const long long seconds = std::llround(span * 86400.0);
            day = QString::asprintf("%lld", seconds / 86400);
            hour = two(int(seconds % 86400 / 3600));
            minute = two(int(seconds % 3600 / 60));
            second = two(int(seconds % 60));
        } else if (field->GetText().isEmpty()) {
            QO_TRACE("No date/time infofmation exists for column: " + text(0));
            return true;
        } else {
            CQoTools::MessageBoxError("Can't get date/time information from the column: " + text(0));
            QO_TRACE("Can't get date/time information from the column");
            return false;
        }
        output = text(1);
        const std::pair<const char*, QString> parts[] = {
            {"YYYY", year4}, {"YY", year2}, {"MM", month}, {"DD", day}, {"HH", hour}, {"II", minute}, {"SS", second}};
        for (const auto& [pattern, value] : parts)
            output.replace(QLatin1String(pattern), value, Qt::CaseSensitive);
        return true;
    }
    CQoTools::MessageBoxError(
        "Unknown function called in INI file in web_link_ln_cmd section. Function called: " + function);
    QO_TRACE("Unknown function found: " + function);
    return false;
}
