#include "foundation/secret_text.h"

#include "foundation/ansi_text.h"
#include "foundation/basekit/crypt_aes_base.h"
#include "foundation/basekit/crypt_helper.h"
#include "foundation/received_text.h"
#include "foundation/settings.h"

#include <algorithm>
#include <array>

namespace {

// Random once per process; a text masked with it is no longer found by a search for the text.
const std::array<char16_t, 64>& Pad()
{
    static const std::array<char16_t, 64> pad = [] {
        std::array<char16_t, 64> bytes {};
        Tvl::CryptHelper::system_random(reinterpret_cast<uint8_t*>(bytes.data()), sizeof bytes);
        return bytes;
    }();
    return pad;
}

template <class Pointer> void WipeBuffer(Pointer& d)
{
    using Char = std::remove_pointer_t<decltype(d.data())>;
    Char* start = d.data() - d.freeSpaceAtBegin();
    Tvl::wipe_bytes(start, size_t(d.constAllocatedCapacity()) * sizeof(Char));
}

// Adds a form unless the list has it; a copy that is not kept is wiped.
void AddForm(std::vector<QString>& forms, QString form)
{
    if (form.isEmpty() || std::find(forms.begin(), forms.end(), form) != forms.end())
        CQoTools::WipeText(form);
    else
        forms.push_back(std::move(form));
}

// A text as the bytes a request sends it in read back, the way the trace reads them: a character that the
// table page cannot hold comes back as the page's substitute ("?" in Windows-1252).
QString SentForm(const QString& text)
{
    QByteArray bytes;
    QString sent;
    if (!CQoTools::TablePageBytes(text, bytes) || !CQoTools::TablePageText(bytes, sent)) {
        CQoTools::WipeText(bytes);
        bytes = EncodeAnsi(text);
        sent = DecodeAnsi(bytes);
    }
    CQoTools::WipeText(bytes);
    return sent;
}

}  // namespace

std::vector<QString> SecretForms(const QString& plain)
{
    std::vector<QString> forms;
    AddForm(forms, plain);
    if (forms.empty())
        return forms;
    // Under the Hebrew table a secret goes to the host in visual order, laid out as the line around it is.
    if (Settings().activeCodePage == 1255)
        for (const bool rightToLeft : {false, true}) {
            QString visual = plain;
            CQoTools::ReorderBidiIn(visual, rightToLeft);
            AddForm(forms, std::move(visual));
        }
    for (size_t at = 0, written = forms.size(); at < written; ++at)
        AddForm(forms, SentForm(forms[at]));
    return forms;
}

