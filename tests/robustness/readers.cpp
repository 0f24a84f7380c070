// One line per reader of outside text. A reader swallows the errors it is meant to give; anything else
// escaping is a fault.

#include "support/mutation.h"

using qorin::test::mutation_samples;

#include "foundation/basekit/ossl_scard_if.h"
#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/xml.h"

#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// A certificate-store entry of libcardauth's folder back-end, read by key discovery and loaded by its engine.
void read_card_store_entry(std::string_view text)
{
    static const qorin::test::TempDir dir;
    std::filesystem::create_directories(dir.file("qorin/cardauth/stores/MY"));
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    dir.write("qorin/cardauth/stores/MY/entry.pem", std::string(text));
    Tvl::OsslScardIf* card = get_ossl_scard_if();
    Tvl::OsslScardCfg* cfg = card->get_config_default();
    cfg->set_crypto_if(Tvl::OsslScardCfg::capi_store);
    cfg->set_logfile(" ");
    size_t keys = 0;
    uint32_t rc = card->init(cfg);
    if (rc == 0)
        rc = card->read_scard();
    if (rc == 0)
        rc = card->discover_keys(&keys);
    if (rc == 0 && keys > 0) {
        rc = card->set_key(size_t {0});
        if (rc == 0)
            rc = card->notify_config_done();
        if (rc == 0)
            rc = card->ossl_load();
    }
    std::string message = card->get_last_error_msg();
    card->destroy();
    if (rc == 255)
        throw std::runtime_error("card store entry: " + message);
}

}  // namespace

QORIN_MUTATION_READER(vanta_ini,
    mutation_samples("vanta_ini", {"[s]\na = 'x y' # n\nb=\"q\"\"q\" ; c\n[t]\nk=1\nk=2\n"}),
    [](std::string_view text) { Ini(".", Ini::duplicate_error).load(std::string(text).c_str()); });
QORIN_MUTATION_READER(vanta_xml,
    mutation_samples("vanta_xml",
        {"<?xml version='1.0'?><talvora><!-- a > b --><logger maxMsgLength='99'>"
         "<target formatter='line' sender='test' level='5' include='type;msgNr'>"
         "<line fileLength='3'/></target></logger><x v='a&lt;b'>t</x></talvora>"}),
    [](std::string_view text) { Xml::ConfigDocument("string", "prog").load(std::string(text).c_str()); });
QORIN_MUTATION_READER(card_store, mutation_samples("card_store"), read_card_store_entry);

#include "foundation/basekit/cert/cert.h"
#include "foundation/basekit/error.h"
#include "libnetcomm/libvanta/logger.h"

// The system CA bundle, read block by block and copied into an OpenSSL store; one without certificates is
// refused with a Tvl error.
QORIN_MUTATION_READER(ca_bundle, mutation_samples("ca_bundle"), [](std::string_view text) {
    static const qorin::test::TempDir dir;
    dir.write("bundle.pem", std::string(text));
    try {
        Tvl::WinCertStore system(dir.file("bundle.pem"));
        Tvl::OsslCertStore store("store0", nullptr, "");
        store.convert(&system);
    } catch (const Tvl::ErrorBase&) {
    }
});
// Log text of another program, taken over line by line and element by element.
QORIN_MUTATION_READER(routed_log,
    mutation_samples("routed_log",
        {"<log type='1' node='n' program='p' runNr='3' file='f.c' line='9' class='C' method='m' date='2024-01-02' "
         "time='03:04:05' order='2' msgNr='7' msg='a&lt;b&#000a;'/>\r\nplain line\r\n<log x=1>\n<log "}),
    [](std::string_view text) {
        Logger& logger = Logger::instance();
        logger.init("library", "karvex", 0, nullptr,
            "<talvora><logger><target formatter='xml' sender='test' level='5' "
            "include='type;node;program;runNr;file;line;class;method;date;time;order;msgNr'/></logger></talvora>",
            nullptr, 0, nullptr);
        logger.routeLogText(nullptr, "/opt/other -x", -1, std::string(text).c_str());
    });

#include "libnetcomm/netcomm.h"

