#include "app/qorin_app.h"

#include "app/comm_library.h"
#include "app/shell_settings.h"
#include "config/site_files.h"
#include "config/tcp_security.h"
#include "conversation/settings.h"
#include "foundation/basekit/ossl_scard_if.h"
#include "foundation/catalogue.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/message_boxes.h"
#include "foundation/settings.h"
#include "foundation/string_table.h"
#include "foundation/text_file.h"
#include "selection/selection_settings.h"
#include "tables/table_settings.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

#include <chrono>

namespace {

// The compiler's date and time of this file, as the start banner shows them.
const char* const kBuildDate = __DATE__;
const char* const kBuildTime = __TIME__;

QByteArray Narrow(const QString& text) { return CStdioFileEx::ToNarrow(text, -1); }

}  // namespace

CQorinApp::CQorinApp(CommLibrary* comm)
    : m_startTime(QDateTime::currentDateTime()),
      m_startCounter(QString::number(std::chrono::steady_clock::now().time_since_epoch().count())),
      m_buildDate(QString::fromLatin1(kBuildDate)),
      m_buildTime(QString::fromLatin1(kBuildTime)),
      m_comm(comm ? *comm : CommLibrary::Process())
{
    m_log.SetLevels(3, 0, 0);
    CLog::SetProcess(&m_log);
    CQoTools::SetDisplayLookup(this);
}

CQorinApp::~CQorinApp()
{
    if (m_pki) {
        m_comm.UnregisterPki();
        m_pki->destroy();
        m_pki = nullptr;
    }
    CQoTools::SetDisplayLookup(nullptr);
    CLog::SetProcess(nullptr);
}

bool CQorinApp::HasDefinition(CQoTools::DefinitionKind kind, const QString& graphId) const
{
    switch (kind) {
    case CQoTools::DefinitionKind::Netplan:
        return m_cfg.m_def.netplans.count(graphId) > 0;
    case CQoTools::DefinitionKind::NetDefinition:
        return m_cfg.m_ini.universal_netplans.count(graphId) > 0;
    case CQoTools::DefinitionKind::TableNetplanExplorer:
        return m_cfg.m_def.table_netplan_explorers.count(graphId) > 0;
    case CQoTools::DefinitionKind::NetplanExplorer:
        return m_cfg.m_def.netplan_explorers.count(graphId) > 0;
    case CQoTools::DefinitionKind::BarChart:
        return m_cfg.m_def.barcharts.count(graphId) > 0;
    default:
        return false;
    }
}

std::optional<QString> CQorinApp::DefinitionLabel(
    CQoTools::DefinitionKind kind, const QString& graphId, int version) const
{
    auto label = [&](const auto& map) -> std::optional<QString> {
        const auto graph = map.find(graphId);
        if (graph == map.end())
            return std::nullopt;
        const auto found = graph->second.find(version);
        return found == graph->second.end() ? std::nullopt : std::optional<QString>(found->second.label);
    };
    switch (kind) {
    case CQoTools::DefinitionKind::Netplan:
        return label(m_cfg.m_def.netplans);
    case CQoTools::DefinitionKind::NetDefinition:
        return label(m_cfg.m_ini.universal_netplans);
    case CQoTools::DefinitionKind::TableNetplanExplorer:
        return label(m_cfg.m_def.table_netplan_explorers);
    case CQoTools::DefinitionKind::NetplanExplorer:
        return label(m_cfg.m_def.netplan_explorers);
    case CQoTools::DefinitionKind::BarChart:
        return label(m_cfg.m_def.barcharts);
    default:
        return std::nullopt;
    }
}

