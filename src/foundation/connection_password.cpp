#include "foundation/connection_password.h"

#include "foundation/basekit/crypt_aes.h"
#include "foundation/basekit/crypt_aes_base.h"
#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/secret_text.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"
#include "libnetcomm/netcomm.h"

#include <array>
#include <cstring>
#include <exception>

namespace CQoTools {

namespace {

constexpr size_t kvl_buffer_size = 1024;

std::string Narrow(const QString& text)
{
    QByteArray bytes = CStdioFileEx::ToNarrow(text, -1);
    std::string narrow(bytes.constData(), static_cast<size_t>(bytes.size()));
    CQoTools::WipeText(bytes);
    return narrow;
}

// The bytes in between are wiped: one side of every conversion here is a password.
QString Wide(const std::string& bytes)
{
    QByteArray narrow(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString wide = CStdioFileEx::ToWide(narrow, -1);
    CQoTools::WipeText(narrow);
    return wide;
}

QString Wide(std::string&& bytes)
{
    QString wide = Wide(static_cast<const std::string&>(bytes));
    Tvl::wipe_bytes(bytes.data(), bytes.size());
    return wide;
}

void LogError(int number) { CLog::Process().Error(MessageText(number), number); }

bool KeyLibraryAvailable() { return cm_has_kvl_dll() != 0; }

QString KeyFilePath() { return Settings().cryptKey.trimmed(); }

// Both arrays are wiped afterwards: one of them always holds the password.
struct KvlBuffers {
    std::array<char, kvl_buffer_size> in {};
    std::array<char, kvl_buffer_size> out {};
    ~KvlBuffers()
    {
        Tvl::wipe_bytes(in.data(), in.size());
        Tvl::wipe_bytes(out.data(), out.size());
    }
    void Fill(const QString& text)
    {
        std::string narrow = Narrow(text);
        std::strncpy(in.data(), narrow.c_str(), in.size() - 1);
        Tvl::wipe_bytes(narrow.data(), narrow.size());
    }
    std::string Result() const { return std::string(out.data(), strnlen(out.data(), out.size())); }
};

template <class Operation> QString WithAesKey(Operation operation)
{
    const QString path = KeyFilePath();
    if (path.isEmpty())
        return {};
    try {
        const auto wrapping = Tvl::WrappingKey::from_hex(Settings().aesWrappingKey.toStdString());
        Tvl::CryptAES cipher(Tvl::CryptAESKey::CreateFromFile(path.toStdString(), wrapping));
        return operation(cipher);
    } catch (const std::exception& e) {
        // The reason names the file or the kind of damage, never the text itself.
        QO_TRACE(QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace

QString EncodeTcpPwdAes(const QString& password)
{
    return WithAesKey([&](Tvl::CryptAES& cipher) {
        std::string plain = Narrow(password);
        QString stored = Wide(cipher.encrypt(plain));
        Tvl::wipe_bytes(plain.data(), plain.size());
        return stored;
    });
}

QString DecodeTcpPwdAes(const QString& stored)
{
    return WithAesKey([&](Tvl::CryptAES& cipher) {
        std::string plain;
        cipher.decrypt(Narrow(stored), plain);
        return Wide(std::move(plain));
    });
}

QString EncodeTcpPwdKvl(const QString& password)
{
    KvlBuffers buffers;
    buffers.Fill(password);
    cm_encrypt(buffers.out.data(), buffers.in.data(), 0, 1);
    return Wide(buffers.Result());
}

QString DecodeTcpPwdKvl(const QString& stored)
{
    KvlBuffers buffers;
    buffers.Fill(stored);
    cm_decrypt(buffers.out.data(), buffers.in.data(), 0, static_cast<int32_t>(buffers.out.size()));
    return Wide(buffers.Result());
}

QString EncodeTcpPwd(const QString& password)
{
    const bool library = KeyLibraryAvailable();
    if (!KeyFilePath().isEmpty()) {
        QString stored = EncodeTcpPwdAes(password);
        if (stored.isEmpty()) {
            LogError(6034);
            return {};
        }
        QO_TRACE(QStringLiteral("The password has been encrypted successfully"));
        return stored;
    }
    if (!library) {
        LogError(6036);
        return {};
    }
    QString stored = EncodeTcpPwdKvl(password);
    if (stored.isEmpty()) {
        LogError(6035);
        return {};
    }
    QO_TRACE(QStringLiteral("The password has been encrypted successfully"));
    return stored;
}

QString DecodeTcpPwd(const QString& stored)
{
    const bool library = KeyLibraryAvailable();
    const bool keyFile = !KeyFilePath().isEmpty();
    QString password;
    if (library)
        password = DecodeTcpPwdKvl(stored);
    if (password.isEmpty() && keyFile)
        password = DecodeTcpPwdAes(stored);
    if (!password.isEmpty()) {
        QO_TRACE(QStringLiteral("The password has been decrypted successfully"));
        return password;
    }
    LogError(library ? (keyFile ? 6030 : 6031) : (keyFile ? 6032 : 6033));
    return {};
}

bool NameSaysPassword(const QString& name)
{
    return name.contains(QLatin1String("PASS"), Qt::CaseInsensitive) ||
        name.contains(QLatin1String("PWD"), Qt::CaseInsensitive);
}

}  // namespace CQoTools
