#include "foundation/secret_text.h"

#include "foundation/basekit/crypt_aes_base.h"
#include "foundation/basekit/crypt_helper.h"

#include <algorithm>
#include <array>

namespace {

// Random once per process; a text masked with it is no longer found by a search for the text.
const std::array<char16_t, 64>& Pad()
{
    static const std::array<char16_t, 64> pad = [] {
        std::array<char16_t, 64> bytes {};
        Tvl::CryptHelper::system_random(reinterpret_cast<uint8_t*>(bytes.data()), sizeof bytes);
        return bytes;
    }();
    return pad;
}

template <class Pointer> void WipeBuffer(Pointer& d)
{
    using Char = std::remove_pointer_t<decltype(d.data())>;
    Char* start = d.data() - d.freeSpaceAtBegin();
    Tvl::wipe_bytes(start, size_t(d.constAllocatedCapacity()) * sizeof(Char));
}

}  // namespace

namespace CQoTools {

void WipeText(QString& text)
{
    auto& d = text.data_ptr();
    if (d.d_ptr() && !d.isShared())
        WipeBuffer(d);
    text.clear();
}

void WipeText(QByteArray& bytes)
{
    auto& d = bytes.data_ptr();
    if (d.d_ptr() && !d.isShared())
        WipeBuffer(d);
    bytes.clear();
}

void WipeEveryCopy(const QString& text)
{
    auto& d = const_cast<QString&>(text).data_ptr();
    if (d.d_ptr())
        WipeBuffer(d);
}

}  // namespace CQoTools

SecretText::SecretText(const QString& plain) : m_masked(size_t(plain.size()))
{
    const auto& pad = Pad();
    for (size_t at = 0; at < m_masked.size(); ++at)
        m_masked[at] = char16_t(plain.at(qsizetype(at)).unicode() ^ pad[at % pad.size()]);
}

QString SecretText::Plain() const
{
    const auto& pad = Pad();
    QString plain(qsizetype(m_masked.size()), Qt::Uninitialized);
    for (size_t at = 0; at < m_masked.size(); ++at)
        plain[qsizetype(at)] = QChar(char16_t(m_masked[at] ^ pad[at % pad.size()]));
    return plain;
}

bool KeepLongestFirst(std::vector<SecretText>& secrets, const SecretText& secret)
{
    // Equal texts are equal masked, as every one is masked with the same pad.
    if (secret.IsEmpty() || std::find(secrets.begin(), secrets.end(), secret) != secrets.end())
        return false;
    auto at = std::find_if(
        secrets.begin(), secrets.end(), [&](const SecretText& kept) { return kept.Length() < secret.Length(); });
    secrets.insert(at, secret);
    return true;
}

QString MaskSecrets(const std::vector<SecretText>& secrets, const QString& text)
{
    if (secrets.empty() || text.isEmpty())
        return text;
    std::vector<QString> values;
    for (const SecretText& secret : secrets)
        if (!secret.IsEmpty())  // an empty one would match everywhere and never move on
            values.push_back(secret.Plain());
    // Put together anew: a copy changed in place would keep the value in its buffer.
    QString masked;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < text.size();) {
        auto value = std::find_if(values.begin(), values.end(),
            [&](const QString& secret) { return QStringView(text).sliced(at).startsWith(secret); });
        if (value == values.end()) {
            ++at;
            continue;
        }
        if (masked.isNull())
            masked.reserve(text.size() + 16);
        masked += QStringView(text).sliced(copied, at - copied);
        masked += QLatin1String("***");
        at += value->size();
        copied = at;
    }
    for (QString& value : values)
        CQoTools::WipeText(value);
    if (masked.isNull())
        return text;
    masked += QStringView(text).sliced(copied);
    return masked;
}

namespace {

thread_local const std::vector<SecretText>* t_tracedSecrets = nullptr;

}  // namespace

TracedSecrets::TracedSecrets(const std::vector<SecretText>& secrets) : m_outer(t_tracedSecrets)
{
    t_tracedSecrets = &secrets;
}

TracedSecrets::~TracedSecrets() { t_tracedSecrets = m_outer; }

QString TracedSecrets::Masked(const QString& text)
{
    return t_tracedSecrets ? MaskSecrets(*t_tracedSecrets, text) : text;
}
