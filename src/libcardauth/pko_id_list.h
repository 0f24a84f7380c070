#pragma once
// The key objects (private keys, public keys, certificates) that a scanner finds on a card or in a store, and
// the list that owns them. A key is tied to its certificate by the cluster name; the name is what the engine
// is given to load the object.

#include "libcardauth/cert_key_usage.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Tvl {

class PkoId {
public:
    enum Type : uint32_t { private_key = 0, public_key = 1, certificate = 2 };

    PkoId(uint32_t type, uint32_t key_type, std::string name, std::string cluster_name, std::string display_name,
        std::unique_ptr<CertKeyUsage> key_usage)
        : type(type),
          key_type(key_type),
          name(std::move(name)),
          cluster_name(std::move(cluster_name)),
          display_name(std::move(display_name)),
          key_usage(std::move(key_usage))
    {
    }
    static const char* type_to_str(uint32_t type);
    std::string description() const;

    uint32_t type;
    uint32_t key_type;
    std::string name;
    std::string cluster_name;
    std::string display_name;
    std::unique_ptr<CertKeyUsage> key_usage;
};

class PkoIdList;

class PkoIdScanner {
public:
    explicit PkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter);
    virtual ~PkoIdScanner();
    virtual void scan(const std::string& pin) = 0;

    std::unique_ptr<CertKeyUsageFilter> filter;
    PkoIdList* list = nullptr;

protected:
    // Logs the scanner's start line and fails when no list was set.
    void begin_scan(const char* start_line, const char* location);
};

class PkoIdList {
public:
    PkoIdList();
    virtual void scan(const std::string& pin);
    virtual ~PkoIdList();
    virtual std::unique_ptr<PkoId> create(uint32_t type, uint32_t key_type, const std::string& name,
        const std::string& cluster_name, const std::string& display_name, std::unique_ptr<CertKeyUsage> key_usage);

    void register_scanner(std::unique_ptr<PkoIdScanner> scanner) { scanner_ = std::move(scanner); }
    PkoId* add(uint32_t type, uint32_t key_type, const std::string& name, const std::string& cluster_name,
        const std::string& display_name, std::unique_ptr<CertKeyUsage> key_usage = {});
    PkoId* append(std::unique_ptr<PkoId> object);
    void clear() { objects_.clear(); }
    PkoId* find(uint32_t type, uint32_t key_type, const std::string& cluster_name) const;
    PkoId* find(uint32_t type, const PkoId& key) const { return find(type, key.key_type, key.cluster_name); }
    PkoId* find_first(uint32_t type) const;
    PkoId* find_next(uint32_t type, const PkoId* after) const;
    std::ostream& print(std::ostream& out) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<std::unique_ptr<PkoId>> objects_;
    std::unique_ptr<PkoIdScanner> scanner_;
};

}  // namespace Tvl
