#include "tables/text_order.h"

#include <QLocale>

#include <unicode/ucol.h>

#include <memory>

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

std::string LocaleName()
{
    const QString name = QLocale::system().name();
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return "en_US";
    return name.toStdString();
}

UCollator* Collator()
{
    thread_local std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open(LocaleName().c_str(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            opened = ucol_open("", &status);
        }
        return std::unique_ptr<UCollator, CollatorClose>(opened);
    }();
    return collator.get();
}

const UChar* Units(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

}  // namespace

int CompareTexts(QStringView a, QStringView b)
{
    UCollator* collator = Collator();
    if (!collator)
        return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
    switch (ucol_strcoll(collator, Units(a), int32_t(a.size()), Units(b), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

void AppendSortKey(QStringView text, std::string& key)
{
    UCollator* collator = Collator();
    if (!collator) {
        for (QChar c : text) {
            key += char(c.unicode() >> 8);
            key += char(c.unicode() & 0xff);
        }
        return;
    }
    const size_t at = key.size();
    key.resize(at + size_t(text.size()) * 4 + 16);
    int32_t length = ucol_getSortKey(collator, Units(text), int32_t(text.size()),
        reinterpret_cast<uint8_t*>(key.data() + at), int32_t(key.size() - at));
    if (length > int32_t(key.size() - at)) {
        key.resize(at + size_t(length));
        length = ucol_getSortKey(
            collator, Units(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data() + at), length);
    }
    // The key ends in a zero that memcmp of keys of different lengths does not need.
    key.resize(at + size_t(length > 0 ? length - 1 : 0));
}
