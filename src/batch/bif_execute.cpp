// The executor: one routine for the top-level run, a scan row and a goto run. Statements inside a nested scan
// block never run at this level; the scan statement runs them row by row in a parser of its own.
#include "batch/bif_parser.h"
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/statements.h"

#include "conversation/settings.h"
#include "foundation/log.h"
#include "foundation/secret_text.h"

namespace {

void Status(const QString& text) { CLog::Process().Status(text, 'I'); }

// "scan started at line: 4" and its end line: a scan's rows say the same two texts a million times.
class LineText {
public:
    explicit LineText(QLatin1StringView prefix) : m_prefix(prefix) { }
    const QString& operator()(int line)
    {
        if (line != m_line || m_text.isEmpty()) {
            m_line = line;
            m_text = m_prefix + QString::number(line);
        }
        return m_text;
    }

private:
    QLatin1StringView m_prefix;
    int m_line = 0;
    QString m_text;
};

// The application's logon and request limits, set aside for a top-level run and given back on every way
// out; what the script's logons made is ended with the run.
class SetAsideLogon {
public:
    explicit SetAsideLogon(ScriptHost* host) : m_host(host)
    {
        m_maxRows = ConversationConfig().maxRows;
        m_browseLines = ConversationConfig().browseLines;
        if (m_host)
            m_saved = std::exchange(m_host->Logon(), ScriptLogon());
    }
    ~SetAsideLogon()
    {
        if (m_host)
            m_host->Logon() = std::move(m_saved);
        ConversationConfig().maxRows = m_maxRows;
        ConversationConfig().browseLines = m_browseLines;
    }
    SetAsideLogon(const SetAsideLogon&) = delete;
    SetAsideLogon& operator=(const SetAsideLogon&) = delete;

private:
    ScriptHost* m_host;
    ScriptLogon m_saved;
    int m_maxRows = 0;
    int m_browseLines = 0;
};

}  // namespace

bool CBifParser::Execute(CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops,
    CBifFileManager* files, _RUN_CONTEXT* context)
{
    m_pRunContext = context;
    // What a statement traces on its way (a file it opens, a picture it annotates) may be named after a secret
    // of the run; a request narrows this to its own statement's secrets.
    const TracedSecrets traced(RunSecrets());
    std::unique_ptr<SetAsideLogon> setAside;
    if (!context) {
        Status(QStringLiteral("script started"));
        for (auto& entry : m_vecStatements)
            entry.second->m_nErrors = entry.second->m_nWarnings = 0;
        setAside = std::make_unique<SetAsideLogon>(m_pHost);
        if (files)
            files->MaskWith(RunSecrets());
    } else if (context->snapshot) {
        thread_local LineText started(QLatin1StringView("scan started at line: "));
        Status(started(context->line));
    } else {
        Status(QStringLiteral("goto-scan started at line: %1").arg(context->line));
    }

    bool result = true;
    int scanDepth = 0, ifDepth = 0, lastLine = 0;
    bool condition = false;
    const int start = context ? context->start : 0;
    auto blockError = [&](const CBifCmd* statement, const char* text) {
        statement->Uncounted('E', QString::fromLatin1(text), {}, 'E');
        result = false;
    };
    for (auto& entry : m_vecStatements) {
        CBifCmd* statement = entry.second.get();
        if (statement->m_nIndex < start || !statement->m_nEnabled)
            continue;
        const BifKind kind = statement->Kind();
        if (scanDepth == 0) {
            if (ifDepth == 0 || condition || kind == BifKind::EndIf) {
                result = statement->Exec(data, options, loops, files);
                if (files && !files->EndStatement(result)) {
                    statement->Error(files->ShownError());
                    result = false;
                }
                lastLine = statement->m_nLine + 1;
                if (kind == BifKind::Exit && static_cast<CBifCmdExit*>(statement)->m_nReached) {
                    m_nExit = 1;
                    break;
                }
                if (!result)
                    break;
                if (context && context->snapshot && (kind == BifKind::LnCmdExec || kind == BifKind::LnCmdExecScan) &&
                    static_cast<CBifCmdLnCmd*>(statement)->m_nLoop) {
                    statement->Message(QStringLiteral("scan stopped due to loop"));
                    break;
                }
            }
            if (kind == BifKind::If) {
                if (++ifDepth > 1) {
                    blockError(statement, "nested IF commands are not supported in the same scan block");
                    break;
                }
                condition = static_cast<CBifCmdIf*>(statement)->m_nResult != 0;
            } else if (kind == BifKind::EndIf && --ifDepth < 0) {
                blockError(statement, "negative if level reached");
                break;
            }
        }
        if (kind == BifKind::Scan) {
            ++scanDepth;
        } else if (kind == BifKind::EndScan && --scanDepth < 0) {
            if (context && context->snapshot)
                break;  // the row is complete
            blockError(statement, "negative scan level reached");
            break;
        }
    }

    if (context && context->snapshot) {
        thread_local LineText ended(QLatin1StringView("scan ended at line: "));
        Status(ended(lastLine));
    } else if (context) {
        Status(QStringLiteral("goto-scan ended"));
    } else {
        // The file still open reaches the disk before the result is told, so the last word is the true one.
        if (files && !files->CloseFile()) {
            CLog::Process().Status(QStringLiteral("error   (end of script): ") + files->ShownError(), 'E');
            result = false;
        }
        Status(QStringLiteral("script finished, result: ") + (result ? "TRUE" : "FALSE"));
    }
    return result;
}
