#pragma once
// The process-wide settings of the communication library that start-up and the smart-card set-up make, in
// one place: the application tells this object, which passes each call on to libnetcomm with its texts in
// the 8-bit code page. Tests of start-up watch the calls through a recording stand-in.

#include <QString>

#include <cstdint>

class CommLibrary {
public:
    virtual ~CommLibrary() = default;
    virtual void SetProtocol(int protocol) = 0;
    virtual void SetSecurityLevel(int level) = 0;
    virtual void SetCryptMode(int mode) = 0;
    virtual void SetCommonName(const QString& name) = 0;
    virtual void SetPemCa(const QString& path) = 0;
    // 0 when registered.
    virtual int RegisterPki(void* pki, uint32_t version) = 0;
    virtual void UnregisterPki() = 0;
    virtual void InitLogger(const QString& configuration) = 0;
    virtual void LoggerPrologue(const QString& title, const QString& compiled, const QString& started) = 0;
    // The names of the translation tables, in their order.
    virtual QString TableList() = 0;
    // Makes the table at that position of the list the current one; 0, or -1 for no such table.
    virtual int SetTable(int index) = 0;

    // libnetcomm.
    static CommLibrary& Process();
};
