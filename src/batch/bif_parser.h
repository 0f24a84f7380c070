#pragma once
// A script: its lines, its statements and what a run of it shares. Built from the text and the variables,
// normalised by StripComments, turned into statements by Parse and run by Execute. A scan row and a goto run
// work on a copy; copies share the run's host and its display list, so a logon in a row or a goto run serves
// the whole top-level run.

#include "batch/bif_cmd.h"

#include "conversation/answers.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CBifData;
class ScriptHost;

class CBifParser {
public:
    struct _RUN_CONTEXT {
        CBifData* snapshot = nullptr;  // the scanned copy; none in a goto run
        int row = 0;
        int start = 0;  // statement index where the run starts
        int line = 0;  // one-based line of the scan or the label
    };
    using Variables = std::map<QString, QString>;
    // A goto or scan run deeper than this fails: each is a nested call.
    static constexpr int MaxRunDepth = 1000;

    CBifParser(const QString& text, const Variables& variables, int batch, ScriptHost* host);
    CBifParser(const CBifParser& other);
    // The parser of a scan row or a goto run from the statement `start`, one level below `parent`. It clones
    // only what such a run reaches at its own level: a nested scan block's statements are that scan's to
    // clone, and a scan row ends at the first end-scan below its level.
    CBifParser(CBifParser& parent, int start);
    CBifParser& operator=(const CBifParser&) = delete;
    ~CBifParser();

    bool StripComments();
    // Whether the lines, as StripComments left them, hold text but no statement or label that the reader knows:
    // what the bytes of another code page or of binary data make of a file.
    bool HoldsOnlyUnknownText() const;
    bool Parse();
    bool Execute(CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops, CBifFileManager* files,
        _RUN_CONTEXT* context);

    static BifToken GetToken(QString& line);
    // Replaces the ^NAME^ references; the values of secret variables that went in are added to `secrets`.
    bool ReplaceVariables(QString& text, std::vector<QString>* secrets = nullptr) const;
    // The names (upper case) of the variables whose values are secrets, found in the lines as StripComments
    // left them: every variable of a line meant as a logon, its keyword misspelt or not; those in the user
    // and password places of a value of three parts under any keyword; those whose value makes or holds the
    // password of a logon line; and those whose name says password.
    std::set<QString> SecretVariables() const;
    // Zeroes the values of the secret variables in every copy, once the script is parsed: for a run whose
    // variables are its own (the batch run of the command line).
    void WipeSecrets();
    bool HasGotoAfter(const CBifCmd* statement) const;
    static QStringList GetAllKeywords();
    static QStringList GetKeywords();

    // Every form of a secret that went into a statement of the run, longest first: a later statement may
    // echo a text that an earlier one made of it (an option, a title).
    void KeepRunSecret(const SecretText& secret);
    const std::vector<SecretText>& RunSecrets() const { return m_shared->secrets; }

    // The display list of the run's latest logon; none before one.
    const CTcpHPDsplNames* DisplayList() const { return m_shared->displays.get(); }
    void SetDisplayList(std::unique_ptr<CTcpHPDsplNames> displays) { m_shared->displays = std::move(displays); }
    // The current scan row's snapshot, or none (no context, or a goto run).
    CBifData* CurrentSnapshot() const { return m_pRunContext ? m_pRunContext->snapshot : nullptr; }
    int CurrentRow() const { return m_pRunContext ? m_pRunContext->row : 0; }
    const CBifCmd* Statement(int index) const;
    int StatementCount() const { return static_cast<int>(m_vecStatements.size()); }
    // The parser that holds every statement of the script: this one, or the one its run parsers came from.
    CBifParser& Script() { return m_pScript ? *m_pScript : *this; }

    ScriptHost* m_pHost;
    QStringList m_lstLines;
    std::vector<std::pair<int, std::unique_ptr<CBifCmd>>> m_vecStatements;
    Variables m_mapVariables;
    int m_nBatch;
    int m_nExit = 0;
    _RUN_CONTEXT* m_pRunContext = nullptr;
    int m_nDepth = 0;  // nesting of scan and goto runs above this parser
    std::set<QString> m_secretNames;  // upper case; set by Parse, before any statement is made

private:
    struct FieldsOnly { };
    CBifParser(const CBifParser& other, FieldsOnly);
    struct Shared {
        std::unique_ptr<CTcpHPDsplNames> displays;
        std::vector<SecretText> secrets;
    };
    std::unique_ptr<CBifCmd> MakeStatement(QString line, int lineIndex, int statementIndex);
    bool CheckLabels();
    bool CheckBlocks();
    std::shared_ptr<Shared> m_shared;
    CBifParser* m_pScript = nullptr;  // none: this parser holds the whole script
};
