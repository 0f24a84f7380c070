#include "foundation/received_text.h"

#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <unicode/ubidi.h>

#include <atomic>
#include <memory>

namespace CQoTools {

namespace {

struct TableCodePage {
    const char* name;
    int codePage;
};

// Compared exactly: case and blanks count.
constexpr TableCodePage table_code_pages[] = {
    {"Japan (930<->932)", 932},
    {"Japan (939<->932)", 932},
    {"KOREA (1364<->1363)", 1363},
    {"HEBREW (424<->1255)", 1255},
    {"CHINA (935<->1381)", 1381},
};

// 1363 and 1381 are the tables' own names for pages that Windows and ICU know as 949 (Unified Hangul) and
// 936 (GBK, a superset of GB2312).
int decoding_page(int codePage)
{
    switch (codePage) {
    case 1363:
        return 949;
    case 1381:
        return 936;
    default:
        return codePage;
    }
}

// IANA's names of the decoding pages, the ones XML and HTML readers take: 949 is "KS_C_5601-1987" as Windows
// names it (EUC-KR lacks its extra Hangul), 936 is GBK.
QString charset_of(int decodingPage)
{
    switch (decodingPage) {
    case 932:
        return QStringLiteral("Shift_JIS");
    case 949:
        return QStringLiteral("KS_C_5601-1987");
    case 936:
        return QStringLiteral("GBK");
    default:
        return QStringLiteral("windows-%1").arg(decodingPage);
    }
}

std::atomic<int> last_traced_code_page {-1};

// The active code page; its first use after a change leaves the trace line, also for 0.
int TracedCodePage()
{
    const int codePage = Settings().activeCodePage;
    // Read before the exchange: cells are decoded on several threads, and the page rarely changes.
    if (last_traced_code_page.load(std::memory_order_relaxed) != codePage &&
        last_traced_code_page.exchange(codePage) != codePage)
        QO_TRACE(QStringLiteral("Codepage set to: %1").arg(codePage));
    return codePage;
}

// The page's bytes into text, Hebrew then into visual order; false leaves text as it was.
bool Decode(const QByteArray& bytes, int codePage, QString& text)
{
    bool ok = false;
    QString decoded = CStdioFileEx::ToWide(bytes, decoding_page(codePage), &ok);
    if (!ok)
        return false;
    if (codePage == 1255)
        ReorderBidi(decoded);
    text = std::move(decoded);
    return true;
}

struct BidiClose {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

}  // namespace

int GetTableCodePage(const QString& tableName)
{
    QString name = tableName;
    const auto& custom = Settings().customCodePages;
    if (auto it = custom.find(tableName); it != custom.end())
        name = it->second.sourceTable;
    for (const auto& entry : table_code_pages)
        if (name == QLatin1String(entry.name))
            return entry.codePage;
    return 0;
}

void ConvertString(QString& text)
{
    if (text.isEmpty())
        return;
    const int codePage = TracedCodePage();
    if (codePage < 1)
        return;
    bool ok = false;
    const QByteArray bytes = CStdioFileEx::ToNarrow(text, -1, &ok);
    if (ok)
        Decode(bytes, codePage, text);
}

bool ConvertReceivedBytes(QByteArrayView bytes, QString& text)
{
    if (bytes.isEmpty())
        return false;
    const int codePage = TracedCodePage();
    return codePage >= 1 && Decode(QByteArray::fromRawData(bytes.data(), bytes.size()), codePage, text);
}

bool TablePageBytes(const QString& text, QByteArray& bytes)
{
    const int codePage = Settings().activeCodePage;
    if (codePage < 1)
        return false;
    bool ok = false;
    QByteArray encoded = CStdioFileEx::ToNarrow(text, decoding_page(codePage), &ok);
    if (!ok)
        return false;
    bytes = std::move(encoded);
    return true;
}

QString TablePageCharset()
{
    const int codePage = Settings().activeCodePage;
    return codePage < 1 ? QStringLiteral("ISO-8859-1") : charset_of(decoding_page(codePage));
}

bool TablePageText(QByteArrayView bytes, QString& text)
{
    const int codePage = Settings().activeCodePage;
    if (codePage < 1)
        return false;
    bool ok = false;
    QString decoded =
        CStdioFileEx::ToWide(QByteArray::fromRawData(bytes.data(), bytes.size()), decoding_page(codePage), &ok);
    if (!ok)
        return false;
    text = std::move(decoded);
    return true;
}

bool ReceivedBytesOf(const QString& text, QByteArray& bytes)
{
    QString received = text;
    if (Settings().activeCodePage == 1255)
        ReorderBidi(received);
    return TablePageBytes(received, bytes);
}

namespace {

void Reorder(QString& text, UBiDiLevel paragraph)
{
    if (text.isEmpty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiClose> bidi(ubidi_open());
    if (!bidi)
        return;
    const auto length = static_cast<int32_t>(text.size());
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()), length, paragraph, nullptr, &status);
    // Keeping combining marks and mirroring change no lengths, so the text's own size is room enough.
    QString visual(length, Qt::Uninitialized);
    int32_t written = ubidi_writeReordered(bidi.get(), reinterpret_cast<UChar*>(visual.data()), length,
        UBIDI_KEEP_BASE_COMBINING | UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status))
        return;
    visual.truncate(written);
    text = visual;
}

}  // namespace

void ReorderBidi(QString& text) { Reorder(text, UBIDI_DEFAULT_LTR); }

void ReorderBidiIn(QString& text, bool rightToLeft) { Reorder(text, rightToLeft ? UBIDI_RTL : UBIDI_LTR); }

}  // namespace CQoTools
