#include "libcardauth/card_folders.h"

#include "foundation/basekit/helper.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace Tvl::CardFolders {

void X509Free::operator()(X509* x) const { X509_free(x); }
void PkeyFree::operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }

std::string data_root()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = "/nonexistent";
    return base + "/qorin/cardauth";
}

bool is_plain_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string provider_dir(const std::string& provider) { return data_root() + "/providers/" + provider; }

std::string container_dir(const std::string& provider, const std::string& container)
{
    return provider_dir(provider) + "/" + container;
}

std::string store_dir(const std::string& store) { return data_root() + "/stores/" + store; }

std::string key_file_stem(uint32_t key_type)
{
    return key_type == 1 ? "keyexchange" : key_type == 2 ? "signature" : "";
}

bool is_dir(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool is_file(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

namespace {

std::vector<std::string> list(const std::string& dir, bool dirs, const std::string& extension)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind_error;
        bool wanted = dirs ? it->is_directory(kind_error)
                           : it->is_regular_file(kind_error) && it->path().extension() == extension;
        if (wanted)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string lower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<std::string> list_dirs(const std::string& dir) { return list(dir, true, {}); }

std::vector<std::string> list_files(const std::string& dir, const std::string& extension)
{
    return list(dir, false, extension);
}

X509Ptr read_pem_cert(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio)
        return nullptr;
    X509Ptr x509(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return x509;
}

PkeyPtr read_pem_key(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio)
        return nullptr;
    // An empty pass phrase: a key file that asks for one fails instead of prompting.
    static char empty[] = "";
    PkeyPtr key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, empty));
    BIO_free(bio);
    return key;
}

std::string simple_name(const X509_NAME* name)
{
    std::string text;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
        unsigned char* utf8 = nullptr;
        int length = ASN1_STRING_to_UTF8(&utf8, data);
        if (length < 0)
            continue;
        if (!text.empty())
            text += ", ";
        text.append(reinterpret_cast<char*>(utf8), static_cast<size_t>(length));
        OPENSSL_free(utf8);
    }
    return text;
}

std::string thumbprint(const X509* x509)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!X509_digest(x509, EVP_sha1(), digest, &length))
        return {};
    return "sha1:" + Helper::hex_dump(digest, length, "");
}

std::vector<StoreEntry> read_store(const std::string& store)
{
    std::vector<StoreEntry> entries;
    std::string dir = store_dir(store);
    for (const std::string& file : list_files(dir, ".pem")) {
        StoreEntry entry;
        entry.file = dir + "/" + file;
        try {
            entry.pem = Helper::read_file(entry.file, 1 << 20);
        } catch (const std::exception&) {
            continue;
        }
        entry.x509 = read_pem_cert(entry.pem);
        if (!entry.x509)
            continue;
        entry.simple_subject = simple_name(X509_get_subject_name(entry.x509.get()));
        entry.thumbprint = thumbprint(entry.x509.get());
        entries.push_back(std::move(entry));
    }
    return entries;
}

const StoreEntry* find_by_subject(const std::vector<StoreEntry>& entries, const std::string& text)
{
    std::string wanted = lower(text);
    for (const StoreEntry& entry : entries)
        if (lower(entry.simple_subject).find(wanted) != std::string::npos)
            return &entry;
    return nullptr;
}

const StoreEntry* find_in_store(const std::vector<StoreEntry>& entries, const std::string& name)
{
    if (name.starts_with("sha1:")) {
        for (const StoreEntry& entry : entries)
            if (entry.thumbprint == lower(name))
                return &entry;
        return nullptr;
    }
    return find_by_subject(entries, name);
}

}  // namespace Tvl::CardFolders
