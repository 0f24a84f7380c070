#include "foundation/basekit/crypt_aes.h"
#include "foundation/connection_password.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/settings.h"
#include "libnetcomm/netcomm.h"
#include "shell/logon_files.h"
#include "shell/logon_procedure.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <deque>
#include <sys/stat.h>

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A key file for the stored passwords, named in the settings while the fixture lives.
class KeyFile {
public:
    KeyFile()
    {
        const auto wrapping = Tvl::WrappingKey::from_hex(Settings().aesWrappingKey.toStdString());
        Tvl::CryptAESKey::CreateFromRandomBytes(wrapping)->save_to_file(m_dir.file("qorin.key"));
        Settings().cryptKey = Q(m_dir.file("qorin.key"));
    }
    ~KeyFile() { Settings().cryptKey.clear(); }

private:
    qorin::test::TempDir m_dir;
};

// The log's lines, for the tests that read them.
class Lines : public CLogSink {
public:
    Lines() { CLog::Process().SetOutputWindow(this); }
    ~Lines() override { CLog::Process().SetOutputWindow(nullptr); }
    void OutputLine(char, char, const QString& text) override { lines << text; }
    bool Has(const QString& part) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(part); });
    }
    QStringList lines;
};

}  // namespace

TEST(LogonFiles, ListsReadableTcpFilesByUpperCaseName)
{
    qorin::test::TempDir dir;
    dir.write("a.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=1\n");
    dir.write("B.TCP", "IP_ADDR=127.0.0.1\nHOST_PORT=2\nTCPCRYPT=4\n");
    dir.write("c.tcpx", "IP_ADDR=127.0.0.1\nHOST_PORT=3\n");
    dir.write("d.tcp", "nothing useful\n");
    dir.write("e.tcp", "IP_ADDR=127.0.0.1\nHOST_PORT=5\n");
    const auto list = logon::ListTcpConfigurations(Q(dir.path()), 4);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[1].name, "B");
    EXPECT_EQ(list[2].name, "E");
    // Without TCPCRYPT in the file the INI's crypt mode decides.
    EXPECT_TRUE(list[0].smartCard);
    EXPECT_TRUE(list[1].smartCard);
    EXPECT_FALSE(logon::ListTcpConfigurations(Q(dir.path()), 3)[0].smartCard);
    EXPECT_EQ(QFileInfo(logon::FindFileIgnoringCase(Q(dir.path()), "b.tcp")).fileName(), "B.TCP");
}

TEST(LogonFiles, WrittenPrivateAndScrambledAndReadBack)
{
    KeyFile key;
    qorin::test::TempDir dir;
    const QString path = Q(dir.file("logon_prod.lgn"));
    ASSERT_EQ(logon::WriteLogonFile(path, "PROD", "U1", "s3cret pw"), logon::WriteResult::Ok);
    struct stat info { };
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = dir.read("logon_prod.lgn");
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 10), "PROD\r\nU1\r\n");
    auto file = logon::ReadLogonFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->config, "PROD");
    EXPECT_EQ(file->user, "U1");
    EXPECT_EQ(file->password, "s3cret pw");
    dir.write("short.lgn", "PROD\r\nU1\r\n");
    EXPECT_FALSE(logon::ReadLogonFile(Q(dir.file("short.lgn"))));
}

TEST(LogonFiles, NothingIsWrittenWhenThePasswordCannotBeScrambled)
{
    if (cm_has_kvl_dll())
        GTEST_SKIP() << "the key library scrambles without a key file";
    Settings().cryptKey.clear();
    qorin::test::TempDir dir;
    dir.write("old.lgn", "OLD\r\nU0\r\nx\r\n");
    const QString path = Q(dir.file("old.lgn"));
    Lines lines;
    EXPECT_EQ(logon::WriteLogonFile(path, "PROD", "U1", "pw"), logon::WriteResult::NotScrambled);
    EXPECT_EQ(dir.read("old.lgn"), "OLD\r\nU0\r\nx\r\n");
    EXPECT_TRUE(lines.Has("06036"));
    EXPECT_FALSE(lines.Has("pw\n"));
}