// Cipher texts of credentials and stored connection passwords, read back with and without translation.
QORIN_MUTATION_READER(cipher_text,
    mutation_samples("cipher_text",
        [] {
            std::vector<std::string> texts;
            for (const char* plain : {"abc", "Pa55-word-x"})
                for (int mode : {1, 3}) {
                    char cipher[501] = {};
                    cm_encrypt(cipher, plain, 1, mode);
                    texts.emplace_back(cipher);
                }
            return texts;
        }()),
    [](std::string_view text) {
        const std::string cipher(text);
        char plain[101];
        for (int translate : {0, 1}) {
            cm_decrypt(plain, cipher.c_str(), translate, sizeof plain);
            tst_decrypt_3(plain, cipher.c_str(), translate, 2);
        }
    });

#include "foundation/date_input.h"
#include "foundation/dates.h"

QORIN_MUTATION_READER(dates, mutation_samples("dates", {"29.2.2024", "2024-03-05 07:08:09", "TODAY-12:00", "*.2.*"}),
    [](std::string_view bytes) {
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        for (unsigned type : {4u, 5u, 6u, 7u, 11u, 14u, 101u, 105u}) {
            QString input = text, value;
            int digits = 0;
            CQoTools::ParseDateInput(input, value, digits, 8, type, true);
        }
        int date = 0, time = 0, fraction = 0;
        CQoTools::Str2Timestamp(text, date, time, fraction);
        CQoTools::Str2HHMMSS(text, time);
    });

#include "foundation/basekit/base64.h"
#include "foundation/basekit/crypt_aes.h"
#include "foundation/basekit/error.h"
#include "foundation/condition.h"
#include "foundation/ini_parser.h"
#include "foundation/node_layout.h"
#include "foundation/simple_parser.h"
#include "foundation/sql_compare.h"
#include "foundation/xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString text_of(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A file of the given bytes in the temporary folder, for readers that take a path.
QString temp_file(const char* name, std::string_view bytes)
{
    QString path = QDir::tempPath() + "/qorin-mutation-" + QString::number(QCoreApplication::applicationPid()) + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return path;
}

int any_value(const QString& name, void*, QString& value)
{
    value = name.size() % 2 ? "'ab*c'" : "0012";
    return !name.startsWith('X');
}

const Tvl::WrappingKey& wrapping_key()
{
    static const Tvl::WrappingKey key = Tvl::WrappingKey::from_hex(std::string(64, '7'));
    return key;
}

}  // namespace

QORIN_MUTATION_READER(xml, mutation_samples("xml"), [](std::string_view text) {
    CXmlDoc doc;
    if (doc.Parse(text_of(text)))
        (void)doc.ToText();
});
QORIN_MUTATION_READER(ini, mutation_samples("ini"), [](std::string_view text) {
    CIniParser ini;
    ini.m_fileName = temp_file(".ini", text);
    ini.Load();
    (void)ini.GetValue("general basic csv");
    QFile::remove(ini.m_fileName);
});
QORIN_MUTATION_READER(condition, mutation_samples("condition"), [](std::string_view text) {
    CLogExpr expr;
    if (expr.Parse(text_of(text))) {
        expr.m_valueFunction = any_value;
        expr.Evaluate(expr.m_tree.get(), expr.m_result);
    }
});
QORIN_MUTATION_READER(node_layout, mutation_samples("node_layout"), [](std::string_view text) {
    CNodeLayout layout;
    if (layout.Parse(text_of(text)))
        layout.RemoveField("A");
});
QORIN_MUTATION_READER(function_call, mutation_samples("function_call"),
    [](std::string_view text) { CSimpleParser parser(text_of(text)); });
QORIN_MUTATION_READER(sql, mutation_samples("sql"),
    [](std::string_view text) { (void)CQoTools::SqlStatementsDiffer(text_of(text), "SELECT A FROM T"); });
QORIN_MUTATION_READER(base64, mutation_samples("base64"), [](std::string_view text) {
    (void)Tvl::Base64::decode(text);
    (void)Tvl::Base64::decode_lenient(text);
});
QORIN_MUTATION_READER(aes_text, mutation_samples("aes_text"), [](std::string_view text) {
    static Tvl::CryptAES cipher(Tvl::CryptAESKey::CreateFromRandomBytes(wrapping_key()));
    try {
        cipher.decrypt(std::string(text));
    } catch (const Tvl::ErrorBase&) {
    }
    try {
        QString path = temp_file(".key", text);
        struct Remove {
            QString path;
            ~Remove() { QFile::remove(path); }
        } remove {path};
        Tvl::CryptAESKey::CreateFromFile(path.toStdString(), wrapping_key());
    } catch (const Tvl::ErrorBase&) {
    }
});

