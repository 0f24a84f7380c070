#pragma once
// The one codec of the server conversation, shared by the client and the stand-in server. A record is
// "NAME" or "NAME body"; a body is items separated by one blank. An item is a bare word, KEY=word or
// KEY=len:bytes, where the length-prefixed form carries any bytes (blanks and line ends included). A request
// longer than one record goes on in records that start with "+". The layout is written down in
// docs/protocol.md; nothing else in the program builds or cuts record bytes.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace wire {

// Payload bytes of one record, as the framing carries them.
constexpr int kMaxPayload = 32000;
// The text the server sends when it has drained a stopped answer.
inline constexpr QByteArrayView kEndMarker = "###END###";

class Writer {
public:
    explicit Writer(QByteArrayView name);
    Writer& Word(QByteArrayView word);
    Writer& Number(int64_t value);
    Writer& Digits(int64_t value, int width);  // zero-filled, e.g. "%06d"
    Writer& Text(QByteArrayView bytes);  // len:bytes
    Writer& Key(QByteArrayView key, int64_t value);
    Writer& KeyText(QByteArrayView key, QByteArrayView bytes);
    // Bytes that run to the end of the body, with no blank before them when glued.
    Writer& Rest(QByteArrayView bytes, bool glued = false);
    Writer& Fixed(QByteArrayView bytes, int width);  // blank-padded or cut, for fixed-width groups
    const QByteArray& Payload() const { return m_payload; }
    // The payload cut into records of at most kMaxPayload bytes, continuations marked "+".
    std::vector<QByteArray> Records() const;

private:
    void Separate();
    QByteArray m_payload;
    bool m_first = true;
};

// Reads a body item by item; every failed read leaves the reader failed and gives an empty value.
class Reader {
public:
    explicit Reader(QByteArrayView body) : m_body(body) { }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos >= m_body.size(); }
    QByteArrayView Word();
    std::optional<int64_t> Number();
    int64_t Digits(int width);
    QByteArrayView Text();
    QByteArrayView Fixed(int width);
    QByteArrayView Rest();
    // KEY=value with the key checked; the value in its word or length-prefixed form.
    int64_t KeyNumber(QByteArrayView key);
    QByteArrayView KeyText(QByteArrayView key);
    // Peeks at the key of the next item, empty when it has none.
    QByteArrayView PeekKey() const;
    void Fail() { m_ok = false; }

private:
    void SkipSeparator();
    QByteArrayView TakeValue();
    QByteArrayView m_body;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// A record split into its name and body; a continuation has the name "+".
struct Record {
    QByteArrayView name;
    QByteArrayView body;
};
Record Split(QByteArrayView payload);

// Whole decimal number of the text, or nothing (no sign but '-', no blanks).
std::optional<int64_t> ParseInt(QByteArrayView text);

}  // namespace wire
