#include "batch/ui/script_windows.h"

#include "batch/run_state.h"
#include "batch/script_run.h"
#include "batch/ui/bif_view.h"
#include "config/cfg.h"
#include "tables/program_services.h"
#include "tables/table_settings.h"

#include <QTimer>

namespace {

// The command line's set as the run uses it, passwords included; never written to the settings.
std::map<QString, QString>& CommandLineSetInMemory()
{
    static std::map<QString, QString> variables;
    return variables;
}

// Its variables that a logon uses as the password, upper case.
std::set<QString>& CommandLineSecrets()
{
    static std::set<QString> names;
    return names;
}

// What the user settings may keep of the sets: the command line's without its passwords.
BifVarSets Storable(BifVarSets sets)
{
    auto line = sets.find(QString::fromLatin1(documents::CommandLineSet));
    if (line != sets.end())
        std::erase_if(
            line->second, [](const auto& entry) { return CommandLineSecrets().count(entry.first.toUpper()) > 0; });
    return sets;
}

// A script's snapshot opened as a table document.
bool OpenSnapshot(ProgramServices& program, const CBifData& snapshot)
{
    std::unique_ptr<CBifData> copy = snapshot.Clone();
    if (!copy || !copy->m_pTcpHPTPnl)
        return false;
    DocumentParts parts;
    parts.m_pTcpHPTPnl = std::move(copy->m_pTcpHPTPnl);
    parts.m_pTcpHPLnCmd = std::move(copy->m_pTcpHPLnCmd);
    parts.m_pTcpHPSayLegend = std::move(copy->m_pTcpHPSayLegend);
    parts.m_pTcpHPResultSql = std::move(copy->m_pTcpHPResultSql);
    if (copy->m_rows)
        parts.m_pLines = std::move(*copy->m_rows);
    parts.m_nDisplayVersion = copy->m_nDisplayVersion;
    return program.CreateDocumentFromData(KindTable, copy->m_strTitle, std::move(parts)) != nullptr;
}

}  // namespace

void KeepCommandLineSet(CCfg& cfg, const QStringList& scripts, const std::map<QString, QString>& set)
{
    CommandLineSetInMemory() = set;
    std::set<QString> secrets = PasswordVariables({}, set);
    for (const QString& script : scripts) {
        QString text;
        ReadScriptFile(script, text);
        secrets.merge(PasswordVariables(text, set));
    }
    CommandLineSecrets() = std::move(secrets);
    cfg.m_usr.var_sets[QString::fromLatin1(documents::CommandLineSet)] = set;
    cfg.m_usr.var_sets = Storable(cfg.m_usr.var_sets);
    cfg.SaveUserXml();
}

std::unique_ptr<DocumentView> MakeScriptView(
    const documents::ScriptPayload& payload, ViewHost& host, ProgramServices& program, ScriptViewServices frameParts)
{
    CCfg& cfg = program.Config();
    auto document = std::make_unique<CQorinDocBif>();
    // The file's own bytes, in the ANSI code page; what the frame read serves when it cannot be read again.
    if (payload.path.isEmpty() || !document->Load(payload.path))
        document->m_strText = payload.text;
    document->m_strPath = payload.path;
    document->m_strTitle = payload.title;

    ScriptViewServices services = std::move(frameParts);
    services.variableSets = [&cfg] {
        BifVarSets sets = cfg.m_usr.var_sets;
        auto line = sets.find(QString::fromLatin1(documents::CommandLineSet));
        if (line != sets.end() && !CommandLineSetInMemory().empty())
            line->second = CommandLineSetInMemory();
        return sets;
    };
    services.storeVariableSets = [&cfg](const BifVarSets& changed, const std::set<QString>& secrets) {
        cfg.m_usr.var_sets = Storable(changed);
        cfg.m_usr.secret_vars.insert(secrets.begin(), secrets.end());
        cfg.SaveUserXml();
    };
    services.host.openDocument = [&program](const CBifData& snapshot) { return OpenSnapshot(program, snapshot); };
    services.help = [&program](const QString& topic) { program.ShowHelp(topic); };
    services.csvSeparator = QChar::fromLatin1(TablesConfig().csvSeparator);
    auto view = std::make_unique<CQorinBifView>(std::move(document), host, std::move(services));
    // A script dropped or named on the command line runs once it is shown, with the command line's set if any.
    if (payload.run) {
        CQorinBifView* raw = view.get();
        const QString set = payload.variableSet;
        QTimer::singleShot(0, raw->Widget(), [raw, set] { raw->RunScript(set); });
    }
    return view;
}
