#pragma once
// The few settings that the foundation's operations read and the application fills from its configuration:
// one record, so that nothing in the foundation reaches for the application.

#include <QChar>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// A code page of the custom code-page file: a translation table with some characters mapped anew.
struct CustomCodePage {
    QString sourceTable;  // the table it is based on ("source_codepage=")
    std::vector<std::pair<int, int>> mapping;  // the "map=" pairs
};

// The locale's date layout, read once at start; a test or the options can set it.
struct LocaleDateSettings {
    int order = 1;  // 0 month-day-year, 1 day-month-year, 2 year-month-day (any other order)
    QString dateSeparator = QStringLiteral(".");
    QString timeSeparator = QStringLiteral(":");
};

struct FoundationSettings {
    int ansiCodePage = 1252;  // the "ANSI code page": Windows-1252, all 256 bytes round-trip
    int activeCodePage = 0;  // the Windows code page of the chosen code-page table; 0 for single-byte tables
    std::map<QString, CustomCodePage> customCodePages;  // by custom name
    QString cryptKey;  // the path of the key file of connection passwords, trimmed; empty when not set
    bool allowReload = false;  // "allow_reload" of the INI file is "y"
    QChar wildAll = QLatin1Char('*');  // any run of characters
    QChar wildOne = QLatin1Char('?');  // exactly one character
    LocaleDateSettings locale;
    // The key that wraps the key file of stored passwords, 64 hexadecimal digits. Every installation that
    // shares key files must share this value; key files written under another value cannot be read.
    QString aesWrappingKey = QStringLiteral("90b3f02ffae27bfb5f9beae374a7628166f6cb928d349d370ebe7c9dc65a282d");
};

// The process's record; the application writes it at start-up, before any request runs.
FoundationSettings& Settings();
