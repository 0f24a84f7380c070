// ulmix-standin --site FILE.db --config-out DIR [--card-ca FILE]: a loopback server that answers the client's
// requests from an SQLite site. It accepts the one account of STANDIN_USER and STANDIN_PASSWORD, writes
// DIR/qorin.ini, the administrator's settings DIR/qorin_setting.xml and DIR/STANDIN.tcp (crypt mode 3 against
// a CA made at this start) and prints "ready". With a card CA it also takes smart-card logons (crypt mode 4) whose
// certificates that CA issued, and writes DIR/STANDINCARD.tcp for them. Its host code page is EBCDIC 273;
// DIR/qorin_setting.xml names that code page for a client that has not chosen one.
#include "certificates.h"
#include "dispatcher.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"
#include "foundation/thread_stack.h"
#include "libnetcomm/netcomm.h"
#include "site_charts.h"
#include "site_universal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: ulmix-standin --site FILE.db --config-out DIR [--card-ca FILE]\n"
        "  the account is taken from STANDIN_USER and STANDIN_PASSWORD;\n"
        "  --card-ca: the CA whose card certificates may log on in crypt mode 4\n");
    return 2;
}

bool Write(const QString& path, const QString& text, QString& error)
{
    try {
        Tvl::Helper::write_file(path.toStdString(), text.toStdString());
        return true;
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

// The host code page whose table turns the site's ANSI texts into EBCDIC and back; the library's default
// table would take them for code page 850.
const char kHostCodePage[] = "Germany, Austria (IBM-273)";

QString TcpFile(int port, int cryptMode, const QString& ca)
{
    return QString("IP_ADDR=127.0.0.1\r\nHOST_PORT=%1\r\nPC_PORT=0\r\nTCPCRYPT=%2\r\nTCPPROTOCOL=1\r\n"
                   "TCPPEMCA=%3\r\nTCPCOMMONNAME=localhost\r\nSYMDEST=QORIN\r\nRCV_TIMEOUT=120\r\n")
        .arg(port)
        .arg(cryptMode)
        .arg(ca);
}

}  // namespace

int main(int argc, char** argv)
{
    CQoTools::ReserveThreadStacks();
    QString sitePath;
    QString folder;
    QString cardCa;
    for (int at = 1; at < argc; ++at) {
        QString argument = QString::fromLocal8Bit(argv[at]);
        if (argument == "--site" && at + 1 < argc)
            sitePath = QString::fromLocal8Bit(argv[++at]);
        else if (argument == "--config-out" && at + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++at]);
        else if (argument == "--card-ca" && at + 1 < argc)
            cardCa = QString::fromLocal8Bit(argv[++at]);
        else
            return Usage();
    }
    const char* user = std::getenv("STANDIN_USER");
    const char* password = std::getenv("STANDIN_PASSWORD");
    if (sitePath.isEmpty() || folder.isEmpty())
        return Usage();
    if (!user || !*user || !password || !*password) {
        std::fprintf(stderr, "ulmix-standin: set STANDIN_USER and STANDIN_PASSWORD\n");
        return 2;
    }
    QString error;
    auto site = standin::Site::Open(sitePath, error);
    if (!site) {
        std::fprintf(stderr, "ulmix-standin: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    if (!cardCa.isEmpty()) {
        QFileInfo ca(cardCa);
        if (!ca.isFile()) {
            std::fprintf(stderr, "ulmix-standin: no card CA file %s\n", cardCa.toLocal8Bit().constData());
            return 1;
        }
        cardCa = ca.absoluteFilePath();
    }
    QDir dir(folder);
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "ulmix-standin: cannot make %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    folder = dir.absolutePath();
    standin::CertificateFiles certificates;
    int port = standin::FreeLoopbackPort(error);
    bool ok = port > 0 && standin::MakeCertificates(folder, certificates, error);
    QString serverIni = dir.filePath("standin-server.ini");
    // The server's CA checks client certificates only, which crypt mode 4 alone asks for.
    const bool cards = !cardCa.isEmpty();
    ok = ok &&
        Write(serverIni,
            QString("[QORIN]\nTCPCRYPT=%1\nTCPPEMCA=%2\nTCPPEMCHAIN=%3\nTCPPEMKEY=%4\nTCPSEC=Y\nDBMSTYPE=SQLITE\n"
                    "DBNAME=STANDIN\nCODEPAGE=\"%5\"\n")
                .arg(cards ? "1,3,4" : "1,3", cards ? cardCa : certificates.ca, certificates.chain, certificates.key,
                    kHostCodePage),
            error) &&
        Write(dir.filePath("qorin_setting.xml"),
            QString("<qorin_setting>\n  <global><codepage value=\"%1\"/></global>\n%2</qorin_setting>\r\n")
                .arg(QString::fromLatin1(kHostCodePage), standin::SampleChartSettings()),
            error) &&
        Write(dir.filePath("STANDIN.tcp"), TcpFile(port, 3, certificates.ca), error) &&
        (!cards || Write(dir.filePath("STANDINCARD.tcp"), TcpFile(port, 4, certificates.ca), error)) &&
        Write(dir.filePath("qorin.ini"),
            "config_directory=" + folder + "\r\ntcpcrypt=3\r\ntcpprotocol=1\r\ntcppemca=" + certificates.ca +
                "\r\ntcpcommonname=localhost\r\nfree_sql=y\r\nhelp_format=HTML\r\n" +
                standin::SampleUniversalNetplans(),
            error);
    if (!ok) {
        std::fprintf(stderr, "ulmix-standin: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    standin::ServerConfig config {serverIni, {QString::fromLocal8Bit(user), QString::fromLocal8Bit(password)}};
    return standin::Serve(*site, config, port, [&] {
        std::printf("ready %d\n", port);
        std::fflush(stdout);
    });
}
