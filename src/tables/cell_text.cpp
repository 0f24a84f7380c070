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

std::string MarkupBytes(const QString& text, MarkupPlace place)
{
    std::string out;
    qsizetype run = 0;  // the start of the characters not yet written, which all readers share
    const auto flush = [&](qsizetype end) {
        if (end > run)
            out += EncodeCellText(text.mid(run, end - run)).toStdString();
    };
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype from = at;
        char32_t c = text[at++].unicode();
        if (c < 0x80)
            continue;  // every reader reads ASCII as it is: no look-up for the most of a cell
        if (QChar::isHighSurrogate(c) && at < text.size() && text[at].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[at++].unicode());
        if (!CQoTools::CharsetReadersLack(c))
            continue;
        flush(from);
        const std::string reference = "&#" + std::to_string(uint32_t(c)) + ";";
        out += place == MarkupPlace::Cdata ? "]]>" + reference + "<![CDATA[" : reference;
        run = at;
    }
    flush(text.size());
    return out;
}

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