TEST(LogonFiles, TheCommandRunsByItsPathAndNeverThroughAShellText)
{
    qorin::test::TempDir dir;
    // A configuration name with shell syntax in it names a file, nothing else.
    EXPECT_FALSE(logon::RunLogonCommand(Q(dir.path()), "x;touch pwned").ran);
    EXPECT_FALSE(QFile::exists(Q(dir.file("pwned"))));
    dir.write("logon_prod.cmd", "printf ' U2 \\r\\n p w2\\nthird\\n'; pwd > where\n");
    const auto output = logon::RunLogonCommand(Q(dir.path()), "PROD");
    ASSERT_TRUE(output.ran);
    EXPECT_EQ(output.user, "U2");
    EXPECT_EQ(output.password, "p w2");
    // The working folder was the configuration folder, in the child only.
    EXPECT_EQ(QString::fromStdString(dir.read("where")).trimmed(), QFileInfo(Q(dir.path())).canonicalFilePath());
}

TEST(LogonFiles, SecurityInterfaceTakesTheFileThenTheCommand)
{
    KeyFile key;
    qorin::test::TempDir dir;
    const QString folder = Q(dir.path());
    QString user;
    QString password;
    dir.write("logon_a.cmd", "echo CMDUSER\n");
    EXPECT_EQ(logon::SecurityInterfaceLogon(folder, "A", user, password), logon::SecurityResult::Nothing);
    dir.write("logon_a.cmd", "echo CMDUSER; echo cmdpw\n");
    EXPECT_EQ(logon::SecurityInterfaceLogon(folder, "A", user, password), logon::SecurityResult::Ok);
    EXPECT_EQ(user, "CMDUSER");
    ASSERT_EQ(logon::WriteLogonFile(Q(dir.file("logon_a.lgn")), "OTHER", "U", "p"), logon::WriteResult::Ok);
    EXPECT_EQ(logon::SecurityInterfaceLogon(folder, "A", user, password), logon::SecurityResult::FileMismatch);
    ASSERT_EQ(logon::WriteLogonFile(Q(dir.file("logon_a.lgn")), "a", "LGNUSER", "lgnpw"), logon::WriteResult::Ok);
    EXPECT_EQ(logon::SecurityInterfaceLogon(folder, "A", user, password), logon::SecurityResult::Ok);
    EXPECT_EQ(user, "LGNUSER");
    EXPECT_EQ(password, "lgnpw");
}

namespace {

// The logon's windows as a script: dialogs answer from a queue, boxes and status texts are recorded.
class ScriptedUi : public logon::LogonUi {
public:
    std::deque<std::optional<logon::Values>> dialogs;
    std::deque<ERequestStatus> connects;
    std::vector<logon::DialogKind> kinds;
    QStringList errors;
    QStringList status;
    QString passwordsSent;
    bool pkiSetUp = true;
    Session* session = nullptr;
    std::optional<QString> key = QString("KEY1");
    QString keyUsed;

    std::optional<logon::Values> RunDialog(logon::DialogKind kind) override
    {
        kinds.push_back(kind);
        if (dialogs.empty())
            return std::nullopt;
        auto next = dialogs.front();
        dialogs.pop_front();
        return next;
    }
    bool SetupPki() override
    {
        if (pkiSetUp)
            session->pki = reinterpret_cast<Tvl::OsslScardIf*>(this);
        return pkiSetUp;
    }
    std::optional<QString> RunKeyDialog() override { return key; }
    void RunConnect(const logon::Values& values, const QString& pkiKey, logon::ConnectOutcome& outcome) override
    {
        passwordsSent += values.password + ";";
        keyUsed = pkiKey;
        outcome.accepted = !connects.empty() && connects.front() == StatusOk;
        outcome.status = connects.empty() ? StatusConnectFailed : connects.front();
        if (!connects.empty())
            connects.pop_front();
        if (outcome.accepted) {
            outcome.tcp = std::make_unique<CTcp>();
            outcome.displays = std::make_unique<CTcpHPDsplNames>();
            outcome.displays->m_mapDisplays[1] = {1, "GRAPH1", 1, 3, "A - B", {}, 0};
        }
    }
    void ShowError(const QString& text) override { errors << text; }
    bool CreateWorkspace(const CTcpHPDsplNames& names) override { return !names.m_mapDisplays.empty(); }
    void SetStatusTexts(const QStringList& texts) override { status = texts; }
};

}  // namespace

