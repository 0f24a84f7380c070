#pragma once
// Passwords in their stored form, as logon files keep them: the AES text of the key file that the INI names
// ("cryptkey"), or else the key library's D1 cipher text. Encoding prefers the key file; decoding tries the
// key library first, so that files written by either method stay readable. Every failure gives the empty
// text and one catalogue error line; no text is ever logged.

#include <QString>

namespace CQoTools {

QString EncodeTcpPwd(const QString& password);
QString DecodeTcpPwd(const QString& stored);
// The key-file method alone; empty at once without a key file.
QString EncodeTcpPwdAes(const QString& password);
QString DecodeTcpPwdAes(const QString& stored);
// The key-library method alone.
QString EncodeTcpPwdKvl(const QString& password);
QString DecodeTcpPwdKvl(const QString& stored);

}  // namespace CQoTools
