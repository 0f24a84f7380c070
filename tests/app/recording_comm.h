#pragma once
// The communication library as start-up sees it, writing down each call.

#include "app/comm_library.h"

#include <QStringList>

class RecordingComm : public CommLibrary {
public:
    void SetProtocol(int protocol) override { calls << QStringLiteral("protocol %1").arg(protocol); }
    void SetSecurityLevel(int level) override { calls << QStringLiteral("level %1").arg(level); }
    void SetCryptMode(int mode) override { calls << QStringLiteral("crypt %1").arg(mode); }
    void SetCommonName(const QString& name) override { calls << QStringLiteral("name ") + name; }
    void SetPemCa(const QString& path) override { calls << QStringLiteral("ca ") + path; }
    int RegisterPki(void*, uint32_t) override { return registerResult; }
    void UnregisterPki() override { calls << QStringLiteral("unregister"); }
    void InitLogger(const QString& configuration) override { calls << QStringLiteral("logger ") + configuration; }
    void LoggerPrologue(const QString& title, const QString&, const QString&) override
    {
        calls << QStringLiteral("prologue ") + title;
    }
    QString TableList() override { return tables; }
    int SetTable(int index) override
    {
        calls << QStringLiteral("table %1").arg(index);
        return index >= 0 && index < tables.count(';') + 1 ? 0 : -1;
    }

    QStringList calls;
    int registerResult = 0;
    QString tables = QStringLiteral("(Old) Talvora Default;USA, Canada, Brazil (IBM-037)");
};
