// The top-level keys of qorin.ini, one row each.

#include "config/ini_settings.h"

#include "config/startup_messages.h"
#include "foundation/ini_parser.h"
#include "foundation/numbers.h"

#include <QFileInfo>

#include <variant>

namespace {

enum class Kind {
    Text,
    Folder,  // a trailing separator is added
    Upper,  // kept in upper case
    Flag,  // on for "y" in any case, else off
    Int,  // a whole number within the row's range
    Choice,  // one of the row's words, any case
    Hex,  // a hexadecimal mask, with or without 0x
    Char,  // the first character, lower case, one of the row's words' first characters
};

using TextRef = QString& (*)(IniSettings&);
using FlagRef = bool& (*)(IniSettings&);
using IntRef = int& (*)(IniSettings&);
using MaskRef = unsigned& (*)(IniSettings&);
using CharRef = QChar& (*)(IniSettings&);

struct Choice {
    const char* word;
    int code;
};

struct Key {
    const char* key;
    Kind kind;
    std::variant<TextRef, FlagRef, IntRef, MaskRef, CharRef> field;
    int low = INT_MIN;
    int high = INT_MAX;
    int warning = 0;  // the message a bad value gives; 0 ignores it quietly
    std::vector<Choice> choices = {};
    int maxLength = 0;  // 0 no limit
};

#define QO_FIELD(type, path) +[](IniSettings& s) -> type& { return s.path; }

const std::vector<Choice> kPki = {{"capi", 1}, {"pkcs11", 2}, {"capi_store", 3}};
const std::vector<Choice> kFilterType = {{"all", 0}, {"exact", 1}, {"exact_none", 2}};
const std::vector<Choice> kSecurity = {{"y", 'y'}, {"n", 'n'}, {"opt", 'o'}};

const Key kKeys[] = {
    {"config_directory", Kind::Folder, QO_FIELD(QString, config_directory)},
    {"profile_directory", Kind::Text, QO_FIELD(QString, profile_directory)},
    {"cryptkey", Kind::Text, QO_FIELD(QString, cryptkey)},
    {"debug_mode", Kind::Flag, QO_FIELD(bool, debug_mode)},
    {"archive_log_files", Kind::Int, QO_FIELD(int, archive_log_files), 0},
    {"help_format", Kind::Upper, QO_FIELD(QString, help_format)},
    {"app_title", Kind::Text, QO_FIELD(QString, app_title)},
    {"app_width", Kind::Int, QO_FIELD(int, app_width), 0},
    {"app_height", Kind::Int, QO_FIELD(int, app_height), 0},
    {"inactivity_timeout", Kind::Int, QO_FIELD(int, inactivity_timeout), 0},
    {"allow_reload", Kind::Flag, QO_FIELD(bool, allow_reload)},
    {"free_sql", Kind::Flag, QO_FIELD(bool, free_sql)},
    {"allow_create_lgn", Kind::Flag, QO_FIELD(bool, allow_create_lgn)},
    {"change_password_allowed", Kind::Flag, QO_FIELD(bool, change_password_allowed)},
    {"security_interface", Kind::Char, QO_FIELD(QChar, security_interface), INT_MIN, INT_MAX, 0, kSecurity},
    {"tcpcrypt", Kind::Int, QO_FIELD(int, tcp.tcpcrypt), -1, 4, 4011},
    {"tcpprotocol", Kind::Int, QO_FIELD(int, tcp.tcpprotocol), -1, 1, 4011},
    {"tcptlsseclevel", Kind::Int, QO_FIELD(int, tcp.tcptlsseclevel), 0, 5, 4011},
    {"tcpcommonname", Kind::Text, QO_FIELD(QString, tcp.tcpcommonname), INT_MIN, INT_MAX, 4011, {}, 255},
    {"tcppemca", Kind::Text, QO_FIELD(QString, tcp.tcppemca), INT_MIN, INT_MAX, 4011, {}, 255},
    {"pki_interface", Kind::Choice, QO_FIELD(int, pki_interface), INT_MIN, INT_MAX, 6021, kPki},
    {"pki_capi_csp_name", Kind::Text, QO_FIELD(QString, pki_capi_csp_name)},
    {"pki_pkcs11_module_dll", Kind::Text, QO_FIELD(QString, pki_pkcs11_module_dll)},
    {"pki_key_usage_filter_type", Kind::Choice, QO_FIELD(int, pki_key_usage_filter_type), INT_MIN, INT_MAX, 6027,
        kFilterType},
    {"pki_ext_key_usage_filter_type", Kind::Choice, QO_FIELD(int, pki_ext_key_usage_filter_type), INT_MIN, INT_MAX,
        6027, kFilterType},
    {"pki_key_usage_filter", Kind::Hex, QO_FIELD(unsigned, pki_key_usage_filter), INT_MIN, INT_MAX, 6028},
    {"pki_ext_key_usage_filter", Kind::Text, QO_FIELD(QString, pki_ext_key_usage_filter)},
    {"pki_default_key_type", Kind::Int, QO_FIELD(int, pki_default_key_type)},
    {"pki_default_key_name", Kind::Text, QO_FIELD(QString, pki_default_key_name)},
    {"pki_remember_key", Kind::Flag, QO_FIELD(bool, pki_remember_key)},
};

#undef QO_FIELD

// The message a bad value gives, with the texts its catalogue entry wants.
void Warn(const Key& row, const QString& value, StartupMessages& messages)
{
    if (row.warning == 4011)
        messages.Add(row.warning, {QLatin1String(row.key) + QLatin1Char('=') + value});
    else if (row.warning == 6021)
        messages.Add(row.warning, {value});
    else if (row.warning)
        messages.Add(row.warning);
}

bool ReadChoice(const Key& row, const QString& value, int& code)
{
    for (const Choice& choice : row.choices)
        if (value.compare(QLatin1String(choice.word), Qt::CaseInsensitive) == 0) {
            code = choice.code;
            return true;
        }
    return false;
}

bool ReadHex(const QString& value, unsigned& mask)
{
    QString digits = value.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const uint read = digits.toUInt(&ok, 16);
    if (ok)
        mask = read;
    return ok;
}

// Reads one value into its field; false when the value is bad.
bool ReadKey(const Key& row, const QString& value, IniSettings& settings)
{
    switch (row.kind) {
    case Kind::Text:
    case Kind::Folder:
    case Kind::Upper: {
        if (row.maxLength && value.size() > row.maxLength)
            return false;
        QString& field = std::get<TextRef>(row.field)(settings);
        field = row.kind == Kind::Upper ? value.toUpper() : value;
        if (row.kind == Kind::Folder && !field.isEmpty() && !field.endsWith(QLatin1Char('/')))
            field += QLatin1Char('/');
        return true;
    }
    case Kind::Flag:
        std::get<FlagRef>(row.field)(settings) = value.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        return true;
    case Kind::Int: {
        int number = 0;
        if (!CQoTools::Str2IntStrict(value, number) || number < row.low || number > row.high)
            return false;
        std::get<IntRef>(row.field)(settings) = number;
        return true;
    }
    case Kind::Choice: {
        int code = 0;
        if (value.isEmpty())
            return true;
        if (!ReadChoice(row, value, code))
            return false;
        std::get<IntRef>(row.field)(settings) = code;
        return true;
    }
    case Kind::Hex:
        return value.isEmpty() || ReadHex(value, std::get<MaskRef>(row.field)(settings));
    case Kind::Char: {
        const QChar first = value.isEmpty() ? QChar() : value[0].toLower();
        for (const Choice& choice : row.choices)
            if (first == QLatin1Char(choice.word[0])) {
                std::get<CharRef>(row.field)(settings) = QChar(char16_t(choice.code));
                return true;
            }
        return false;
    }
    }
    return false;
}

}  // namespace

void ReadIniKeys(const CIniParser& ini, IniSettings& settings, StartupMessages& messages)
{
    for (const Key& row : kKeys) {
        const QString* value = ini.GetValue(QLatin1String(row.key));
        if (value && !ReadKey(row, *value, settings))
            Warn(row, *value, messages);
    }
    // The CA file of the older packages is not the one delivered now.
    if (QFileInfo(settings.tcp.tcppemca).fileName().compare(QLatin1String("tvl-ca.pem"), Qt::CaseInsensitive) == 0)
        messages.Add(4013);
}

void ReadIniSettings(const CIniParser& ini, IniSettings& settings, StartupMessages& messages)
{
    ReadIniKeys(ini, settings, messages);
    ReadWebLinks(ini, settings.web_link_ln_cmd, messages);
    ReadUniversalNetplans(ini, settings.universal_netplans, messages);
    ReadDisabledOptions(ini, settings.disabled_options, messages);
}
