#include "shell/tcp_password.h"

#include "foundation/basekit/crypt_aes.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"
#include "libnetcomm/netcomm.h"

#include <array>
#include <cstring>

namespace CQoTools {

namespace {

constexpr size_t kBufferSize = 1024;

QString KeyFilePath() { return Settings().cryptKey.trimmed(); }
bool HasKeyLibrary() { return cm_has_kvl_dll() != 0; }

std::unique_ptr<Tvl::CryptAES> LoadCipher()
{
    const std::string path = CStdioFileEx::ToNarrow(KeyFilePath(), -1).toStdString();
    const Tvl::WrappingKey wrapping = Tvl::WrappingKey::from_hex(Settings().aesWrappingKey.toStdString());
    return std::make_unique<Tvl::CryptAES>(Tvl::CryptAESKey::CreateFromFile(path, wrapping));
}

// Copies the 8-bit text into a zeroed buffer, bounded, and wipes both buffers afterwards.
template <class F> QString ThroughBuffers(const QString& text, F&& call)
{
    std::array<char, kBufferSize> in {};
    std::array<char, kBufferSize> out {};
    const QByteArray narrow = CStdioFileEx::ToNarrow(text, -1);
    std::memcpy(in.data(), narrow.constData(), std::min<size_t>(size_t(narrow.size()), kBufferSize - 1));
    QString result;
    try {
        call(out.data(), in.data());
        out.back() = '\0';
        result = CStdioFileEx::ToWide(QByteArray(out.data()), -1);
    } catch (...) {
        result.clear();
    }
    Tvl::wipe_bytes(reinterpret_cast<uint8_t*>(in.data()), in.size());
    Tvl::wipe_bytes(reinterpret_cast<uint8_t*>(out.data()), out.size());
    return result;
}

}  // namespace

QString EncodeTcpPwdAes(const QString& password)
{
    if (KeyFilePath().isEmpty())
        return {};
    try {
        auto cipher = LoadCipher();
        return QString::fromStdString(cipher->encrypt(CStdioFileEx::ToNarrow(password, -1).toStdString()));
    } catch (...) {
        return {};
    }
}

QString DecodeTcpPwdAes(const QString& stored)
{
    if (KeyFilePath().isEmpty())
        return {};
    try {
        auto cipher = LoadCipher();
        std::string plain;
        cipher->decrypt(stored.toStdString(), plain);
        QString result = CStdioFileEx::ToWide(QByteArray::fromStdString(plain), -1);
        Tvl::wipe_bytes(reinterpret_cast<uint8_t*>(plain.data()), plain.size());
        return result;
    } catch (...) {
        return {};
    }
}

QString EncodeTcpPwdKvl(const QString& password)
{
    return ThroughBuffers(password, [](char* out, const char* in) { cm_encrypt(out, in, 0, 1); });
}

QString DecodeTcpPwdKvl(const QString& stored)
{
    return ThroughBuffers(stored, [](char* out, const char* in) { cm_decrypt(out, in, 0, int32_t(kBufferSize)); });
}

QString EncodeTcpPwd(const QString& password)
{
    const bool library = HasKeyLibrary();
    QString stored;
    if (!KeyFilePath().isEmpty()) {
        stored = EncodeTcpPwdAes(password);
        if (stored.isEmpty()) {
            LogMessage(6034);
            return {};
        }
    } else if (!library) {
        LogMessage(6036);
        return {};
    } else {
        stored = EncodeTcpPwdKvl(password);
        if (stored.isEmpty()) {
            LogMessage(6035);
            return {};
        }
    }
    QO_TRACE("The password has been encrypted successfully");
    return stored;
}

QString DecodeTcpPwd(const QString& stored)
{
    const bool library = HasKeyLibrary();
    const bool keyFile = !KeyFilePath().isEmpty();
    QString plain;
    if (library)
        plain = DecodeTcpPwdKvl(stored);
    if (plain.isEmpty() && keyFile)
        plain = DecodeTcpPwdAes(stored);
    if (!plain.isEmpty()) {
        QO_TRACE("The password has been decrypted successfully");
        return plain;
    }
    LogMessage(library && keyFile ? 6030 : library ? 6031 : keyFile ? 6032 : 6033);
    return {};
}

}  // namespace CQoTools
