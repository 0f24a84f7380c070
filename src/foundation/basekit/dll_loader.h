#pragma once
// Libraries loaded by file name at run time, one loader per name for the rest of the process, each symbol
// looked up once.

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace Tvl {

class DllLoader {
public:
    explicit DllLoader(std::string filename);
    virtual ~DllLoader();
    void* get_sym(const std::string& name);
    virtual void print(std::ostream& out) const;
    const std::string& filename() const { return filename_; }

protected:
    virtual void* get_sym_impl(const std::string& name) = 0;

private:
    std::string filename_;
    // Forwarders call in from any thread; recursive, as a library's start-up may call back into one.
    std::recursive_mutex mutex_;
    std::map<std::string, void*> symbols_;
};

// The platform's dynamic loader (dlopen).
class PosixDllLoader : public DllLoader {
public:
    explicit PosixDllLoader(const std::string& filename);
    ~PosixDllLoader() override;

protected:
    void* get_sym_impl(const std::string& name) override;

private:
    void* handle_ = nullptr;
};

class DllLoaderSvc {
public:
    static DllLoaderSvc& instance();
    // The loader registered under key, loading the library of that file name on first use; with beside, the
    // folder of that module is tried after the system's search.
    DllLoader& get_loader(const std::string& key, const void* beside = nullptr);

private:
    DllLoaderSvc();
    std::recursive_mutex mutex_;
    std::map<std::string, std::unique_ptr<DllLoader>> loaders_;
};

// The folder of the loaded module that holds address, or "." when it cannot be told.
std::string module_folder(const void* address);

// A bare file name is looked for in the folder of the module that holds beside as well as by the system's
// search, first or last: a runtime that intercepts dlopen (the sanitizers') hides that module's own run path.
enum class BesideOrder { first, last };
std::unique_ptr<PosixDllLoader> load_beside(const std::string& filename, const void* beside, BesideOrder order);

// File names of the OpenSSL libraries that are bound by name.
inline constexpr const char* libcrypto_filename = "libcrypto.so.3";
inline constexpr const char* libssl_filename = "libssl.so.3";

}  // namespace Tvl
