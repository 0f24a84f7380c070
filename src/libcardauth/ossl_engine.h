#pragma once
// An OpenSSL engine module loaded by path into the built-in "dynamic" engine and made the default for the
// methods it provides, so that the private key it hands out signs through the card. One ENGINE per module
// path stays loaded for the process: a second LOAD of the same module fails, so a new engine object (after
// destroy, or after a failed construction) reuses it, and unloading only unregisters and finishes it.

#include <openssl/types.h>

#include <cstdint>
#include <string>

namespace Tvl {

class OsslEngine {
public:
    virtual ~OsslEngine();
    virtual EVP_PKEY* read_public_key(const char* name);
    virtual X509* read_certificate(const char* name);
    virtual void set_key_type(uint32_t key_type);
    virtual void set_pin(const char* pin);

    EVP_PKEY* read_private_key(const char* name);
    EVP_PKEY* read_public_key_by_certificate(const char* name);
    void free_key(EVP_PKEY* key);
    void free_certificate(X509* cert);

    ENGINE* engine() const { return engine_; }
    bool can_load_public_key = true;

protected:
    explicit OsslEngine(bool can_load_public_key);
    // Steps 1-3 of every engine: the module into the dynamic engine, or the one already loaded from that path.
    void load_module(const std::string& module_path, const char* location);
    void command(const char* name, const char* value, const char* location);
    // The first steps of both CAPI engines: module, init, debug level and the optional debug file.
    void start_capi(const std::string& module_path, const std::string& debug_file, const char* location);
    void init(const char* location);
    void set_default(const char* location);
    // Unregisters the engine from OpenSSL's method tables and gives back the functional reference.
    void unload();

    ENGINE* engine_ = nullptr;
    UI_METHOD* ui_method_ = nullptr;
    bool initialised_ = false;
};

class CapiOsslEngine : public OsslEngine {
public:
    CapiOsslEngine(
        const std::string& module_path, const std::string& provider, uint32_t key_type, const std::string& debug_file);
    ~CapiOsslEngine() override;
    EVP_PKEY* read_public_key(const char* name) override;
    X509* read_certificate(const char* name) override;
    void set_key_type(uint32_t key_type) override;

private:
    std::string provider_;
    uint32_t key_type_;
};

class CapiStoreOsslEngine : public OsslEngine {
public:
    CapiStoreOsslEngine(const std::string& module_path, const std::string& store, const std::string& debug_file);
    ~CapiStoreOsslEngine() override;
    EVP_PKEY* read_public_key(const char* name) override { return read_public_key_by_certificate(name); }
    X509* read_certificate(const char* name) override;

private:
    std::string store_;
};

class Pkcs11OsslEngine : public OsslEngine {
public:
    Pkcs11OsslEngine(const std::string& module_path, const std::string& pkcs11_module, const char* pin, bool verbose);
    ~Pkcs11OsslEngine() override;
    X509* read_certificate(const char* name) override;
    void set_pin(const char* pin) override;
};

}  // namespace Tvl
