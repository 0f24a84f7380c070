#include "foundation/base64_text.h"

#include "foundation/basekit/base64.h"
#include "foundation/text_file.h"

namespace {
std::string_view view(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }
QByteArray bytes_of(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

void CBase64::Encode(const QByteArray& bytes)
{
    m_plain = bytes;
    m_encoded = bytes_of(Tvl::Base64::encode(view(bytes)));
}

void CBase64::Decode(const QByteArray& characters)
{
    m_encoded.clear();
    for (char c : characters)
        if (!((c >= 7 && c <= 13) || c == ' '))
            m_encoded += c;
    m_plain = bytes_of(Tvl::Base64::decode_lenient(view(m_encoded)));
}

QString CBase64::EncodeString(const QString& text)
{
    Encode(CStdioFileEx::ToNarrow(text, -1));
    return QString::fromLatin1(m_encoded);
}

QString CBase64::DecodeString(const QString& text)
{
    Decode(CStdioFileEx::ToNarrow(text, -1));
    qsizetype end = m_plain.indexOf('\0');
    return CStdioFileEx::ToWide(end < 0 ? m_plain : m_plain.left(end), -1);
}
