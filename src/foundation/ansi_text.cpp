#include "foundation/ansi_text.h"

#include <QHash>

namespace {

// Windows-1252 0x80-0x9F; the five unassigned bytes map to the C1 controls of the same value.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void Decode(QByteArrayView bytes, QChar* out)
{
    for (char byte : bytes) {
        auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? kHigh[value - 0x80] : char16_t(value));
    }
}

}  // namespace

QString DecodeAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    Decode(bytes, text.data());
    return text;
}

void DecodeAnsi(QByteArrayView bytes, QString& text)
{
    text.resize(bytes.size());
    Decode(bytes, text.data());
}

QByteArray EncodeAnsi(const QString& text)
{
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> map;
        for (int at = 0; at < 32; ++at)
            map.insert(kHigh[at], static_cast<char>(0x80 + at));
        return map;
    }();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100))
            bytes.append(static_cast<char>(unit));
        else
            bytes.append(reverse.value(unit, '?'));
    }
    return bytes;
}