#include "conversation/protocol.h"
#include "conversation/record_data.h"
#include "conversation/tcp.h"
#include "session.h"

// A turn of answers, one record a line, as the client collects them.
// Every row it accepted is then cut by the accepted description and each cell formatted as a grid, an
// export and a condition take it; a refused record always says why.
QORIN_MUTATION_READER(answers,
    mutation_samples("answers",
        {"HPTPNL DSPL_ID=1 DSPL_NAME=1:T HEADER=1:T FIX_COL=0 COL_CNT=2 HEADER=1:A START=1 LEN=4 PREC=0 TYPE=1 "
         "PLEN=4 FORMAT=3 HEADER=1:B START=5 LEN=9 PREC=2 TYPE=3 PLEN=9 FORMAT=3\nHPRESULTLINE 0042000012.50\n"
         "HPRESULTLINE 99999999999999999999\nHPMSG CODE=8:UMRE0001 TEXT=40000:" +
            std::string(40000, 't')}),
    [](std::string_view text) {
        protocol::Answers answers;
        for (const QByteArray& record : QByteArray(text.data(), static_cast<qsizetype>(text.size())).split('\n')) {
            QString error;
            if (!protocol::AddAnswer(answers, record, error) && error.isEmpty())
                throw std::runtime_error("a refused answer record without a message");
        }
        if (!answers.table)
            return;
        for (const auto* row : answers.rows) {
            CRecordData record;
            if (!CRecordData::Create(record, row->View(), *answers.table, {}, false))
                continue;
            for (int column = 1; column <= record.FieldCount(); ++column)
                if (const CRecordData::CField* field = record.GetFieldByIndex(column))
                    (void)(field->GetText() + field->GetExportText() + field->GetSortText());
        }
    });
// A connection file as the logon reads it.
QORIN_MUTATION_READER(tcp_file,
    mutation_samples("tcp_file",
        {"\xef\xbb\xbfIP_ADDR=h\rHOST_PORT=99999999999999999999\rRCV_TIMEOUT=-7\r",
            "IP_ADDR=h\r\nHOST_PORT=1\r\n# " + std::string(70000, 'c') + "\r\nTCPCRYPT=3\r\n"}),
    [](std::string_view text) {
        QString error;
        if (!CTcp::ParseFile(QByteArray(text.data(), static_cast<qsizetype>(text.size())), error) && error.isEmpty())
            throw std::runtime_error("a refused connection file without a message");
    });
// Requests as the stand-in reads them, and the criteria texts it turns into bound SQL.
QORIN_MUTATION_READER(requests, mutation_samples("requests"), [](std::string_view text) {
    standin::SiteDisplay display;
    display.columns.push_back({"JOBNAME", 4, 8, 0, 1, true, 1, "Job"});
    display.columns.push_back({"APP", 4, 3, 0, 1, true, 9, "App"});
    for (const QByteArray& record : QByteArray(text.data(), static_cast<qsizetype>(text.size())).split('\n')) {
        auto request = protocol::ParseRequest({record});
        standin::Session::Where where;
        QString error;
        if (request)
            standin::Session::CriteriaWhere(display, request->criteria, where, error);
        standin::Session::FieldNumberWhere(display, record, where, error);
    }
});
#include "config/cfg.h"
#include "config/code_page_file.h"
#include "config/command_line.h"
#include "config/settings_file.h"
#include "config/site_files.h"
#include "config/startup_messages.h"

#include <QRegularExpression>

QORIN_MUTATION_READER(qorin_ini, mutation_samples("qorin_ini"), [](std::string_view text) {
    CIniParser ini;
    ini.m_fileName = temp_file(".qorin.ini", text);
    ini.Load();
    IniSettings settings;
    StartupMessages messages;
    ReadIniSettings(ini, settings, messages);
    QFile::remove(ini.m_fileName);
});
QORIN_MUTATION_READER(settings_xml, mutation_samples("settings_xml"), [](std::string_view text) {
    CXmlDoc doc;
    if (!doc.Parse(QString::fromUtf8(text.data(), qsizetype(text.size()))) || !doc.GetRoot())
        return;
    const std::set<QString> locked {"netplans.node", "general.basic.logging"};
    for (const std::set<QString>* groups : {static_cast<const std::set<QString>*>(nullptr), &locked}) {
        CCfg::_USR user;
        user.global.syntax_highlighter = DefaultHighlightColors();
        std::set<QString> found;
        cfg::ApplySettings(*doc.GetRoot(), user, {groups, true, {}}, found);
        (void)cfg::BuildSettings(user, "1.0")->ToText();
    }
});
// A logon file, as start-up and a script's logon read it: three lines or a refusal.
QORIN_MUTATION_READER(lgn_file,
    mutation_samples("lgn_file",
        {"STANDIN\r\nOPERATOR\r\nD3012ABC\r\n",
            "\xef\xbb\xbf"
            "A\rB\rC",
            "A\nB"}),
    [](std::string_view text) {
        const QString path = temp_file(".lgn", text);
        cfg::LogonFile logon;
        if (cfg::ReadLogonFile(path, logon, CQoTools::FileOrigin::Named) &&
            (logon.tcpFile.contains('\n') || logon.user.contains('\r')))
            throw std::runtime_error("a logon file line holds a line end");
        QFile::remove(path);
    });
