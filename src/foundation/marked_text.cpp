#include "foundation/marked_text.h"

#include <QStringDecoder>

namespace CQoTools {

QString DecodeMarkedText(const QByteArray& bytes, PlainDecoder plain)
{
    if (bytes.startsWith("\xff\xfe")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xef\xbb\xbf")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8(QByteArrayView(bytes).sliced(3));
    }
    return plain(bytes);
}

QStringList TextLines(const QString& text)
{
    if (text.isEmpty())
        return {};  // an empty file holds no line, not one empty line
    QString joined = text;
    joined.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    joined.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = joined.split(QLatin1Char('\n'));
    if (joined.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

}  // namespace CQoTools
