#include "conversation/wire.h"

#include <charconv>

namespace wire {

Writer::Writer(QByteArrayView name) : m_payload(name.toByteArray()) { m_first = false; }

void Writer::Separate()
{
    if (!m_first)
        m_payload.append(' ');
    m_first = false;
}

Writer& Writer::Word(QByteArrayView word)
{
    Separate();
    m_payload.append(word);
    return *this;
}

Writer& Writer::Number(int64_t value)
{
    Separate();
    m_payload.append(QByteArray::number(static_cast<qlonglong>(value)));
    return *this;
}

Writer& Writer::Digits(int64_t value, int width)
{
    Separate();
    QByteArray digits = QByteArray::number(static_cast<qlonglong>(value < 0 ? -value : value));
    if (value < 0)
        m_payload.append('-');
    m_payload.append(QByteArray(qMax(0, width - digits.size() - (value < 0 ? 1 : 0)), '0')).append(digits);
    return *this;
}

Writer& Writer::Text(QByteArrayView bytes)
{
    Separate();
    m_payload.append(QByteArray::number(bytes.size())).append(':').append(bytes);
    return *this;
}

Writer& Writer::Key(QByteArrayView key, int64_t value)
{
    Separate();
    m_payload.append(key).append('=').append(QByteArray::number(static_cast<qlonglong>(value)));
    return *this;
}

Writer& Writer::KeyText(QByteArrayView key, QByteArrayView bytes)
{
    Separate();
    m_payload.append(key).append('=').append(QByteArray::number(bytes.size())).append(':').append(bytes);
    return *this;
}

Writer& Writer::Rest(QByteArrayView bytes, bool glued)
{
    if (!glued)
        Separate();
    m_first = false;
    m_payload.append(bytes);
    return *this;
}

Writer& Writer::Fixed(QByteArrayView bytes, int width)
{
    Separate();
    QByteArray cell = bytes.first(qMin<qsizetype>(width, bytes.size())).toByteArray();
    cell.append(QByteArray(width - cell.size(), ' '));
    m_payload.append(cell);
    return *this;
}

std::vector<QByteArray> Writer::Records() const
{
    std::vector<QByteArray> records;
    records.push_back(m_payload.left(kMaxPayload));
    for (qsizetype pos = kMaxPayload; pos < m_payload.size(); pos += kMaxPayload - 1)
        records.push_back('+' + m_payload.mid(pos, kMaxPayload - 1));
    return records;
}

void Reader::SkipSeparator()
{
    if (m_pos < m_body.size() && m_body[m_pos] == ' ')
        ++m_pos;
}

QByteArrayView Reader::Word()
{
    if (!m_ok || AtEnd()) {
        m_ok = false;
        return {};
    }
    qsizetype end = m_pos;
    while (end < m_body.size() && m_body[end] != ' ')
        ++end;
    QByteArrayView word = m_body.sliced(m_pos, end - m_pos);
    m_pos = end;
    SkipSeparator();
    return word;
}

std::optional<int64_t> ParseInt(QByteArrayView text)
{
    int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (text.isEmpty())
        return std::nullopt;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<int64_t> Reader::Number()
{
    auto value = ParseInt(Word());
    if (!value)
        m_ok = false;
    return value;
}

int64_t Reader::Digits(int width)
{
    QByteArrayView digits = Fixed(width);
    auto value = ParseInt(digits);
    if (!value) {
        m_ok = false;
        return 0;
    }
    return *value;
}

QByteArrayView Reader::TakeValue()
{
    // len:bytes, else a word.
    qsizetype colon = m_pos;
    while (colon < m_body.size() && colon - m_pos < 6 && m_body[colon] >= '0' && m_body[colon] <= '9')
        ++colon;
    if (colon > m_pos && colon < m_body.size() && m_body[colon] == ':') {
        auto length = ParseInt(m_body.sliced(m_pos, colon - m_pos));
        if (!length || *length > m_body.size() - colon - 1) {
            m_ok = false;
            return {};
        }
        QByteArrayView bytes = m_body.sliced(colon + 1, *length);
        m_pos = colon + 1 + *length;
        if (m_pos < m_body.size() && m_body[m_pos] != ' ') {
            m_ok = false;
            return {};
        }
        SkipSeparator();
        return bytes;
    }
    return Word();
}

QByteArrayView Reader::Text()
{
    if (!m_ok || AtEnd()) {
        m_ok = false;
        return {};
    }
    qsizetype start = m_pos;
    QByteArrayView value = TakeValue();
    // A bare word is no text.
    if (m_ok && (start == m_pos || m_body[start] < '0' || m_body[start] > '9'))
        m_ok = false;
    return m_ok ? value : QByteArrayView();
}

QByteArrayView Reader::Fixed(int width)
{
    if (!m_ok || m_body.size() - m_pos < width) {
        m_ok = false;
        return {};
    }
    QByteArrayView cell = m_body.sliced(m_pos, width);
    m_pos += width;
    SkipSeparator();
    return cell;
}

QByteArrayView Reader::Rest()
{
    if (!m_ok)
        return {};
    QByteArrayView rest = m_body.sliced(m_pos);
    m_pos = m_body.size();
    return rest;
}

QByteArrayView Reader::PeekKey() const
{
    qsizetype end = m_pos;
    while (end < m_body.size() && m_body[end] != ' ' && m_body[end] != '=')
        ++end;
    if (end >= m_body.size() || m_body[end] != '=')
        return {};
    return m_body.sliced(m_pos, end - m_pos);
}

QByteArrayView Reader::KeyText(QByteArrayView key)
{
    if (!m_ok || PeekKey() != key) {
        m_ok = false;
        return {};
    }
    m_pos += key.size() + 1;
    if (AtEnd() || m_body[m_pos] == ' ') {
        SkipSeparator();
        return {};
    }
    return TakeValue();
}

int64_t Reader::KeyNumber(QByteArrayView key)
{
    auto value = ParseInt(KeyText(key));
    if (!value) {
        m_ok = false;
        return 0;
    }
    return *value;
}

Record Split(QByteArrayView payload)
{
    if (payload.startsWith('+'))
        return {payload.first(1), payload.sliced(1)};
    qsizetype blank = payload.indexOf(' ');
    if (blank < 0)
        return {payload, {}};
    return {payload.first(blank), payload.sliced(blank + 1)};
}

}  // namespace wire