QORIN_MUTATION_READER(command_line, mutation_samples("command_line"), [](std::string_view text) {
    StartupMessages messages;
    (void)ParseCommandLine(text_of(text).split(QRegularExpression("\\s+")), &messages);
});
QORIN_MUTATION_READER(code_page_file, mutation_samples("code_page_file"), [](std::string_view text) {
    StartupMessages messages;
    CustomCodePages table;
    ParseCodePageLines(text_of(text).split('\n'), {{"USA (IBM-037)"}, {}}, messages, table);
});

#include "tables/document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// A document file as the program opens it.
QORIN_MUTATION_READER(dat, mutation_samples("dat"), [](std::string_view text) {
    const QString path =
        QDir::tempPath() + QStringLiteral("/qorin-mutation-%1.dat").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(text.data(), qint64(text.size()));
    file.close();
    DocumentParts parts;
    QString error;
    CQorinDocTab::ParseDocument(path, parts, error);
    QFile::remove(path);
});

#include "batch/bif_parser.h"
#include "batch/script_run.h"
#include "batch/statements.h"

namespace {

// True when every file the script's output statements name stays inside the folder the run starts in:
// relative, and no level "..". A value from a row cannot leave its level, so templates are enough.
bool WritesOnlyBelow(const CBifParser& parser)
{
    for (int index = 0; index < parser.StatementCount(); ++index) {
        const auto* output = dynamic_cast<const CBifCmdCreateFile*>(parser.Statement(index));
        if (!output)
            continue;
        const QString path = QString(output->m_strTemplate).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('~')) || path.contains(QLatin1Char(':')))
            return false;
        for (const QString& level : path.split(QLatin1Char('/')))
            if (level.trimmed() == QLatin1String(".."))
                return false;
    }
    return true;
}

// Runs the parsed script with no server in a scratch folder of its own, emptied after each run.
void run_confined(CBifParser& parser)
{
    static const qorin::test::TempDir scratch;
    if (!WritesOnlyBelow(parser))
        return;
    const QString home = QDir::currentPath();
    if (!QDir::setCurrent(QString::fromStdString(scratch.path())))
        return;
    struct Back {
        QString home;
        std::string scratch;
        ~Back()
        {
            QDir::setCurrent(home);
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(scratch, ignored))
                std::filesystem::remove_all(entry.path(), ignored);
        }
    } back {home, scratch.path()};
    (void)ExecuteScript(parser, QLatin1Char(';'));
}

}  // namespace

// A script file as a batch run reads, parses and runs it.
QORIN_MUTATION_READER(bif,
    mutation_samples("bif",
        {"\xef\xbb\xbf/* a */ logon = 'a.tcp;^USER^;^SECRET^' // x;y\rsql = 'SELECT 1' ; more\r",
            "logon = '^CONN^'\r\nmax_data_rows = 99999999999999999999\r\ncreate_csv_file = '" +
                std::string(33000, 'f') + ".csv'\r\n",
            "set_title = 'T'\r\nsort = '-NOPE'\r\ncreate_csv_file = '^OUT^/a.csv'\r\ncreate_htm_file = 'b.htm'\r\n"
            "close = 'T'\r\nexit\r\n"}),
    [](std::string_view text) {
        const QString path =
            QDir::tempPath() + QStringLiteral("/qorin-mutation-%1.bif").arg(QCoreApplication::applicationPid());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(text.data(), qint64(text.size()));
        file.close();
        QString script;
        if (ReadScriptFile(path, script)) {
            // The masking must hide every value that the parser itself takes as a logon's password.
            const CBifParser::Variables variables {
                {"USER", "u"}, {"SECRET", "s3cret"}, {"CONN", "a.tcp;u;c0nn"}, {"OUT", "out"}};
            const std::set<QString> masked = PasswordVariables(script, variables);
            CBifParser parser(script, variables, 1, nullptr);
            if (parser.StripComments() && parser.Parse())
                run_confined(parser);
            for (int index = 0; index < parser.StatementCount(); ++index) {
                const auto* logon = dynamic_cast<const CBifCmdLogon*>(parser.Statement(index));
                if (!logon || logon->m_password.IsEmpty())
                    continue;
                const QString password = logon->m_password.Plain();
                for (const auto& [name, value] : variables)
                    if (password.contains(value) && !masked.count(name))
                        throw std::runtime_error("a logon password from " + name.toStdString() + " is not masked");
            }
        }
        QFile::remove(path);
    });

