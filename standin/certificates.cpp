#include "certificates.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace standin {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key NewKey() { return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension) {
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
}

Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    Cert cert(X509_new(), &X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Ulmix stand-in"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (!issuer) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        return Cert(nullptr, &X509_free);
    return cert;
}

template <class Write> bool WritePem(const QString& path, Write write, bool secret)
{
    QFile::remove(path);
    BIO* bio = BIO_new(BIO_s_mem());
    bool ok = write(bio);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    QFile file(path);
    QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ok = ok && file.open(QIODevice::WriteOnly) &&
        file.setPermissions(secret ? owner : owner | QFileDevice::ReadGroup | QFileDevice::ReadOther) &&
        file.write(data, size) == size;
    BIO_free(bio);
    return ok;
}

}  // namespace

bool MakeCertificates(const QString& folder, CertificateFiles& files, QString& error)
{
    Key caKey = NewKey();
    Key serverKey = NewKey();
    if (!caKey || !serverKey) {
        error = "Cannot make keys";
        return false;
    }
    Cert ca = NewCert(caKey.get(), "Ulmix stand-in CA", nullptr, nullptr, 1);
    Cert server = ca ? NewCert(serverKey.get(), "localhost", ca.get(), caKey.get(), 2) : Cert(nullptr, &X509_free);
    if (!ca || !server) {
        error = "Cannot sign the certificates";
        return false;
    }
    QDir dir(folder);
    files = {dir.filePath("standin-ca.pem"), dir.filePath("standin-server.pem"), dir.filePath("standin-server.key")};
    bool ok = WritePem(
                  files.ca, [&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()) == 1; }, false) &&
        WritePem(
            files.chain, [&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()) == 1; }, false) &&
        WritePem(
            files.key,
            [&](BIO* bio) {
                return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
            },
            true);
    if (!ok)
        error = "Cannot write the certificates into " + folder;
    return ok;
}

}  // namespace standin
