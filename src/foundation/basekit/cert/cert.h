#pragma once
// Certificates behind one interface, whether they come from the system's CA store or are OpenSSL X509
// objects, and named stores of each kind; a system store is copied into an OpenSSL store by way of the DER
// form. Every failure is thrown as a Tvl error; creation and destruction are traced.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct x509_store_st X509_STORE;
typedef struct ssl_ctx_st SSL_CTX;

namespace Tvl {

class Cert {
public:
    virtual ~Cert() = default;
    virtual std::string get_der_data() const = 0;
    virtual void write_der_file(const std::string& path) const;
    virtual std::string get_subject_name() const = 0;
    virtual std::string get_issuer_name() const = 0;
    virtual std::string get_subject_simple_name() const = 0;
    virtual std::string get_issuer_simple_name() const = 0;
    virtual std::string to_str() const;
    virtual std::ostream& print(std::ostream& out) const;
};

struct OsslHelper {
    // The subject's or issuer's name in OpenSSL's one-line form; throws on a null certificate.
    static std::string cert_name_to_str(X509* cert, bool subject);
};

class OsslCert : public Cert {
public:
    explicit OsslCert(const std::string& der);
    ~OsslCert() override;
    OsslCert(const OsslCert&) = delete;
    OsslCert& operator=(const OsslCert&) = delete;
    std::string get_der_data() const override;
    std::string get_subject_name() const override;
    std::string get_issuer_name() const override;
    std::string get_subject_simple_name() const override { return get_subject_name(); }
    std::string get_issuer_simple_name() const override { return get_issuer_name(); }
    X509* x509() const { return cert_; }

private:
    X509* cert_ = nullptr;
    bool owned_ = true;
};

// A certificate of the system store: its encoded bytes, as the store holds them, and their parse for the names
// (the RFC 2253 form; the simple form is the common name, or the first entry when there is none). Bytes that
// do not parse give empty names; a copy into an OpenSSL store refuses them.
class WinCert : public Cert {
public:
    explicit WinCert(std::string der);
    ~WinCert() override;
    WinCert(const WinCert&) = delete;
    WinCert& operator=(const WinCert&) = delete;
    std::string get_der_data() const override { return der_; }
    std::string get_subject_name() const override;
    std::string get_issuer_name() const override;
    std::string get_subject_simple_name() const override;
    std::string get_issuer_simple_name() const override;

private:
    std::string der_;
    X509* cert_ = nullptr;
};

// The system store of a name: "ROOT" is the system CA bundle (SSL_CERT_FILE overrides its path); another
// name is a PEM file of that path. Its certificate blocks are read once, at construction; a damaged block
// stays in the store as the bytes it gave, so that the copy skips it and keeps the others.
class WinCertStoreImp {
public:
    explicit WinCertStoreImp(const std::string& name);
    ~WinCertStoreImp();
    std::unique_ptr<WinCert> get_first_cert();
    std::unique_ptr<WinCert> get_next_cert(const WinCert& previous);
    // The bundle file that "ROOT" stands for.
    static std::string root_bundle_path();
    // Adds DER bytes as a further certificate (tests).
    void add_der(std::string der) { ders_.push_back(std::move(der)); }

private:
    std::unique_ptr<WinCert> get_next_cert_at();
    const std::string& name_;
    std::vector<std::string> ders_;
    size_t next_ = 0;
};

class OsslCertStoreImp {
public:
    // With a context its own store is used (and the file loaded into it); without one a store is made.
    OsslCertStoreImp(const std::string& name, SSL_CTX* context, const std::string& file);
    ~OsslCertStoreImp();
    void add_cert(const OsslCert& cert);
    X509_STORE* store() const { return store_; }

private:
    const std::string& name_;
    X509_STORE* store_ = nullptr;
    SSL_CTX* context_ = nullptr;
};

template <class C, class Imp> class CertStore;

template <> class CertStore<WinCert, WinCertStoreImp> {
public:
    explicit CertStore(const std::string& name);
    ~CertStore();
    const std::string& name() const { return name_; }
    WinCertStoreImp& imp() { return *imp_; }

private:
    std::string name_;
    std::unique_ptr<WinCertStoreImp> imp_;
};

template <> class CertStore<OsslCert, OsslCertStoreImp> {
public:
    CertStore(const std::string& name, SSL_CTX* context, const std::string& file);
    ~CertStore();
    // Copies every certificate of the other store; skips (and traces) those that fail; the count added.
    unsigned convert(CertStore<WinCert, WinCertStoreImp>* other);
    const std::string& name() const { return name_; }
    OsslCertStoreImp& imp() { return *imp_; }

private:
    std::string name_;
    std::unique_ptr<OsslCertStoreImp> imp_;
};

using WinCertStore = CertStore<WinCert, WinCertStoreImp>;
using OsslCertStore = CertStore<OsslCert, OsslCertStoreImp>;

}  // namespace Tvl
