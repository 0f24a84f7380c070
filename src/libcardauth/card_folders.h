#pragma once
// Where the folder back-ends keep their keys, in place of a CryptoAPI provider and a system certificate store:
//   DATA/providers/<provider>/<container>/{keyexchange,signature}.{key,crt}   (PEM key, PEM certificate)
//   DATA/stores/<store>/*.pem                                               (certificate and key, name order)
// DATA is $XDG_DATA_HOME/qorin/cardauth. Shared by the library and its engine module.

#include <openssl/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tvl::CardFolders {

struct X509Free {
    void operator()(X509* x) const;
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const;
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

std::string data_root();
// A name used as one path segment: no separators, not "." or "..", not empty.
bool is_plain_name(const std::string& name);
std::string provider_dir(const std::string& provider);
std::string container_dir(const std::string& provider, const std::string& container);
std::string store_dir(const std::string& store);
// "keyexchange" for 1, "signature" for 2, empty otherwise.
std::string key_file_stem(uint32_t key_type);
bool is_dir(const std::string& path);
bool is_file(const std::string& path);
// Names of the sub-folders (or of the regular files with the extension) of a folder, in name order.
std::vector<std::string> list_dirs(const std::string& dir);
std::vector<std::string> list_files(const std::string& dir, const std::string& extension);

// The first certificate or private key in PEM text; null when there is none.
X509Ptr read_pem_cert(const std::string& pem);
PkeyPtr read_pem_key(const std::string& pem);

// A certificate of a store folder with the key kept in the same file.
struct StoreEntry {
    std::string file;
    std::string pem;
    X509Ptr x509;
    std::string simple_subject;
    std::string thumbprint;  // "sha1:" + 40 lower-case hex digits
};

// Subject values without their names, joined by ", ", in the order of the name.
std::string simple_name(const X509_NAME* name);
std::string thumbprint(const X509* x509);
// Every readable certificate of the store, in file-name order; files without a certificate are skipped.
std::vector<StoreEntry> read_store(const std::string& store);
// A thumbprint name picks that very entry; any other text the first whose subject contains it, ignoring case.
const StoreEntry* find_in_store(const std::vector<StoreEntry>& entries, const std::string& name);
const StoreEntry* find_by_subject(const std::vector<StoreEntry>& entries, const std::string& text);

}  // namespace Tvl::CardFolders
