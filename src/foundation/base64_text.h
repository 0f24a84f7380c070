#pragma once
// Base64 of texts that the program keeps inside its own files (settings values, remembered statements,
// parts of documents). Texts pass through the ANSI code page on the way. Decoding is lenient, as such texts
// have always been read: white space is skipped and nothing is refused.

#include <QByteArray>
#include <QString>

class CBase64 {
public:
    virtual ~CBase64() = default;
    void Encode(const QByteArray& bytes);
    // Every group of four characters, and a final shorter one, gives three bytes, zero-padded.
    void Decode(const QByteArray& characters);
    QString EncodeString(const QString& text);
    // The decoded bytes up to the first zero byte, as text.
    QString DecodeString(const QString& text);

    const QByteArray& Plain() const { return m_plain; }
    const QByteArray& Encoded() const { return m_encoded; }

private:
    QByteArray m_plain;
    QByteArray m_encoded;
};
