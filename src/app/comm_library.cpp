#include "app/comm_library.h"

#include "foundation/text_file.h"

#if __has_include("libnetcomm/netcomm.h")
#include "libnetcomm/netcomm.h"
#define QORIN_HAS_NETCOMM 1
#endif

namespace {

#ifdef QORIN_HAS_NETCOMM
QByteArray Narrow(const QString& text) { return CStdioFileEx::ToNarrow(text, -1); }

class NetcommLibrary : public CommLibrary {
public:
    void SetProtocol(int protocol) override { cm_set_protocol(protocol); }
    void SetSecurityLevel(int level) override { cm_set_security_level(level); }
    void SetCryptMode(int mode) override { cm_set_crypt_mode(mode); }
    void SetCommonName(const QString& name) override { cm_set_common_name(Narrow(name).constData()); }
    void SetPemCa(const QString& path) override { cm_set_pem_ca(Narrow(path).constData()); }
    int RegisterPki(void* pki, uint32_t version) override { return cm_pki_register_if(pki, version); }
    void UnregisterPki() override { cm_pki_unregister_if(); }
    void InitLogger(const QString& configuration) override
    {
        cm_logger_init("library", "karvex", -1, "", Narrow(configuration).constData(), nullptr, 0, nullptr);
    }
    void LoggerPrologue(const QString& title, const QString& compiled, const QString& started) override
    {
        cm_logger_proLog(Narrow(title).constData(), Narrow(compiled).constData(), Narrow(started).constData());
    }
    QString TableList() override
    {
        const char* list = cm_trnslt_getTableList();
        return list ? CStdioFileEx::ToWide(QByteArray(list), -1) : QString();
    }
    int SetTable(int index) override { return index < 0 ? -1 : cm_trnslt_setTable(uint32_t(index)); }
};
#else
// A build whose communication library has no interface yet: settings go nowhere and no table is known.
class NetcommLibrary : public CommLibrary {
public:
    void SetProtocol(int) override { }
    void SetSecurityLevel(int) override { }
    void SetCryptMode(int) override { }
    void SetCommonName(const QString&) override { }
    void SetPemCa(const QString&) override { }
    int RegisterPki(void*, uint32_t) override { return -1; }
    void UnregisterPki() override { }
    void InitLogger(const QString&) override { }
    void LoggerPrologue(const QString&, const QString&, const QString&) override { }
    QString TableList() override { return {}; }
    int SetTable(int) override { return -1; }
};
#endif

}  // namespace

CommLibrary& CommLibrary::Process()
{
    static NetcommLibrary library;
    return library;
}