#include "selection/selection_files.h"

// Selection and SQL files as scripts and the search dialog read them.
QORIN_MUTATION_READER(selection_file,
    mutation_samples("selection_file",
        {"ORDERLIST\r\nORDERLIST_STATUS=EQOPEN\r\nORDERLIST_CUSTOMER=99\r\nORDERLIST_CUSTOMER_00=EQ1000\r\n"
         "ORDERLIST_CUSTOMER_01=OR\r\nORDERLIST_CUSTOMER_02=GE2000\r\nORDERLIST_CUSTOMER_03=OR\r\n"
         "PRED_LEVEL=2\r\nSUCC_LEVEL=0\r\n"}),
    [](std::string_view text) {
        const QString path = temp_file(".sel", text);
        CSearchSelection selection;
        selection.m_nPredLevel = selection.m_nSuccLevel = -1;
        QStringList messages;
        const bool read = CSearchFiles::LoadSelection(path, selection, messages);
        QFile::remove(path);
        if (read == !messages.isEmpty())
            throw std::logic_error("a selection file is refused exactly when it says why");
    });
QORIN_MUTATION_READER(sql_file,
    mutation_samples(
        "sql_file", {"JOBS\r\nSELECT NAME\r\n  FROM JOBS\r\n", "-mydisplay\nWITH X AS (SELECT 1) SELECT * FROM X"}),
    [](std::string_view text) {
        const QString path = temp_file(".sql", text);
        QString display, sql;
        QStringList messages;
        const bool read = CSearchFiles::LoadSqlFile(path, display, sql, messages);
        QFile::remove(path);
        if (read == !messages.isEmpty())
            throw std::logic_error("an SQL file is refused exactly when it says why");
    });

#include "charts/chart_exchange.h"

namespace {

template <class R> size_t chart_count(const ChartMap<R>& map)
{
    size_t count = 0;
    for (const auto& entry : map)
        count += entry.second.charts.size();
    return count;
}

size_t chart_count(const ChartLibrary& charts)
{
    return chart_count(charts.line) + chart_count(charts.pie) + chart_count(charts.vbar) + chart_count(charts.hbar);
}

}  // namespace

// Every chart stored passes the checks again once written: an import never stores half a chart.
QORIN_MUTATION_READER(chart_exchange, mutation_samples("chart_exchange"), [](std::string_view text) {
    ChartLibrary charts;
    ImportedChartList imported;
    if (!ChartExchange::ImportText(text_of(text), imported, charts) || imported.empty())
        return;
    auto root = ChartExchange::NewRoot();
    auto add = [&](const auto& map, int kind) {
        for (const auto& [id, display] : map) {
            CXmlSection& section = ChartExchange::AddDisplay(*root, id, display.name);
            for (const auto& entry : display.charts)
                ChartExchange::ExportChart(section, charts, kind, id, entry.first);
        }
    };
    add(charts.line, ChartExchange::KindLine);
    add(charts.pie, ChartExchange::KindPie);
    add(charts.vbar, ChartExchange::KindVBar);
    add(charts.hbar, ChartExchange::KindHBar);
    ChartLibrary again;
    ImportedChartList second;
    if (!ChartExchange::ImportText(ChartExchange::ExportText(*root), second, again) ||
        chart_count(again) != chart_count(charts))
        throw std::runtime_error("a stored chart does not read back: " + ChartExchange::LastRefusal().toStdString());
});

#include "explorers/explorer_jcl.h"
#include "explorers/explorer_source.h"
#include "explorers/jcl_flow.h"

