#pragma once
// A fresh certificate authority and a server certificate it signed, made at each start so that the client's
// crypt mode 3 verifies the stand-in against a CA that exists nowhere else.

#include <QString>

namespace standin {

struct CertificateFiles {
    QString ca;  // the CA certificate, which the client's TCPPEMCA names
    QString chain;  // the server's certificate
    QString key;  // the server's private key (owner-only)
};

// Writes the three PEM files into the folder; false with the reason.
bool MakeCertificates(const QString& folder, CertificateFiles& files, QString& error);

}  // namespace standin
