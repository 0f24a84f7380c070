#pragma once
// Keys, certificates, a SoftHSM token, provider and store folders, and a TLS server on loopback for the
// smart-card tests. Every test runs in a process of its own, so each builds what it needs afresh.

#include "support/temp_dir.h"

#include <openssl/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace qorin::test {

struct KeyFree {
    void operator()(EVP_PKEY* key) const;
};
struct CertFree {
    void operator()(X509* cert) const;
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

enum class KeyKind { rsa, p256 };

Key make_key(KeyKind kind);

struct CertSpec {
    std::string common_name;
    uint32_t key_usage = 0x80 | 0x20;  // digital signature, key encipherment
    std::string extended_usage = "clientAuth";  // empty: no extension
};

// A test CA, the certificates it issues and a server key made before any engine becomes OpenSSL's default.
class TestCa {
public:
    TestCa();
    Cert issue(EVP_PKEY* key, const CertSpec& spec) const;
    X509* cert() const { return cert_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    EVP_PKEY* server_key() const { return server_key_.get(); }
    X509* server_cert() const { return server_cert_.get(); }

private:
    Key key_;
    Cert cert_;
    Key server_key_;
    Cert server_cert_;
};

std::string key_pem(EVP_PKEY* key);
std::string cert_pem(X509* cert);
std::string subject_text(X509* cert);

// Letters, so that no time stamp or thread id in a log can contain it by chance.
inline const std::string card_pin = "Card-Pin-9q";
constexpr const char* softhsm_module = "/usr/lib/softhsm/libsofthsm2.so";

// A SoftHSM token "Test Card" with PIN card_pin in a folder of its own (SOFTHSM2_CONF is set for the process).
class SoftToken {
public:
    explicit SoftToken(const TempDir& dir, const std::string& label = "Test Card");
    // Imports a key and its certificate under one id (hex) and label.
    void add(EVP_PKEY* key, X509* cert, const std::string& id_hex, const std::string& label) const;
    void add_key_only(EVP_PKEY* key, const std::string& id_hex, const std::string& label) const;
    const std::string& label() const { return label_; }

private:
    const TempDir& dir_;
    std::string label_;
};

// Points XDG_DATA_HOME at the folder and writes key containers and store entries below it.
class CardFolders {
public:
    explicit CardFolders(const TempDir& dir);
    void add_container(
        const std::string& provider, const std::string& container, uint32_t key_type, EVP_PKEY* key, X509* cert) const;
    void add_store_entry(const std::string& store, const std::string& file, EVP_PKEY* key, X509* cert) const;
    std::string root() const { return root_; }

private:
    std::string root_;
};

// A TLS server on loopback that accepts one client, requires its certificate and echoes one byte; finish()
// answers the verified client subject, or "error: ..." with the reason.
class TlsServer {
public:
    TlsServer(const TestCa& ca, bool tls13);
    ~TlsServer();
    uint16_t port() const { return port_; }
    std::string finish();

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::string seen_;
    std::thread thread_;
};

// One TLS handshake on loopback with a client key and certificate; the answer is the client subject that the
// server verified, or "error: ..." with the reason.
std::string handshake(const TestCa& ca, EVP_PKEY* client_key, X509* client_cert, bool tls13);

std::string run_command(const std::string& command);

}  // namespace qorin::test
