#include "libcardauth/card_fixture.h"

#include <gtest/gtest.h>

#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace qorin::test {

void KeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
void CertFree::operator()(X509* cert) const { X509_free(cert); }

Key make_key(KeyKind kind)
{
    EVP_PKEY* key = kind == KeyKind::rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    if (!key)
        throw std::runtime_error("key generation failed");
    return Key(key);
}

namespace {

void add_extension(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext)
        throw std::runtime_error("bad extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

std::string key_usage_text(uint32_t mask)
{
    static const std::pair<uint32_t, const char*> names[] = {
        {0x80, "digitalSignature"},
        {0x40, "nonRepudiation"},
        {0x20, "keyEncipherment"},
        {0x10, "dataEncipherment"},
        {0x08, "keyAgreement"},
        {0x04, "keyCertSign"},
        {0x02, "cRLSign"},
    };
    std::string text;
    for (auto [bit, name] : names)
        if (mask & bit)
            text += (text.empty() ? "" : ",") + std::string(name);
    return text;
}

Cert make_cert(EVP_PKEY* key, const std::string& cn, X509* issuer, bool ca)
{
    static long serial = 1;
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Qorin Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    if (ca)
        add_extension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    return Cert(cert);
}

std::string write_temp_pem(const TempDir& dir, const std::string& name, const std::string& text)
{
    dir.write(name, text);
    return dir.file(name);
}

}  // namespace

TestCa::TestCa() : key_(make_key(KeyKind::p256))
{
    cert_ = make_cert(key_.get(), "Qorin Test CA", nullptr, true);
    X509_sign(cert_.get(), key_.get(), EVP_sha256());
    server_key_ = make_key(KeyKind::p256);
    server_cert_ = issue(server_key_.get(), {"localhost", 0x80, "serverAuth"});
}

Cert TestCa::issue(EVP_PKEY* key, const CertSpec& spec) const
{
    Cert cert = make_cert(key, spec.common_name, cert_.get(), false);
    if (spec.key_usage)
        add_extension(cert.get(), cert_.get(), NID_key_usage, "critical," + key_usage_text(spec.key_usage));
    if (!spec.extended_usage.empty())
        add_extension(cert.get(), cert_.get(), NID_ext_key_usage, spec.extended_usage);
    X509_sign(cert.get(), key_.get(), EVP_sha256());
    return cert;
}

namespace {

template <class Write> std::string pem_text(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

std::string key_pem(EVP_PKEY* key)
{
    return pem_text([&](BIO* bio) { PEM_write_bio_PKCS8PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string cert_pem(X509* cert)
{
    return pem_text([&](BIO* bio) { PEM_write_bio_X509(bio, cert); });
}

std::string subject_text(X509* cert)
{
    char text[512];
    X509_NAME_oneline(X509_get_subject_name(cert), text, sizeof text);
    return text;
}

std::string run_command(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::array<char, 512> chunk;
    while (size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), got);
    int status = ::pclose(pipe);
    if (status != 0)
        throw std::runtime_error(command + " failed: " + output);
    return output;
}

SoftToken::SoftToken(const TempDir& dir, const std::string& label) : dir_(dir), label_(label)
{
    std::filesystem::create_directories(dir.file("tokens"));
    dir.write("softhsm2.conf", "directories.tokendir = " + dir.file("tokens") + "\nobjectstore.backend = file\n");
    ::setenv("SOFTHSM2_CONF", dir.file("softhsm2.conf").c_str(), 1);
    run_command("softhsm2-util --init-token --free --label '" + label + "' --pin '" + std::string(card_pin) +
        "' --so-pin 5678");
}

void SoftToken::add_key_only(EVP_PKEY* key, const std::string& id_hex, const std::string& label) const
{
    std::string file = write_temp_pem(dir_, "import-" + id_hex + ".key", key_pem(key));
    run_command("softhsm2-util --import '" + file + "' --token '" + label_ + "' --label '" + label + "' --id " +
        id_hex + " --pin '" + card_pin + "'");
}

void SoftToken::add(EVP_PKEY* key, X509* cert, const std::string& id_hex, const std::string& label) const
{
    add_key_only(key, id_hex, label);
    unsigned char* der = nullptr;
    int length = i2d_X509(cert, &der);
    dir_.write("import-" + id_hex + ".der", std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);
    run_command(std::string("pkcs11-tool --module ") + softhsm_module + " --token-label '" + label_ + "' -l -p '" +
        card_pin + "' -w '" + dir_.file("import-" + id_hex + ".der") + "' -y cert --id " + id_hex + " --label '" +
        label + "'");
}

CardFolders::CardFolders(const TempDir& dir) : root_(dir.file("data") + "/qorin/cardauth")
{
    std::filesystem::create_directories(root_);
    ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
}

void CardFolders::add_container(
    const std::string& provider, const std::string& container, uint32_t key_type, EVP_PKEY* key, X509* cert) const
{
    std::string folder = root_ + "/providers/" + provider + "/" + container;
    std::filesystem::create_directories(folder);
    std::string stem = folder + (key_type == 1 ? "/keyexchange" : "/signature");
    if (key)
        std::ofstream(stem + ".key") << key_pem(key);
    if (cert)
        std::ofstream(stem + ".crt") << cert_pem(cert);
}

void CardFolders::add_store_entry(const std::string& store, const std::string& file, EVP_PKEY* key, X509* cert) const
{
    std::string folder = root_ + "/stores/" + store;
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + file) << cert_pem(cert) << (key ? key_pem(key) : "");
}

namespace {

SSL_CTX* make_ctx(const TestCa& ca, const SSL_METHOD* method, bool tls13)
{
    SSL_CTX* ctx = SSL_CTX_new(method);
    SSL_CTX_set_min_proto_version(ctx, tls13 ? TLS1_3_VERSION : TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(ctx, tls13 ? TLS1_3_VERSION : TLS1_2_VERSION);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca.cert());
    return ctx;
}

}  // namespace

TlsServer::TlsServer(const TestCa& ca, bool tls13)
{
    ::signal(SIGPIPE, SIG_IGN);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, &ca, tls13] {
        SSL_CTX* ctx = make_ctx(ca, TLS_server_method(), tls13);
        SSL_CTX_use_certificate(ctx, ca.server_cert());
        SSL_CTX_use_PrivateKey(ctx, ca.server_key());
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        int fd = ::accept(listener_, nullptr, nullptr);
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            X509* peer = SSL_get1_peer_certificate(ssl);
            seen_ = peer ? subject_text(peer) : "error: no peer certificate";
            X509_free(peer);
            char byte = 0;
            if (SSL_read(ssl, &byte, 1) == 1)
                SSL_write(ssl, &byte, 1);
        } else {
            char reason[256];
            ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
            seen_ = std::string("error: ") + reason;
        }
        SSL_free(ssl);
        ::close(fd);
        SSL_CTX_free(ctx);
        // The thread's error queue and other thread state go now, not at some later point the leak check misses.
        OPENSSL_thread_stop();
    });
}

std::string TlsServer::finish()
{
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
    return seen_;
}

TlsServer::~TlsServer() { finish(); }

std::string handshake(const TestCa& ca, EVP_PKEY* client_key, X509* client_cert, bool tls13)
{
    TlsServer server(ca, tls13);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port());
    SSL_CTX* ctx = make_ctx(ca, TLS_client_method(), tls13);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    bool usable = SSL_CTX_use_certificate(ctx, client_cert) == 1 && SSL_CTX_use_PrivateKey(ctx, client_key) == 1;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    std::string client_error;
    if (!usable)
        client_error = "error: client key or certificate refused";
    if (SSL_connect(ssl) == 1) {
        char byte = 'x';
        SSL_write(ssl, &byte, 1);
        SSL_read(ssl, &byte, 1);
    } else if (client_error.empty()) {
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        client_error = std::string("error: client handshake failed: ") + reason;
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(ctx);
    std::string seen = server.finish();
    return client_error.empty() ? seen : client_error + " / " + seen;
}

}  // namespace qorin::test
