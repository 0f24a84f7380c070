#include "foundation/catalogue.h"

#include "foundation/log.h"

std::map<int, QString> g_mapMessageTexts;

namespace {

struct CatalogueEntry {
    int number;
    const char* text;
};

// The texts are the ones peers and operators know by number; their spelling stays as shipped.
const CatalogueEntry kTexts[] = {
    {1001, "Closing the previous connection"},
    {1002, "Connected successfully"},
    {1003, "Selected display: %s"},
    {1004, "Records found: %s"},
    {1005, "SQL generated successfully"},
    {1006, "GUI message: %s"},
    {1007, "Selected line command: %s"},
    {1008, "Document created: %s"},
    {1009, "Document opened: %s"},
    {1010, "Document saved: %s"},
    {1011, "Configuration updated successfully"},
    {1012, "Search for loops: %s loops found"},
    {1013, "Search for redundant links: %s links found"},
    {1014, "Batch Interface mode activated"},
    {1015, "Command file: %s"},
    {1016, "Using variable: %s"},
    {1017, "TCP/IP message: %s"},
    {1019, "Netplan Rendering completed"},
    {1020, "Barchart Rendering completed"},
    {1021, "Table Rendering completed"},
    {1022, "Automatically disconnected due to inactivity"},
    {1023, "The chart definition has been successfully exported to file: %s"},
    {1024, "SQL file created"},
    {1025, "PKI debug mode activated"},
    {4001, "Invalid statement in INI file at line: %s"},
    {4002, "Wrong name of universal netplan found in INI file: %s"},
    {4003, "Invalid option of universal netplan found in INI file: %s"},
    {4004,
        "Invalid value of PROFILE_DIRECTORY option found in INI file: %s - using the standard profile directory "
        "instead."},
    {4005,
        "Failed to get the Windows user while substituting PROFILE_DIRECTORY option in the INI file - using the "
        "standard profile directory instead."},
    {4006,
        "Failed to open/read the INI file specified as the command line parameter (%s). Using the default INI file "
        "insterad."},
    {4007, "Failed to open the main configuration file (%s). All options are set to default values."},
    {4008, "Wrong name of disabled option found in INI file: %s"},
    {4009, "Wrong value of disabled option found in INI file (1 or 0 is expected): %s"},
    {4010, "Missing disabled option in INI file: %s"},
    {4011, "Invalid value of TCP/IP option in INI file: %s"},
    {4012, "PKI interface is not selected in the INI file and TCPCRYPT = 4"},
    {4013,
        "Please check the certificate. You use tvl-ca.pem but tvl-ca-store.pem is the default one provided by "
        "Talvora."},
    {4014, "Missing name option in INI file in web_link_ln_cmd section in display : %s"},
    {4015, "Missing link_base option in INI file in web_link_ln_cmd section in display : %s"},
    {4016, "Unable to parse INI option's value in web_link_ln_cmd section, value: %s"},
    {6001, "Memory allocation failed"},
    {6002, "Failed to insert item to a container"},
    {6003, "Invalid logon"},
    {6004, "Logon failed"},
    {6005, "Failed to open document: %s"},
    {6006, "Failed to save document: %s"},
    {6007, "Failed to save the configuration"},
    {6008, "TCP/IP error (failed to send or receive data)"},
    {6009, "Invalid command line parameters"},
    {6010, "Failed to open the file: %s"},
    {6011, "An error occured while reading the file: %s"},
    {6012, "An error found in the definition of custom codepages, the source codepage was not found: %s"},
    {6013, "An error found in the definition of custom codepages, the new codepage already exists: %s"},
    {6014,
        "An error found in the definition of custom codepages, new_codepage option found without preceding "
        "source_codepage: %s"},
    {6015, "An error found in the definition of custom codepages, invalid syntax of map option"},
    {6016, "An error found in the definition of custom codepages, unknown option"},
    {6017,
        "An error found in the definition of custom codepages, map option found without source or new codepage "
        "options"},
    {6018, "An error found in the definition of custom codepages, invalid value in the map option"},
    {6019, "Failed to export the chart definition to file: %s"},
    {6020, "Failed to import charts to the chart library from file: %s"},
    {6021, "Unknown PKI interface found in the INI file: %s"},
    {6022, "Incorrect version of PKI interface"},
    {6023, "Failed to get PKI interface"},
    {6024, "Failed to set PKI default key"},
    {6025, "Failed to register PKI interface"},
    {6026, "Invalid date/time in %s format: %s"},
    {6027, "Invalid key usage filter type. Allowed values are: all, exact, exact_none"},
    {6028, "Invalid value of key usage filter. A hexadeximal number is required."},
    {6029,
        "The logon has failed due to missing libckvl-1.dll. This file is needed for connection with TCPCRYPT=1. "
        "You must either use higher TCPCRYPT or install the client with AES support."},
    {6030,
        "Failed to decrypt the password. Both methods (using libckvl-1.dll and using the key specified in INI) "
        "were tried but no one succeeded."},
    {6031,
        "Failed to decrypt the password using libckvl-1.dll. The new method using the crypt key was not tried as "
        "no key was assigned to CRYPTKEY INI option."},
    {6032,
        "Failed to decrypt the password using the key specified in the INI file. The old method of decryption "
        "using libckvl-1.dll was not tried as this library was missing."},
    {6033,
        "The password can't be decrypted because neither libckvl-1.dll library is loaded nor CRYPTKEY is set in "
        "the INI file."},
    {6034, "The password encryption has failed. The key specified in INI file was used."},
    {6035, "The password encryption has failed. The encryption tried to use libckvl-1.dll library."},
    {6036,
        "It is not possible to encrypt a password because neither the key is specified in INI file nor "
        "libckvl-1.dll library exists."},
    {6037, "The file specified in TCPPEMCA parameter was not found or was empty."},
};

// Filled before main, so that no thread ever sees the map change.
const bool g_filled = (InitMessageTexts(), true);

}  // namespace

void InitMessageTexts()
{
    for (const CatalogueEntry& entry : kTexts)
        g_mapMessageTexts[entry.number] = QString::fromLatin1(entry.text);
}

QString MessageText(int number)
{
    const auto found = g_mapMessageTexts.find(number);
    return found == g_mapMessageTexts.end() ? QString() : found->second;
}

QString FillMessageText(const QString& text, const QStringList& arguments)
{
    QString out;
    out.reserve(text.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('s')) {
                if (next < arguments.size())
                    out += arguments[next];
                ++next;
                ++i;
                continue;
            }
            if (text[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString LogMessage(int number, const QStringList& arguments) { return LogMessage(CLog::Process(), number, arguments); }

QString LogMessage(CLog& log, int number, const QStringList& arguments)
{
    const QString text = FillMessageText(MessageText(number), arguments);
    if (number >= 6000)
        return log.Error(text, number);
    if (number >= 4000)
        return log.Warning(text, number);
    return log.Info(text, number);
}
