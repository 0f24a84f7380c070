#pragma once
// Connection passwords in their stored form. Logon files and the logon request never carry a password in the
// clear: it is either an AES text under the key file that "cryptkey" names, or a D1 cipher text of the
// communication library's key-library mode. Encoding prefers the key file; decoding tries the key library
// first, so that passwords stored by either method stay readable. Every failure gives the empty text and
// one catalogue error line; no password or cipher text is ever logged.

#include <QString>

namespace CQoTools {

QString EncodeTcpPwd(const QString& password);
QString DecodeTcpPwd(const QString& stored);

// The key-file method alone; the empty text at once when no key file is set.
QString EncodeTcpPwdAes(const QString& password);
QString DecodeTcpPwdAes(const QString& stored);
// The key-library method alone.
QString EncodeTcpPwdKvl(const QString& password);
QString DecodeTcpPwdKvl(const QString& stored);

// Whether a variable's name says that it holds a password (PASS or PWD, in any case): its value is masked in
// the log and stored in the settings in the stored form above.
bool NameSaysPassword(const QString& name);

}  // namespace CQoTools
