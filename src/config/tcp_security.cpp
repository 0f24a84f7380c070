#include "config/tcp_security.h"

#include <QDir>
#include <QFileInfo>

namespace cfg {

TcpSecurityPlan PlanTcpSecurity(
    const CCfgTypes::_TCP_SECURITY& security, const QString& programFolder, bool configDirectorySet)
{
    TcpSecurityPlan plan;
    plan.protocol = security.tcpprotocol;
    plan.securityLevel = security.tcptlsseclevel;
    if (security.tcpcrypt >= 0)
        plan.cryptMode = security.tcpcrypt;
    plan.commonName = security.tcpcommonname;
    if (security.tcppemca.isEmpty()) {
        plan.ca = TcpSecurityPlan::Ca::Clear;
        return plan;
    }
    QString path = security.tcppemca;
    if (configDirectorySet && QDir::isRelativePath(path))
        path.prepend(programFolder);
    if (security.tcpcrypt < 3)
        return plan;  // the library's CA file stays as it was
    const QFileInfo file(path);
    if (file.exists() && !file.isDir()) {
        plan.ca = TcpSecurityPlan::Ca::Set;
        plan.caPath = path;
    } else {
        plan.result = 9;
    }
    return plan;
}

}  // namespace cfg
