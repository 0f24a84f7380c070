#include "tables/cell_text.h"

#include "conversation/answers.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"

#include <array>

bool CellBytesAreCharacters() { return Settings().activeCodePage < 1; }

QString DecodeCellText(std::string_view bytes)
{
    return ShownReceivedText(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

qsizetype CellTextLength(std::string_view bytes)
{
    return CellBytesAreCharacters() ? qsizetype(bytes.size()) : DecodeCellText(bytes).size();
}

QByteArray EncodeCellText(const QString& text) { return EncodeShownText(text); }

std::string XmlDeclaration()
{
    return "<?xml version=\"1.0\" encoding=\"" + CQoTools::TablePageCharset().toStdString() + "\" ?>";
}

std::string HtmlCharsetMeta() { return "<meta charset=\"" + CQoTools::TablePageCharset().toStdString() + "\">"; }

std::string ShownCellBytes(std::string_view bytes)
{
    if (CellBytesAreCharacters())
        return std::string(bytes);
    return EncodeCellText(DecodeCellText(bytes)).toStdString();
}

QString DecodeShownBytes(std::string_view bytes)
{
    return DecodeShownText(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString ReceivedFormOf(const QString& text) { return DecodeAnsi(ReceivedBytes(text)); }

QString ConvertReceivedText(const QString& text)
{
    QString converted = text;
    CQoTools::ConvertString(converted);
    return converted;
}

const unsigned char* CellLowerTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> lower {};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QByteArray folded = EncodeAnsi(DecodeAnsi(QByteArrayView(&c, 1)).toLower());
            lower[size_t(byte)] = folded.size() == 1 && folded[0] != '?' ? static_cast<unsigned char>(folded[0])
                                                                         : static_cast<unsigned char>(byte);
        }
        return lower;
    }();
    return table.data();
}
