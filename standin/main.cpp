// ulmix-standin --site FILE.db --config-out DIR: a loopback server that answers the client's requests from
// an SQLite site. It accepts the one account of STANDIN_USER and STANDIN_PASSWORD, writes DIR/qorin.ini and
// DIR/STANDIN.tcp (crypt mode 3 against a CA made at this start) and prints "ready".
#include "certificates.h"
#include "dispatcher.h"
#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: ulmix-standin --site FILE.db --config-out DIR\n"
        "  the account is taken from STANDIN_USER and STANDIN_PASSWORD\n");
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

}  // namespace

int main(int argc, char** argv)
{
    QString sitePath;
    QString folder;
    for (int at = 1; at < argc; ++at) {
        QString argument = QString::fromLocal8Bit(argv[at]);
        if (argument == "--site" && at + 1 < argc)
            sitePath = QString::fromLocal8Bit(argv[++at]);
        else if (argument == "--config-out" && at + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++at]);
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
    ok = ok &&
        Write(serverIni,
            "[QORIN]\nTCPCRYPT=1,3,4\nTCPPEMCA=" + certificates.ca + "\nTCPPEMCHAIN=" + certificates.chain +
                "\nTCPPEMKEY=" + certificates.key + "\nTCPSEC=Y\nDBMSTYPE=SQLITE\nDBNAME=STANDIN\n",
            error) &&
        Write(dir.filePath("STANDIN.tcp"),
            QString("IP_ADDR=127.0.0.1\r\nHOST_PORT=%1\r\nPC_PORT=0\r\nTCPCRYPT=3\r\nTCPPROTOCOL=1\r\n"
                    "TCPPEMCA=%2\r\nTCPCOMMONNAME=localhost\r\nSYMDEST=QORIN\r\n")
                .arg(port)
                .arg(certificates.ca),
            error) &&
        Write(dir.filePath("qorin.ini"),
            "config_directory=" + folder + "\r\ntcpcrypt=3\r\ntcpprotocol=1\r\ntcppemca=" + certificates.ca +
                "\r\ntcpcommonname=localhost\r\nfree_sql=y\r\n",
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
