#include "shell/logon_files.h"

#include "config/site_files.h"
#include "conversation/settings.h"
#include "conversation/tcp.h"
#include "foundation/basekit/safe_file.h"
#include "foundation/connection_password.h"
#include "foundation/log.h"
#include "foundation/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace logon {

namespace {
constexpr int kIso88591 = 28591;
constexpr qsizetype kMaxOutputLine = 1023;
}  // namespace

QString ConfigFolder()
{
    const QString folder = ConversationConfig().configDirectory;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString FindFileIgnoringCase(const QString& folder, const QString& name)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

std::vector<TcpConfiguration> ListTcpConfigurations(const QString& folder, int iniCryptMode)
{
    std::vector<TcpConfiguration> list;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString upper = entry.fileName().toUpper();
        const qsizetype dot = upper.lastIndexOf('.');
        if (dot < 0 || upper.mid(dot + 1) != QLatin1String("TCP"))
            continue;
        QString error;
        auto info = CTcp::ReadFile(entry.filePath(), error);
        if (!info)
            continue;
        const bool card = info->TCPCRYPT ? *info->TCPCRYPT == 4 : iniCryptMode == 4;
        list.push_back({upper.left(dot), card});
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return list;
}

std::optional<LogonFile> ReadLogonFile(const QString& path)
{
    cfg::LogonFile stored;
    if (!cfg::ReadLogonFile(path, stored, CQoTools::FileOrigin::Found))
        return std::nullopt;
    LogonFile logon {stored.tcpFile, stored.user, {}};
    if (!stored.password.isEmpty())
        logon.password = CQoTools::DecodeTcpPwd(stored.password);
    return logon;
}

WriteResult WriteLogonFile(const QString& path, const QString& config, const QString& user, const QString& password)
{
    const QString stored = CQoTools::EncodeTcpPwd(password);
    if (stored.isEmpty())
        return WriteResult::NotScrambled;
    QByteArray bytes;
    for (const QString& line : {config, user, stored})
        bytes += CStdioFileEx::ToNarrow(line, kIso88591) + "\r\n";
    Tvl::SafeFile file(QFile::encodeName(path).toStdString(), true);
    const bool ok = file.write(std::string_view(bytes.constData(), size_t(bytes.size()))) && file.commit();
    return ok ? WriteResult::Ok : WriteResult::WriteFailed;
}

CommandOutput RunLogonCommand(const QString& folder, const QString& config, int timeoutMs)
{
    CommandOutput output;
    const QString path = FindFileIgnoringCase(folder, "logon_" + config.toLower() + ".cmd");
    if (path.isEmpty())
        return output;
    const QFileInfo info(path);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    if (info.isExecutable())
        process.start(info.absoluteFilePath(), {});
    else
        process.start(QStringLiteral("/bin/sh"), {info.absoluteFilePath()});
    if (!process.waitForStarted(timeoutMs))
        return output;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return output;
    }
    output.ran = true;
    const QStringList lines = CStdioFileEx::ToWide(process.readAllStandardOutput(), -1).split('\n');
    auto line = [&](int index) {
        return index < lines.size() ? lines[index].left(kMaxOutputLine).trimmed() : QString();
    };
    output.user = line(0);
    output.password = line(1);
    return output;
}

SecurityResult SecurityInterfaceLogon(const QString& folder, const QString& config, QString& user, QString& password)
{
    user.clear();
    password.clear();
    QO_TRACE("trying to use .lgn file...");
    const QString lgn = FindFileIgnoringCase(folder, "logon_" + config.toLower() + ".lgn");
    if (!lgn.isEmpty()) {
        if (auto file = ReadLogonFile(lgn)) {
            if (file->config.compare(config, Qt::CaseInsensitive) != 0)
                return SecurityResult::FileMismatch;
            user = file->user;
            password = file->password;
        }
    }
    if (user.isEmpty() || password.isEmpty()) {
        QO_TRACE("trying to use .cmd file...");
        CommandOutput output = RunLogonCommand(folder, config);
        user = output.user;
        password = output.password;
    }
    return user.isEmpty() || password.isEmpty() ? SecurityResult::Nothing : SecurityResult::Ok;
}

}  // namespace logon