TEST(LogonProcedure, ARefusedPasswordShowsTheDialogAgainUntilTheRightOne)
{
    Session session;
    ScriptedUi ui;
    ui.session = &session;
    ui.dialogs = {logon::Values {"STANDIN", "OPERATOR", "wrong"}, logon::Values {"STANDIN", "OPERATOR", "right"}};
    ui.connects = {StatusLogonRefused, StatusOk};
    Lines lines;
    logon::Logon(ui, session, {1, QLatin1Char('N')}, {}, {}, {});
    EXPECT_EQ(ui.errors, (QStringList {"User name or password is invalid."}));
    EXPECT_EQ(ui.passwordsSent, "wrong;right;");
    EXPECT_EQ(ui.kinds.size(), 2u);
    EXPECT_EQ(ui.kinds[0], logon::DialogKind::Plain);
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.displayNames.at(1), "GRAPH1");
    EXPECT_EQ(session.displayVersions.at("GRAPH1"), 3);
    EXPECT_EQ(ui.status, (QStringList {"Connected as: OPERATOR, file: STANDIN"}));
    EXPECT_TRUE(lines.Has("06003 Invalid logon"));
    EXPECT_TRUE(lines.Has("01002 Connected successfully"));
}

TEST(LogonProcedure, UnattendedTriesOnceAndAFailureKeepsTheOldConnection)
{
    Session session;
    ScriptedUi ui;
    ui.session = &session;
    ui.connects = {StatusLogonRefused};
    logon::Logon(ui, session, {4, QLatin1Char('y')}, "STANDIN", "U", "p");
    EXPECT_TRUE(ui.kinds.empty());
    EXPECT_EQ(ui.errors.size(), 1);
    EXPECT_EQ(ui.status, (QStringList {"Disconnected"}));

    session.tcp = std::make_unique<CTcp>();
    CTcp* old = session.tcp.get();
    ui.status.clear();
    ui.dialogs = {logon::Values {"STANDIN", "U", "p"}};
    ui.connects = {StatusConnectFailed};
    logon::Logon(ui, session, {1, QLatin1Char('o')}, {}, {}, {});
    EXPECT_EQ(ui.kinds.back(), logon::DialogKind::WithChoice);
    EXPECT_EQ(ui.errors.back(), "Failed to log on.");
    EXPECT_EQ(session.tcp.get(), old);
    EXPECT_TRUE(ui.status.isEmpty());

    // A success while connected closes the previous connection first.
    Lines lines;
    ui.dialogs = {logon::Values {"STANDIN", "U", "p"}};
    ui.connects = {StatusOk};
    logon::Logon(ui, session, {1, QLatin1Char('N')}, {}, {}, {});
    EXPECT_NE(session.tcp.get(), old);
    ASSERT_GE(lines.lines.size(), 2);
    EXPECT_TRUE(lines.lines[0].contains("01001 Closing the previous connection"));
    EXPECT_TRUE(lines.lines[1].contains("01002"));
}

TEST(LogonProcedure, SmartCardLogonTakesTheKeyAndNoPassword)
{
    Session session;
    ScriptedUi ui;
    ui.session = &session;
    logon::Values card {"CARD", "ignored", "ignored", "new", true};
    ui.dialogs = {card};
    ui.connects = {StatusOk};
    logon::Logon(ui, session, {4, QLatin1Char('N')}, {}, {}, {});
    EXPECT_EQ(ui.kinds[0], logon::DialogKind::SmartCardFile);
    EXPECT_EQ(ui.passwordsSent, ";");
    EXPECT_EQ(ui.keyUsed, "KEY1");
    EXPECT_EQ(ui.status, (QStringList {"Connected as: SmartCard, file: CARD"}));

    // A cancelled key dialog or a failed set-up ends without a word.
    Session other;
    ScriptedUi cancelled;
    cancelled.session = &other;
    cancelled.key.reset();
    cancelled.dialogs = {card};
    logon::Logon(cancelled, other, {4, QLatin1Char('N')}, {}, {}, {});
    EXPECT_TRUE(cancelled.passwordsSent.isEmpty());
    EXPECT_TRUE(cancelled.errors.isEmpty());
    EXPECT_FALSE(other.Connected());
}
