// A script's card logon in an unattended run: the program sets up its card interface as the logon window
// does and signs the TLS logon with the key the script names, against a stand-in that trusts only the card CA.
#include "libcardauth/card_fixture.h"
#include "support/program_run.h"
#include "support/standin_process.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace qorin::test;

class CardScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_.write("card-ca.pem", cert_pem(ca_.cert()));
        ASSERT_TRUE(
            StartStandin(server_, Folder() + "site", "secret", {"--card-ca", Folder() + "card-ca.pem"}, output_))
            << output_.toStdString();
    }
    void TearDown() override
    {
        server_.kill();
        server_.waitForFinished(5000);
    }

    QString Folder() const { return QString::fromStdString(dir_.path()) + "/"; }
    QString Read(const QString& name) const
    {
        QFile file(Folder() + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Runs the script with the stand-in's settings and the card lines added; the exit code. The card lines come
    // first: the stand-in's file ends in a section, which would take lines written after it.
    int RunScript(const std::string& script, const std::string& cardSettings)
    {
        dir_.write("card.ini", cardSettings + "\n" + dir_.read("site/qorin.ini"));
        dir_.write("job.bif", script);
        const ProgramRun run = RunProgram(QORIN_PROGRAM, Folder(),
            {Folder() + "job.bif", "/silent", "/ini=" + Folder() + "card.ini", "/log=" + Folder() + "run.log"});
        err_ = run.err;
        return run.code;
    }

    TempDir dir_;
    TestCa ca_;
    QProcess server_;
    QByteArray output_;
    QString err_;
};

TEST_F(CardScript, TheNamedKeySignsTheLogon)
{
    CardFolders folders(dir_);
    Key key = make_key(KeyKind::rsa);
    Cert cert = ca_.issue(key.get(), {"script holder"});
    folders.add_container("Test Provider", "holder", 2, key.get(), cert.get());
    const std::string settings = "pki_interface=capi\npki_capi_csp_name=Test Provider\n";
    EXPECT_EQ(RunScript("pkilogon = 'STANDINCARD;2;holder'\r\nset_title = 'Jobs'\r\n"
                        "sql = 'select JOBNAME from v_jobs where APPLICATION = ''PAY'''\r\n"
                        "create_csv_file = 'jobs.csv'\r\nexit\r\n",
                  settings),
        0)
        << err_.toStdString();
    QString log = Read("run.log");
    EXPECT_TRUE(log.contains("message (line 001): connected (PKI) ")) << log.toStdString();
    EXPECT_TRUE(Read("jobs.csv").startsWith("\"JOBNAME\"")) << log.toStdString();

    // A key the card does not hold is refused by the key dialog; the statement adds no line of its own.
    EXPECT_EQ(RunScript("pkilogon = 'STANDINCARD;2;nobody'\r\nexit\r\n", settings), 8);
    log = Read("run.log");
    EXPECT_TRUE(log.contains("The PKI key specified in BIF script was not accepted.")) << log.toStdString();
    EXPECT_FALSE(log.contains("logon failed")) << log.toStdString();
}

}  // namespace
