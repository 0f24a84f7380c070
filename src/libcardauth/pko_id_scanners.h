#pragma once
// The three key scanners: key containers of a provider, certificates of a store, objects of a PKCS#11 token.
// Each adds to the list it is given, in the back-end's order, only keys whose certificate passes the filter.

#include "libcardauth/pko_id_list.h"

#include <libp11.h>

namespace Tvl {

class Libp11Init;

class CapiPkoIdScanner : public PkoIdScanner {
public:
    CapiPkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, const char* provider);
    ~CapiPkoIdScanner() override;
    void scan(const std::string& pin) override;

private:
    std::string provider_;
};

class CapiStorePkoIdScanner : public PkoIdScanner {
public:
    CapiStorePkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, const char* store);
    ~CapiStorePkoIdScanner() override;
    void scan(const std::string& pin) override;

private:
    std::string store_;
};

class Pkcs11Libp11PkoIdScanner : public PkoIdScanner {
public:
    Pkcs11Libp11PkoIdScanner(std::unique_ptr<CertKeyUsageFilter> filter, Libp11Init* context);
    ~Pkcs11Libp11PkoIdScanner() override;
    void scan(const std::string& pin) override;

    // "pkcs11:token=...;id=...;type=..." with the label's reserved characters percent-encoded; an object
    // without id is named by its label.
    static std::string make_uri(const std::string& token_label, const std::string& id_text,
        const std::string& object_label, const char* type_word);
    static std::string id_text(const unsigned char* id, size_t length);
    static std::string encode_label(const std::string& label);

private:
    void add_certificates();
    std::unique_ptr<PkoId> make_pko_id(const char* label, const unsigned char* id, size_t id_len, uint32_t type,
        std::unique_ptr<CertKeyUsage> key_usage);
    Libp11Init* context_;
};

}  // namespace Tvl
