#include "foundation/received_text.h"

#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/text_file.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace CQoTools {

namespace {

struct TableCodePage {
    const char* name;
    int codePage;
};

// Compared exactly: case and blanks count. The tables after the first five give the bytes of a national page
// too; they are read in it here, where the ANSI page is Windows-1252 on every machine. 1026's table gives
// ISO-8859-9's letters, which Windows-1254 shares; 875's gives ISO-8859-7's, not Windows-1253's; the 943
// tables give 932's bytes. The other single-byte tables give Latin-1's.
constexpr TableCodePage table_code_pages[] = {
    {"Japan (930<->932)", 932},
    {"Japan (939<->932)", 932},
    {"KOREA (1364<->1363)", 1363},
    {"HEBREW (424<->1255)", 1255},
    {"CHINA (935<->1381)", 1381},
    {"Greece (IBM-875)", 28597},
    {"Turkey (IBM-1026)", 1254},
    {"Japan (930<->943)", 932},
    {"Japan (939<->943)", 932},
    {"China(PRC) (IBM-935)", 936},
    {"Korea (IBM-933)", 949},
    {"Taiwan(ROC) (IBM-937)", 950},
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

// The names of the decoding pages that xmllint, Python's codecs and browsers all read as the page: "MS932" where
// Shift_JIS would refuse 932's NEC and IBM rows; 949, 936 and 950 by the names browsers know, which Python
// reads as EUC-KR, GBK and Big5 (what those lack then goes as references, see CharsetReadersLack).
QString charset_of(int decodingPage)
{
    switch (decodingPage) {
    case 0:
        return QStringLiteral("windows-1252");
    case 932:
        return QStringLiteral("MS932");
    case 949:
        return QStringLiteral("KS_C_5601-1987");
    case 936:
        return QStringLiteral("GBK");
    case 950:
        return QStringLiteral("Big5");
    case 28597:
        return QStringLiteral("ISO-8859-7");
    default:
        return QStringLiteral("windows-%1").arg(decodingPage);
    }
}

// 949's Hangul syllables that EUC-KR lacks: their bytes are not both from 0xA1. 949 adds nothing else.
bool beyond_euc_kr(char32_t c)
{
    constexpr char32_t first = 0xAC00, end = 0xD7A4;
    static const std::vector<bool> beyond = [] {
        std::vector<bool> flags(end - first);
        for (char32_t syllable = first; syllable < end; ++syllable) {
            const QByteArray bytes = CStdioFileEx::ToNarrow(QString(QChar(char16_t(syllable))), 949);
            flags[syllable - first] = bytes.size() == 2 && (uchar(bytes[0]) < 0xA1 || uchar(bytes[1]) < 0xA1);
        }
        return flags;
    }();
    return c >= first && c < end && beyond[c - first];
}

// The characters of 936 and 950 whose bytes a strict reader of GBK or Big5 (Python's) refuses or reads as
// another character: 936's euro at 0x80; 950's euro, its rows F9D6-F9FE and eleven signs of rows A1 and A2.
bool beyond_strict_reader(int decodingPage, char32_t c)
{
    static const std::vector<char32_t> big5 = [] {
        std::vector<char32_t> pairs = {
            0xA145, 0xA14E, 0xA1C2, 0xA1E3, 0xA1F2, 0xA1F3, 0xA241, 0xA242, 0xA244, 0xA246, 0xA247, 0xA3E1};
        for (char32_t trail = 0xD6; trail <= 0xFE; ++trail)
            pairs.push_back(0xF900 + trail);
        std::vector<char32_t> characters;
        for (char32_t pair : pairs) {
            const char bytes[2] = {char(pair >> 8), char(pair & 0xFF)};
            const QString text = CStdioFileEx::ToWide(QByteArray(bytes, 2), 950);
            if (text.size() == 1)
                characters.push_back(text[0].unicode());
        }
        std::sort(characters.begin(), characters.end());
        return characters;
    }();
    if (decodingPage == 936)
        return c == 0x20AC;
    return decodingPage == 950 && std::binary_search(big5.begin(), big5.end(), c);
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
    return charset_of(codePage < 1 ? 0 : decoding_page(codePage));
}

bool CharsetReadersLack(char32_t c)
{
    const int codePage = Settings().activeCodePage;
    const int page = codePage < 1 ? 0 : decoding_page(codePage);
    // A Windows page writes a C1 control as a byte it leaves unassigned, which strict readers refuse.
    if (c >= 0x80 && c < 0xA0)
        return page != 28597;
    return page == 949 ? beyond_euc_kr(c) : beyond_strict_reader(page, c);
}

int TablePageCodePage()
{
    const int codePage = Settings().activeCodePage;
    return codePage < 1 ? -1 : decoding_page(codePage);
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