std::optional<QString> CQorinApp::DefinitionClass(
    CQoTools::DefinitionKind kind, const QString& graphId, int version) const
{
    auto named = [&](const auto& map, auto member) -> std::optional<QString> {
        const auto graph = map.find(graphId);
        if (graph == map.end())
            return std::nullopt;
        const auto found = graph->second.find(version);
        return found == graph->second.end() ? std::nullopt : std::optional<QString>(found->second.*member);
    };
    switch (kind) {
    case CQoTools::DefinitionKind::Netplan:
        return named(m_cfg.m_def.netplans, &CCfg::_DEF::_NETPLAN::net_class);
    case CQoTools::DefinitionKind::TableNetplanExplorer:
        return named(m_cfg.m_def.table_netplan_explorers, &CCfg::_DEF::_TABLE_NETPLAN_EXPLORER::exp_class);
    case CQoTools::DefinitionKind::NetplanExplorer:
        return named(m_cfg.m_def.netplan_explorers, &CCfg::_DEF::_NETPLAN_EXPLORER::exp_class);
    case CQoTools::DefinitionKind::BarChart: {
        const auto* barchart = m_cfg.FindBarchartDef(graphId, version);
        return barchart && version >= 0 ? std::optional<QString>(barchart->bar_class) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The settings the foundation's operations read, from the configuration just built.
void CQorinApp::PublishSettings()
{
    FoundationSettings& settings = Settings();
    settings.cryptKey = m_cfg.m_ini.cryptkey;
    settings.allowReload = m_cfg.m_ini.allow_reload;
    settings.wildAll = m_cfg.m_usr.global.wild_all;
    settings.wildOne = m_cfg.m_usr.global.wild_one;
    settings.activeCodePage = m_cfg.m_usr.global.win_codepage;

    const CCfg::_USR::_GLOBAL& global = m_cfg.m_usr.global;
    const CCfg::_TCP_SECURITY& tcp = m_cfg.m_ini.tcp;
    ConversationSettings& conversation = ConversationConfig();
    conversation.configDirectory = m_cfg.ConfigFolder();
    conversation.logDirectory = m_cfg.m_folders.log;
    conversation.localeDates = global.date_format == QLatin1Char('W');
    conversation.maxRows = global.maxrows;
    conversation.browseLines = global.browselines;
    conversation.defaultCryptMode = tcp.tcpcrypt;
    conversation.defaultProtocol = tcp.tcpprotocol;
    conversation.defaultTlsSecLevel = tcp.tcptlsseclevel;
    conversation.defaultCommonName = tcp.tcpcommonname;
    conversation.defaultPemCa = tcp.tcppemca;
    conversation.batch = m_batch;
    conversation.netLevel = global.netlevel;
    conversation.archiveLogHours = m_cfg.m_ini.archive_log_files;
    conversation.startTime = m_startTime;
    conversation.runNumber = m_startCounter;
    // What the selections and the writers read, also in a run without windows.
    SelSettings().freeSqlAllowed = m_cfg.m_ini.free_sql;
    const QByteArray csv = EncodeAnsi(QString(m_cfg.m_usr.global.csv));
    TablesConfig().csvSeparator = csv.isEmpty() ? ';' : csv[0];
    TablesConfig().programVersion = m_cfg.m_version;
}

void CQorinApp::ApplyUserSettings()
{
    PublishSettings();
    if (!m_cfg.m_usr.global.codepage.isEmpty())
        m_comm.SetTable(CodePageTableIndex(m_cfg.m_usr.global.codepage));
}

ShellSettings CQorinApp::GetShellSettings() const { return ReadFrameConfig(m_cfg, m_homeUrl, m_lastPkiKey).shell; }

void CQorinApp::LogStartBanner()
{
    m_log.WriteStartBanner(
        m_cfg.m_productName + QLatin1Char(' ') + m_cfg.m_version, m_buildDate + QLatin1Char(' ') + m_buildTime);
    if (!m_log.IsOpen())
        m_log.Warning(CQoTools::LoadResString(StringId::LogFileNotOpened), 0);
}

void CQorinApp::FlushStartupMessages(const StartupMessages& messages) { messages.Flush(m_log); }

int CQorinApp::SetTcpSecurity(const CCfg::_TCP_SECURITY* security)
{
    const cfg::TcpSecurityPlan plan = cfg::PlanTcpSecurity(
        security ? *security : m_cfg.m_ini.tcp, m_cfg.m_folders.program, !m_cfg.m_ini.config_directory.isEmpty());
    m_comm.SetProtocol(plan.protocol);
    m_comm.SetSecurityLevel(plan.securityLevel);
    if (plan.cryptMode)
        m_comm.SetCryptMode(*plan.cryptMode);
    m_comm.SetCommonName(plan.commonName);
    if (plan.ca == cfg::TcpSecurityPlan::Ca::Clear)
        m_comm.SetPemCa(QString());
    else if (plan.ca == cfg::TcpSecurityPlan::Ca::Set)
        m_comm.SetPemCa(plan.caPath);
    return plan.result;
}

bool CQorinApp::SetupPKI(bool quiet)
{
    const IniSettings& ini = m_cfg.m_ini;
    if (m_pki)
        return true;  // set up already; its callers ask only while there is none
    if (ini.pki_interface == 0) {
        LogMessage(1025);
        return true;
    }
    auto fail = [&](int number, const char* box, bool registered) {
        if (number)
            LogMessage(number);
        if (!quiet)
            CQoTools::MessageBoxError(QString::fromLatin1(box));
        if (m_pki) {
            if (registered)
                m_comm.UnregisterPki();
            m_pki->destroy();
            m_pki = nullptr;
        }
        return false;
    };
    m_pki = get_ossl_scard_if();
    if (!m_pki)
        return fail(6023, "Failed to get PKI interface.", false);
    if (m_pki->version_check(Tvl::ossl_scard_if_version) != 0)
        return fail(6022, "Failed to get PKI interface.", false);
    if (m_comm.RegisterPki(m_pki, Tvl::ossl_scard_if_version) != 0)
        return fail(6025, "Failed to register PKI interface.", false);

    Tvl::OsslScardCfg* config = m_pki->get_config_default();
    // The card library fails its set-up when it cannot open its log; a run with /log= made no log folder yet.
    QDir().mkpath(m_cfg.m_folders.log);
    config->set_logfile(Narrow(m_cfg.m_folders.log + QStringLiteral("pki.log")).constData());
    config->set_logfile_append();
    if (ini.debug_mode)
        config->set_logfile_severity(0xFFFF);
    config->set_crypto_if(static_cast<Tvl::OsslScardCfg::CryptoIf>(ini.pki_interface));
    if (!ini.pki_capi_csp_name.isEmpty())
        config->set_capi_csp_name(Narrow(ini.pki_capi_csp_name).constData());
    if (!ini.pki_pkcs11_module_dll.isEmpty())
        config->set_pkcs11_module_dll(Narrow(ini.pki_pkcs11_module_dll).constData());
    config->set_kuse_filter(ini.pki_key_usage_filter);
    config->set_xkuse_nid_filter(Narrow(ini.pki_ext_key_usage_filter).constData());
    config->set_kuse_filter_type(uint32_t(ini.pki_key_usage_filter_type));
    config->set_xkuse_filter_type(uint32_t(ini.pki_ext_key_usage_filter_type));
    const uint32_t rc = m_pki->init(config);
    if (rc == 0)
        return true;
    m_log.Trace(QStringLiteral("PKI init failed, rc=%1").arg(rc), __FILE__, "CQorinApp::SetupPKI", __LINE__);
    return fail(0, "Failed to initialize PKI interface.", true);
}

void CQorinApp::InitDebugLog()
{
    const QString& folder = m_cfg.m_folders.log;
    const int keep = m_cfg.m_ini.archive_log_files;
    QDir().mkpath(folder);
    CQoTools::DeleteOldLogFiles(folder, QStringLiteral("Debug"), keep);
    // Held open for the run, so that no other client of this home empties or deletes it under the library.
    const QString path = OpenRunLog(m_debugLog, folder, QStringLiteral("Debug"), keep, m_startTime, m_startCounter);
    m_comm.InitLogger(cfg::DebugLoggerConfig(path));
    m_comm.LoggerPrologue(m_cfg.m_productName + QLatin1Char(' ') + m_cfg.m_version,
        m_buildDate + QLatin1Char(' ') + m_buildTime, m_startTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void CQorinApp::ReadUrlFile() { m_homeUrl = cfg::ReadUrlFile(m_cfg.SiteFiles(QStringLiteral("url"))); }

void CQorinApp::AutoLogon(const QString& lgn)
{
    const char* const method = "CQorinApp::AutoLogon";
    const QString path = cfg::LogonFilePath(lgn, m_cfg.ConfigFolder());
    m_log.Trace(QStringLiteral("trying to use .lgn file..."), __FILE__, method, __LINE__);
    cfg::LogonFile logon;
    if (!cfg::ReadLogonFile(path, logon, CQoTools::FileOrigin::Named)) {
        m_log.Trace(QStringLiteral("An exception occured while loading .lgn file..."), __FILE__, method, __LINE__);
        LogMessage(6004);
        return;
    }
    if (m_hooks.logonWithFile)
        m_hooks.logonWithFile(logon);
}
