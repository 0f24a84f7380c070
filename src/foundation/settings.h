#pragma once
// The few settings that the foundation's operations read and the application fills from its configuration:
// one record, so that nothing in the foundation reaches for the application.

#include <QString>

struct FoundationSettings {
    int ansiCodePage = 1252;  // the "ANSI code page": Windows-1252, all 256 bytes round-trip
    // The key that wraps the key file of stored passwords, 64 hexadecimal digits. Every installation that
    // shares key files must share this value; key files written under another value cannot be read.
    QString aesWrappingKey = QStringLiteral("90b3f02ffae27bfb5f9beae374a7628166f6cb928d349d370ebe7c9dc65a282d");
    // Further fields are added by the operations that read them, each with its default.
};

// The process's record; the application writes it at start-up, before any request runs.
FoundationSettings& Settings();
