#pragma once
// A password that must outlive its logon (for a reconnect, or a logon statement that a scan row runs again)
// is kept masked, never as its plain text, and the plain texts that carried it are wiped before their memory
// goes back to the heap, which keeps what it is given: neither a core image nor a page written to swap may
// show it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace CQoTools {

// Zeroes every character the text's buffer can hold when this string is its only holder, then empties it;
// a shared buffer is only let go.
void WipeText(QString& text);
void WipeText(QByteArray& bytes);
// Zeroes the characters for every holder of the buffer: a secret whose every copy must go. Its holders keep
// a text of zeros of the same length.
void WipeEveryCopy(const QString& text);

}  // namespace CQoTools

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(const QString& plain);
    bool IsEmpty() const { return m_masked.empty(); }
    qsizetype Length() const { return qsizetype(m_masked.size()); }
    // The plain text in a buffer of its own, which the caller wipes (CQoTools::WipeText) once it is used.
    QString Plain() const;
    bool operator==(const SecretText& other) const = default;

private:
    std::vector<char16_t> m_masked;  // each character xor the process's pad
};

// Every form in which the program sends or shows a secret, which the caller wipes: the secret itself, under the
// Hebrew table its visual order in a line of either direction, and each of these as the bytes a request sends
// read back (a character that the table page cannot hold as its substitute). None for an empty one.
std::vector<QString> SecretForms(const QString& plain);
// Adds the secret to a list ordered longest first, once; false when it is empty or already there.
bool KeepLongestFirst(std::vector<SecretText>& secrets, const SecretText& secret);
// The text with every one of the secrets, in any letter case, replaced by "***", the longest first where they
// overlap; `secrets` is ordered longest first. The text itself when none occurs.
QString MaskSecrets(const std::vector<SecretText>& secrets, const QString& text);
// The text with every run of three or more characters that stands in one of the secrets, in any letter case,
// replaced by "***" (a shorter secret whole), and every shorter word of a secret of several words where it
// stands as a word: for a peer's words, which may quote a piece of what a request carried.
QString MaskSecretPieces(const std::vector<SecretText>& secrets, const QString& text);
// A message made elsewhere with the secrets masked only where one of the parts (a path, a name that a secret
// went into) stands in it: the maker's own words stay as they are, also one that equals a secret.
QString MaskSecretsWithin(const std::vector<SecretText>& secrets, const QString& message, const QStringList& parts);

// The secrets that what this thread traces must not show, while the scope lives: a script's request carries
// the text its statement made of them, and a file it writes may be named after one.
class TracedSecrets {
public:
    explicit TracedSecrets(const std::vector<SecretText>& secrets);
    TracedSecrets(const TracedSecrets&) = delete;
    TracedSecrets& operator=(const TracedSecrets&) = delete;
    ~TracedSecrets();
    // The text masked with the innermost scope's secrets; the text itself outside any scope.
    static QString Masked(const QString& text);
    // The same for a peer's answer: no piece of a secret (MaskSecretPieces).
    static QString MaskedPieces(const QString& text);
    // Whether the innermost scope holds a secret.
    static bool Active();

private:
    const std::vector<SecretText>* m_outer;
};
