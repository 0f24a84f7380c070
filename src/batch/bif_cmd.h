#pragma once
// The base of every statement of the script language. The parser makes one per statement line and parses it
// once; a run executes it with the four run managers; scan rows and goto runs work on clones. The kind value
// tells the parser and the executor which statements shape the control flow. Statements report through the
// three status-line forms, which also count errors and warnings on the statement.

#include "foundation/secret_text.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CBifParser;
class CBifDataManager;
class CBifOptionManager;
class CBifLoopManager;
class CBifFileManager;

enum class BifKind { Other, Label, Goto, Scan, EndScan, If, EndIf, LnCmdExec, LnCmdExecScan, Exit };

// One token of a script line.
struct BifToken {
    enum Kind {
        Word = 1,
        Quoted = 2,
        LineComment = 3,
        BlockStart = 4,
        BlockEnd = 5,
        Comparison = 6,
        Separator = 7,
        Unterminated = 8,
        End = 9
    };
    int kind = End;
    QString value;  // a quoted string's text with its quotes, doubled quotes reduced to one
    QString raw;  // as written
};

class CBifCmd {
public:
    CBifCmd(CBifParser* parser, const QString& text, int lineIndex, int statementIndex);
    CBifCmd(const CBifCmd& other) = default;
    CBifCmd& operator=(const CBifCmd&) = delete;
    virtual ~CBifCmd() = default;

    virtual BifKind Kind() const { return BifKind::Other; }
    virtual std::unique_ptr<CBifCmd> Clone() const = 0;
    virtual bool Parse() = 0;
    virtual void Reset() { m_nErrors = m_nWarnings = 0; }
    virtual bool Exec(
        CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops, CBifFileManager* files) = 0;

    // Whole, case-insensitive match; the groups 1 to n (empty when unmatched).
    bool Match(const QString& pattern, QStringList& groups) const { return Match(pattern, groups, m_strText); }
    static bool Match(const QString& pattern, QStringList& groups, const QString& subject);
    static void Unquote(QString& argument);
    // "error   (line %03d): %s", "warning (line %03d): %s" or "message (line %03d): %s" by E, W, I.
    QString FormatLogLine(char kind, const QString& text) const;

    // The three reports; the first two count on the statement. The one-text forms log their text as it
    // stands: the program's own words, with a message made elsewhere of the statement's text (an expression,
    // a file or a server error) put in through Masked. The two-text forms add `echoed`, a value of the
    // script or its data, with every secret that went into a statement of the run cut out.
    void Error(const QString& text);
    void Warning(const QString& text);
    void Message(const QString& text) const;
    void Error(const QString& words, const QString& echoed);
    void Warning(const QString& words, const QString& echoed);
    void Message(const QString& words, const QString& echoed) const;
    // A line in a report's form that counts nothing, logged with the given kind; `echoed` is masked.
    void Uncounted(char form, const QString& words, const QString& echoed, char kind) const;
    // The text with every secret of the statement replaced by "***", in each form that it takes on the way.
    QString Masked(const QString& text) const;
    // The same for every secret of the run: for a value that an earlier statement may have made of one.
    QString MaskedForRun(const QString& text) const;
    // A message made elsewhere, with the run's secrets masked only where one of the parts that went into it
    // (a path, a name) stands in it; the maker's own words stay, also one that equals a secret.
    QString MaskedWithin(const QString& message, const QStringList& parts) const;
    // Replaces the variable references of a text that the statement uses; the secrets that go in are kept.
    bool PutVariables(QString& text);
    // Keeps a secret of the statement's own, such as the password that a logon line writes out.
    void KeepSecret(const QString& value);

    CBifParser* m_pParser;
    int m_nEnabled = 1;
    int m_nErrors = 0;
    int m_nWarnings = 0;
    int m_nLine;
    int m_nIndex;
    QString m_strText;
    // The forms of the secrets that went into the statement, longest first.
    std::vector<SecretText> m_secrets;

private:
    void Report(char kind, const QString& words, const QString& echoed) const;
};

// Statements whose parse and run have nothing to do.
template <BifKind K> class CBifCmdPlain : public CBifCmd {
public:
    using CBifCmd::CBifCmd;
    BifKind Kind() const override { return K; }
    std::unique_ptr<CBifCmd> Clone() const override { return std::make_unique<CBifCmdPlain>(*this); }
    bool Parse() override { return true; }
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override { return true; }
};
using CBifCmdEndScan = CBifCmdPlain<BifKind::EndScan>;
using CBifCmdEndIf = CBifCmdPlain<BifKind::EndIf>;

// The text after a leading "=", unquoted and trimmed; false when the text does not begin with "=". Text after
// the closing quote is warned about on the statement, when one is given.
bool TakeValue(const QString& text, QString& value, CBifCmd* statement = nullptr);
