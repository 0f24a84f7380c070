#include "tables/cell_text.h"

#include "conversation/answers.h"
#include "foundation/settings.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <mutex>

namespace {

// The ICU converter name of a Windows code page of a code-page table (1381 is not in ICU: GB2312 serves).
const char* ConverterName(int codePage)
{
    switch (codePage) {
    case 932:
        return "windows-31j";
    case 1255:
        return "windows-1255";
    case 1363:
        return "ibm-1363";
    case 1381:
        return "GB2312";
    default:
        return nullptr;
    }
}

struct Converter {
    int codePage = 0;
    UConverter* handle = nullptr;
};

// One converter per code page, opened on first use; the window thread alone decodes cells.
UConverter* ActiveConverter()
{
    static Converter converter;
    static std::mutex lock;
    const int codePage = Settings().activeCodePage;
    const char* name = ConverterName(codePage);
    if (!name)
        return nullptr;
    std::lock_guard guard(lock);
    if (converter.codePage != codePage) {
        if (converter.handle)
            ucnv_close(converter.handle);
        UErrorCode status = U_ZERO_ERROR;
        converter.handle = ucnv_open(name, &status);
        if (U_FAILURE(status))
            converter.handle = nullptr;
        converter.codePage = codePage;
    }
    return converter.handle;
}

}  // namespace

bool CellBytesAreCharacters() { return ActiveConverter() == nullptr; }

QString DecodeCellText(std::string_view bytes)
{
    UConverter* converter = ActiveConverter();
    if (!converter)
        return DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    QString text(qsizetype(bytes.size()) * 2 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), bytes.data(),
        int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    text.truncate(length);
    return text;
}

qsizetype CellTextLength(std::string_view bytes)
{
    return CellBytesAreCharacters() ? qsizetype(bytes.size()) : DecodeCellText(bytes).size();
}

QByteArray EncodeCellText(const QString& text)
{
    UConverter* converter = ActiveConverter();
    if (!converter)
        return EncodeAnsi(text);
    QByteArray bytes(text.size() * 4 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
        reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()), &status);
    if (U_FAILURE(status))
        return EncodeAnsi(text);
    bytes.truncate(length);
    return bytes;
}

QString ConvertReceivedText(const QString& text)
{
    if (CellBytesAreCharacters())
        return text;
    const QByteArray bytes = EncodeAnsi(text);
    return DecodeCellText(std::string_view(bytes.constData(), size_t(bytes.size())));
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