namespace {

// The forms of every secret, which the caller wipes; an empty one would match everywhere and never move on.
std::vector<QString> PlainTexts(const std::vector<SecretText>& secrets)
{
    std::vector<QString> values;
    for (const SecretText& secret : secrets) {
        if (secret.IsEmpty())
            continue;
        QString plain = secret.Plain();
        for (QString& form : SecretForms(plain))
            values.push_back(std::move(form));
        CQoTools::WipeText(plain);
    }
    // A page's substitute may make a form shorter than its secret: the longest is still tried first.
    std::stable_sort(
        values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return values;
}

// A secret is found in any letter case: a server or a statement may have raised or lowered it.
bool SameLetter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber(); }

// The length of a word shorter than a piece that the text starts with when it is a whole word of the value
// (one of the words a blank parts), 0 otherwise: every word of a secret is masked, also "ab" of "ab Zq7#pw".
qsizetype ShortWordOf(QStringView text, const QString& value)
{
    for (qsizetype start = 0; start < value.size();) {
        qsizetype end = start;
        while (end < value.size() && !value[end].isSpace())
            ++end;
        const qsizetype length = end - start;
        if (length > 0 && length < 3 && length < value.size() && text.size() >= length &&
            text.first(length).compare(QStringView(value).sliced(start, length), Qt::CaseInsensitive) == 0 &&
            (text.size() == length || !IsWordCharacter(text[length])))
            return length;
        start = end + 1;
    }
    return 0;
}

// The length of the longest run from the text's start that stands somewhere in the value.
qsizetype LongestPiece(QStringView text, const QString& value)
{
    qsizetype longest = 0;
    for (qsizetype start = 0; start + longest < value.size(); ++start) {
        qsizetype length = 0;
        while (length < text.size() && start + length < value.size() && SameLetter(text[length], value[start + length]))
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

}  // namespace

namespace CQoTools {

void WipeText(QString& text)
{
    auto& d = text.data_ptr();
    if (d.d_ptr() && !d.isShared())
        WipeBuffer(d);
    text.clear();
}

void WipeText(QByteArray& bytes)
{
    auto& d = bytes.data_ptr();
    if (d.d_ptr() && !d.isShared())
        WipeBuffer(d);
    bytes.clear();
}

void WipeEveryCopy(const QString& text)
{
    auto& d = const_cast<QString&>(text).data_ptr();
    if (d.d_ptr())
        WipeBuffer(d);
}

}  // namespace CQoTools

SecretText::SecretText(const QString& plain) : m_masked(size_t(plain.size()))
{
    const auto& pad = Pad();
    for (size_t at = 0; at < m_masked.size(); ++at)
        m_masked[at] = char16_t(plain.at(qsizetype(at)).unicode() ^ pad[at % pad.size()]);
}

QString SecretText::Plain() const
{
    const auto& pad = Pad();
    QString plain(qsizetype(m_masked.size()), Qt::Uninitialized);
    for (size_t at = 0; at < m_masked.size(); ++at)
        plain[qsizetype(at)] = QChar(char16_t(m_masked[at] ^ pad[at % pad.size()]));
    return plain;
}

bool KeepLongestFirst(std::vector<SecretText>& secrets, const SecretText& secret)
{
    // Equal texts are equal masked, as every one is masked with the same pad.
    if (secret.IsEmpty() || std::find(secrets.begin(), secrets.end(), secret) != secrets.end())
        return false;
    auto at = std::find_if(
        secrets.begin(), secrets.end(), [&](const SecretText& kept) { return kept.Length() < secret.Length(); });
    secrets.insert(at, secret);
    return true;
}

namespace {

// The text with every match replaced by "***"; `match` gives the length of the match that begins at a place
// of the text, 0 for none. Put together anew: a copy changed in place would keep the value in its buffer.
template <class Match> QString Replaced(const std::vector<SecretText>& secrets, const QString& text, Match match)
{
    if (secrets.empty() || text.isEmpty())
        return text;
    std::vector<QString> values = PlainTexts(secrets);
    QString masked;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = match(QStringView(text), at, values);
        if (length == 0) {
            ++at;
            continue;
        }
        if (masked.isNull())
            masked.reserve(text.size() + 16);
        masked += QStringView(text).sliced(copied, at - copied);
        masked += QLatin1String("***");
        at += length;
        copied = at;
    }
    for (QString& value : values)
        CQoTools::WipeText(value);
    if (masked.isNull())
        return text;
    masked += QStringView(text).sliced(copied);
    return masked;
}

}  // namespace

QString MaskSecrets(const std::vector<SecretText>& secrets, const QString& text)
{
    // Ordered longest first: the first that begins the text is the longest.
    return Replaced(secrets, text, [](QStringView all, qsizetype at, const std::vector<QString>& values) {
        const QStringView rest = all.sliced(at);
        for (const QString& value : values)
            if (rest.startsWith(value, Qt::CaseInsensitive))
                return value.size();
        return qsizetype(0);
    });
}

QString MaskSecretPieces(const std::vector<SecretText>& secrets, const QString& text)
{
    return Replaced(secrets, text, [](QStringView all, qsizetype at, const std::vector<QString>& values) {
        const QStringView rest = all.sliced(at);
        qsizetype piece = 0;
        for (const QString& value : values) {
            const qsizetype length = LongestPiece(rest, value);
            if (length >= std::min<qsizetype>(3, value.size()))
                piece = std::max(piece, length);
        }
        if (piece == 0 && (at == 0 || !IsWordCharacter(all[at - 1])))
            for (const QString& value : values)
                piece = std::max(piece, ShortWordOf(rest, value));
        return piece;
    });
}

QString MaskSecretsWithin(const std::vector<SecretText>& secrets, const QString& message, const QStringList& parts)
{
    if (secrets.empty() || message.isEmpty())
        return message;
    // The longest part first, where one holds another; only the parts that a secret went into.
    QStringList quoted;
    for (const QString& part : parts)
        if (!part.isEmpty() && !quoted.contains(part) && MaskSecrets(secrets, part) != part)
            quoted << part;
    std::sort(quoted.begin(), quoted.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    if (quoted.isEmpty())
        return message;
    QString shown;
    shown.reserve(message.size());
    for (qsizetype at = 0; at < message.size();) {
        auto part = std::find_if(quoted.begin(), quoted.end(),
            [&](const QString& candidate) { return QStringView(message).sliced(at).startsWith(candidate); });
        if (part == quoted.end()) {
            shown += message[at++];
            continue;
        }
        shown += MaskSecrets(secrets, *part);
        at += part->size();
    }
    return shown;
}

namespace {

thread_local const std::vector<SecretText>* t_tracedSecrets = nullptr;

}  // namespace

TracedSecrets::TracedSecrets(const std::vector<SecretText>& secrets) : m_outer(t_tracedSecrets)
{
    t_tracedSecrets = &secrets;
}

TracedSecrets::~TracedSecrets() { t_tracedSecrets = m_outer; }

QString TracedSecrets::Masked(const QString& text)
{
    return t_tracedSecrets ? MaskSecrets(*t_tracedSecrets, text) : text;
}

QString TracedSecrets::MaskedPieces(const QString& text)
{
    return t_tracedSecrets ? MaskSecretPieces(*t_tracedSecrets, text) : text;
}

bool TracedSecrets::Active() { return t_tracedSecrets && !t_tracedSecrets->empty(); }
