#include "tables/text_collation.h"

#include <QLocale>

#include <unicode/ucol.h>

#include <mutex>

namespace {

struct Collator {
    UCollator* handle = nullptr;
    QString locale;
    Collator()
    {
        QString name = QLocale::system().name();
        if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
            name = QStringLiteral("en_US");
        UErrorCode status = U_ZERO_ERROR;
        handle = ucol_open(name.toLatin1().constData(), &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            name = QStringLiteral("en_US");
            handle = ucol_open("en_US", &status);
        }
        locale = name;
    }
    ~Collator()
    {
        if (handle)
            ucol_close(handle);
    }
};

Collator& Instance()
{
    static Collator collator;
    return collator;
}

const UChar* Chars(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

}  // namespace

namespace TextCollation {

int Compare(QStringView a, QStringView b)
{
    UCollator* collator = Instance().handle;
    if (!collator) {
        int order = a.compare(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    switch (ucol_strcoll(collator, Chars(a), int32_t(a.size()), Chars(b), int32_t(b.size()))) {
    case UCOL_LESS:
        return -1;
    case UCOL_GREATER:
        return 1;
    default:
        return 0;
    }
}

void AppendSortKey(QStringView text, std::string& keys)
{
    UCollator* collator = Instance().handle;
    if (!collator) {
        for (QChar c : text) {
            keys += char(c.unicode() >> 8);
            keys += char(c.unicode() & 0xff);
        }
        return;
    }
    const size_t at = keys.size();
    int32_t room = int32_t(text.size()) * 4 + 16;
    for (;;) {
        keys.resize(at + size_t(room));
        int32_t length = ucol_getSortKey(
            collator, Chars(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(keys.data() + at), room);
        if (length <= room) {
            // The length counts the key's terminating zero.
            keys.resize(at + size_t(length > 0 ? length - 1 : 0));
            return;
        }
        room = length;
    }
}

QString LocaleName() { return Instance().locale; }

}  // namespace TextCollation
