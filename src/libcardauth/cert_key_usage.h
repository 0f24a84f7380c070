#pragma once
// What a certificate's key may be used for, read once from its extensions, and the filter that decides
// whether a discovered key suits the host's purpose (TLS client authentication, say).

#include <openssl/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Tvl {

class Cert;

class CertKeyUsage {
public:
    CertKeyUsage() = default;
    explicit CertKeyUsage(const X509* x509);
    // DER bytes of a certificate.
    explicit CertKeyUsage(const std::string& der);
    explicit CertKeyUsage(const Cert& cert);

    static std::string kuse_to_str(uint32_t mask);
    static std::string xkuse_to_str(uint32_t mask);
    std::ostream& print(std::ostream& out) const;
    bool has_kuse(uint32_t mask) const;
    bool has_xkuse_nid(const std::string& oid) const;

    uint32_t _kuse_mask = 0;
    uint32_t _xkuse_mask = 0;
    std::vector<std::string> _xkuse_nid_list;

private:
    void read(const X509* x509);
};

inline std::ostream& operator<<(std::ostream& out, const CertKeyUsage& usage) { return usage.print(out); }

class CertKeyUsageFilter {
public:
    enum Type : uint32_t { all = 0, exact = 1, exact_none = 2 };

    CertKeyUsageFilter(uint32_t kuse_filter_type = all, uint32_t kuse_filter = 0, uint32_t xkuse_filter_type = all,
        std::string xkuse_nid_filter = {})
        : kuse_filter_type(kuse_filter_type),
          kuse_filter(kuse_filter),
          xkuse_filter_type(xkuse_filter_type),
          xkuse_nid_filter(std::move(xkuse_nid_filter))
    {
    }
    bool check(const CertKeyUsage& usage) const;
    static std::string type_to_str(uint32_t type);

    uint32_t kuse_filter_type;
    uint32_t kuse_filter;
    uint32_t xkuse_filter_type;
    std::string xkuse_nid_filter;
};

}  // namespace Tvl