namespace {

// The explorers' surroundings: the built-in definitions, no requests, no windows.
class QuietExplorerHost : public ExplorerHost {
public:
    QuietExplorerHost() { config.LoadDef(); }
    const CCfg& Config() const override { return config; }
    bool RunLineCommand(const requests::LineCommand&, protocol::Answers&) override { return false; }
    bool GetData(int, const QString&, protocol::Answers&) override { return false; }
    bool ShowNet(const CExplorerResult&, const QString&) override { return true; }
    bool ShowGrid(const CExplorerResult&) override { return true; }
    void ClearControls() override { }
    void MarkNetRow(int) override { }
    void RefreshPanes() override { }
    void RunDocumentLineCommand(int, const std::vector<int>&) override { }
    void RunSourceLineCommand(int, const std::vector<int>&, const ResultSource&) override { }
    void ShowDetails(const std::vector<std::pair<QString, QString>>&) override { }
    CCfg config;
};

// Received rows under an explorer display's layout: `count` text columns of `width` characters.
class ReceivedRows : public ResultSource {
public:
    ReceivedRows(const QString& graphId, int version, int count, int width, std::string_view text) : m_version(version)
    {
        table.DSPL_NAME = graphId;
        for (int i = 0; i < count; ++i)
            table.AddColumn(QStringLiteral("C%1").arg(i + 1), i * width + 1, width, 0, 4, width, 1);
        for (const QByteArray& line : QByteArray(text.data(), qsizetype(text.size())).split('\n'))
            rows.Append(CTcpHPResultLine::FromString(line));
    }
    const CTcpHPTPnl* GetTPnl() const override { return &table; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return &commands; }
    const SharedRows& GetLines() const override { return rows; }
    int GetDisplayVersion() const override { return m_version; }
    CTcpHPTPnl table;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    SharedRows rows;

private:
    int m_version;
};

}  // namespace

// The explorers' trees of received rows (JCL and COBOL), and a step's filter of flow records.
QORIN_MUTATION_READER(explorer_rows,
    mutation_samples("explorer_rows",
        {"C01     PROD    JOBA    SORT    SYSIN   A.IN    SHR     1       2       \n"
         "C01     PROD    JOBA            JOBLIB  L.LIB   SHR     1       0                       USER.JCLJOBA    \n"
         "C01     PROD    JOBA    PGM1    STEPLIB L.LIB   SHR     2       3X      \n"}),
    [](std::string_view text) {
        static QuietExplorerHost host;
        const ReceivedRows jcl("GRAPHJCL", 2, 14, 8, text);
        CExplorerJcl explorer(host, jcl);
        explorer.InitAll();
        const ReceivedRows cobol("GRAPHSRCCOB", 2, 24, 3, text);
        CExplorerSource programs(host, cobol, CobolLanguage());
        programs.InitAll();
        ReceivedRows flow("GRAPHDATAFLOW", 2, 18, 4, text);
        std::map<QString, int> fields;
        for (const auto& [pos, column] : host.config.FindNetplanDef("GRAPHDATAFLOW", 2)->column_names)
            fields[column.db_name] = pos;
        ResultRows rows;
        for (size_t i = 0; i < flow.rows.size(); ++i)
            rows.push_back(flow.rows[i]->Clone());
        jcl_flow::FilterLines(flow.table, rows, QStringLiteral("2"), fields);
        DeleteRows(rows);
    });

#include "browse/highlighter_cob.h"
#include "browse/highlighter_jcl.h"
#include "config/user_records.h"

// Browsed source text: both tokenizers must end on any text, writing only inside their class arrays.
namespace {
template <class Highlighter> void tokenize(std::string_view text)
{
    static const HighlightColourMap colours = DefaultHighlightColors();
    for (const QString& source : {QString::fromLatin1(text.data(), qsizetype(text.size())),
             QString::fromUtf8(text.data(), qsizetype(text.size()))}) {
        Highlighter highlighter(source, colours);
        highlighter.Tokenize();
        if (highlighter.Classes().size() != size_t(source.size()) + 1)
            throw std::logic_error("class array resized");
    }
}
}  // namespace
QORIN_MUTATION_READER(jcl_text, mutation_samples("jcl_text"), tokenize<CHighlighterJcl>);
QORIN_MUTATION_READER(cobol_text, mutation_samples("cobol_text"), tokenize<CHighlighterCob>);
