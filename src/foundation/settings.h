#pragma once
// The few settings that the foundation's operations read and the application fills from its configuration:
// one record, so that nothing in the foundation reaches for the application.

#include <QString>

struct FoundationSettings {
    int ansiCodePage = 1252;  // the "ANSI code page": Windows-1252, all 256 bytes round-trip
    // Further fields are added by the operations that read them, each with its default.
};

// The process's record; the application writes it at start-up, before any request runs.
FoundationSettings& Settings();
