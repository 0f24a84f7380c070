#pragma once
// What handing a set of connection security settings to the communication library means, worked out without
// the library: its settings are process-wide, so start-up and every connection apply a plan like this one.

#include "config/cfg_types.h"

#include <optional>

namespace cfg {

struct TcpSecurityPlan {
    enum class Ca { Clear, Set, Leave };
    int protocol = -1;
    int securityLevel = 1;
    std::optional<int> cryptMode;  // none: the library's mode stays (a mode below 0)
    QString commonName;  // set also when empty
    Ca ca = Ca::Leave;
    QString caPath;  // for Ca::Set
    int result = 0;  // 9: the CA file is needed and missing
};

// A relative CA file is taken from the program folder only when config_directory is set (sites rely on it);
// otherwise it stays relative to the current folder. From crypt mode 3 the file must exist.
TcpSecurityPlan PlanTcpSecurity(
    const CCfgTypes::_TCP_SECURITY& security, const QString& programFolder, bool configDirectorySet);

}  // namespace cfg
