// Conversion between 8-bit texts of a Windows code page and UTF-16, through ICU.

#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <unicode/ucnv.h>

#include <map>
#include <memory>

namespace {

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

UConverter* open_converter(int codePage)
{
    // ICU knows the Windows pages as windows-N, the IBM ones as ibm-N; cpN covers a few more aliases.
    for (const char* form : {"windows-%d", "ibm-%d", "cp%d"}) {
        char name[32];
        std::snprintf(name, sizeof name, form, codePage);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name, &status);
        if (U_SUCCESS(status) && converter) {
            status = U_ZERO_ERROR;
            ucnv_setSubstChars(converter, "#", 1, &status);
            return converter;
        }
    }
    return nullptr;
}

// One converter per page and thread: ICU converters keep state and are not shared between threads.
UConverter* converter_for(int codePage)
{
    thread_local std::map<int, Converter> converters;
    auto it = converters.find(codePage);
    if (it == converters.end())
        it = converters.emplace(codePage, Converter(open_converter(codePage))).first;
    if (it->second)
        ucnv_reset(it->second.get());
    return it->second.get();
}

int resolve(int codePage) { return codePage == -1 ? Settings().ansiCodePage : codePage; }

void set(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

}  // namespace

QString CStdioFileEx::ToWide(const QByteArray& bytes, int codePage, bool* ok)
{
    codePage = resolve(codePage);
    set(ok, true);
    switch (codePage) {
    case 65001:
        return QString::fromUtf8(bytes);
    case 28591:
        return QString::fromLatin1(bytes);
    default:
        break;
    }
    UConverter* converter = converter_for(codePage);
    if (!converter) {
        set(ok, false);
        return {};
    }
    QString text(bytes.size() * 2 + 2, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
        bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        set(ok, false);
        return {};
    }
    text.truncate(length);
    return text;
}

QByteArray CStdioFileEx::ToNarrow(const QString& text, int codePage, bool* ok)
{
    codePage = resolve(codePage);
    set(ok, true);
    if (codePage == 65001)
        return text.toUtf8();
    if (codePage == 28591) {
        // toLatin1 writes "?" for what Latin-1 lacks, one byte a unit; the page's replacement is "#".
        QString composed = text.normalized(QString::NormalizationForm_C);
        QByteArray bytes = composed.toLatin1();
        for (qsizetype i = 0; i < composed.size(); ++i)
            if (composed[i].unicode() > 0xff)
                bytes[i] = '#';
        return bytes;
    }
    UConverter* converter = converter_for(codePage);
    if (!converter) {
        set(ok, false);
        return {};
    }
    // Decomposed letters are joined first, so that e and a combining accent give the page's é.
    QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray bytes(composed.size() * 4 + 4, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    auto convert = [&] {
        return ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
            reinterpret_cast<const UChar*>(composed.utf16()), static_cast<int32_t>(composed.size()), &status);
    };
    int32_t length = convert();
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        bytes.resize(length + 1);
        status = U_ZERO_ERROR;
        ucnv_reset(converter);
        length = convert();
    }
    if (U_FAILURE(status)) {
        set(ok, false);
        return {};
    }
    bytes.truncate(length);
    return bytes;
}

int CStdioFileEx::NarrowLength(const QString& text, int codePage)
{
    bool ok = false;
    QByteArray bytes = ToNarrow(text, codePage, &ok);
    return ok ? static_cast<int>(bytes.size()) + 1 : 0;
}
