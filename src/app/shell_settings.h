#pragma once
// What the main frame reads of the configuration. The frame and its helpers take plain values; this fills
// them from the configuration once it is built.

#include "config/cfg.h"
#include "shell/ui/main_frame.h"

#include <QString>

// The frame's settings with the smart-card, help and key-file settings its helpers read.
struct FrameConfig {
    ShellSettings shell;
    QString pkiInterface;  // "capi", "pkcs11", "capi_store" or empty
    QString pkiModule;  // pki_pkcs11_module_dll
    QString helpFormat;  // "CHM", "PDF" or "HTML"
    QString cryptKey;  // the key file of connection passwords
};

// The help kind of `help_format` (upper case already): "PDF", "HTML", or "CHM" for any other value.
QString HelpKind(const QString& format);

// From qorin.ini and the user's settings; the home URL and the last smart-card key are the run's own.
FrameConfig ReadFrameConfig(const CCfg& cfg, const QString& homeUrl = {}, const QString& lastPkiKey = {});
