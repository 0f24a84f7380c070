#pragma once
// A written XML or HTML file read as a reader that is not ours reads it: by the encoding it declares (the XML
// declaration, HTML's meta charset), which must be a name that ICU's alias table knows, with its numeric
// character references resolved. A file that declares none, or a name readers do not know, reads as nothing.

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unicode/ucnv.h>

#include <string>

namespace qorin::test {

inline bool ReadersKnow(const QString& charset)
{
    UErrorCode status = U_ZERO_ERROR;
    return !charset.isEmpty() && ucnv_countAliases(charset.toLatin1().constData(), &status) > 0 && U_SUCCESS(status);
}

// The XML's text and attribute values as QXmlStreamReader decodes them; empty on a parse error.
inline QString DeclaredXmlText(const std::string& file)
{
    QXmlStreamReader reader(QByteArray::fromStdString(file));
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!ReadersKnow(reader.documentEncoding().toString()))
                return {};
            break;
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                text += attribute.value();
                text += QLatin1Char('\n');
            }
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        default:
            break;
        }
    }
    return reader.hasError() ? QString() : text;
}

// The HTML decoded by the charset of its meta element, which a reader finds in the head's first 1024 bytes.
inline QString DeclaredHtmlText(const std::string& file)
{
    static const QRegularExpression meta(QStringLiteral("<head>\\s*<meta charset=\"([^\"]+)\">"));
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(file.substr(0, 1024)));
    if (!match.hasMatch() || !ReadersKnow(match.captured(1)))
        return {};
    QStringDecoder decoder(match.captured(1).toLatin1().constData());
    if (!decoder.isValid())
        return {};
    QString text = decoder.decode(QByteArrayView(file.data(), qsizetype(file.size())));
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    for (QRegularExpressionMatch found; (found = reference.match(text)).hasMatch();) {
        const char32_t c = found.captured(1).toUInt();
        text.replace(found.capturedStart(), found.capturedLength(), QString::fromUcs4(&c, 1));
    }
    return text;
}

}  // namespace qorin::test
