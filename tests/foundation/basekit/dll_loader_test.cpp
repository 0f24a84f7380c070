#include "foundation/basekit/dll_loader.h"

#include "foundation/basekit/error.h"

#include <gtest/gtest.h>

#include <openssl/rand.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(DllLoader, LoadsOnceAndCachesSymbols)
{
    auto& svc = Tvl::DllLoaderSvc::instance();
    Tvl::DllLoader& first = svc.get_loader(Tvl::libcrypto_filename);
    EXPECT_EQ(&first, &svc.get_loader(Tvl::libcrypto_filename));
    void* address = first.get_sym("RAND_priv_bytes");
    EXPECT_NE(address, nullptr);
    EXPECT_EQ(address, first.get_sym("RAND_priv_bytes"));
    unsigned char bytes[16] = {};
    ASSERT_EQ(RAND_priv_bytes(bytes, sizeof bytes), 1);
}

TEST(DllLoader, MissingLibraryAndSymbolNameWhatIsMissing)
{
    try {
        Tvl::DllLoaderSvc::instance().get_loader("libqorin-absent.so.9");
        FAIL();
    } catch (const Tvl::SysError& e) {
        EXPECT_NE(std::string(e.what()).find("error loading dll 'libqorin-absent.so.9'"), std::string::npos);
    }
    // Nothing was registered, so the next call tries again.
    EXPECT_THROW(Tvl::DllLoaderSvc::instance().get_loader("libqorin-absent.so.9"), Tvl::SysError);
    try {
        Tvl::DllLoaderSvc::instance().get_loader(Tvl::libcrypto_filename).get_sym("NoSuchFunction");
        FAIL();
    } catch (const Tvl::SysError& e) {
        EXPECT_NE(std::string(e.what()).find("symbol 'NoSuchFunction' from dll 'libcrypto.so.3'"), std::string::npos)
            << e.what();
    }
}

// OpenSSL's forwarders are first called from whichever threads hold connections.
TEST(DllLoader, ThreadsLoadAndLookUpAtOnce)
{
    const struct {
        const char* library;
        const char* name;
    } symbols[] = {{"libz.so.1", "zlibVersion"}, {"libz.so.1", "crc32"}, {"libz.so.1", "adler32"},
        {"libm.so.6", "cbrt"}, {"libm.so.6", "hypot"}, {Tvl::libssl_filename, "SSL_new"},
        {Tvl::libssl_filename, "SSL_free"}, {Tvl::libssl_filename, "SSL_CTX_new"}, {Tvl::libssl_filename, "SSL_read"}};
    constexpr int count = sizeof symbols / sizeof symbols[0];
    std::vector<int> found(8, 0);
    std::atomic<int> ready {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (++ready; ready < 8;) { }
            for (int round = 0; round < 200; ++round)
                for (int i = 0; i < count; ++i) {
                    const auto& s = symbols[(i + t) % count];
                    found[static_cast<size_t>(t)] +=
                        Tvl::DllLoaderSvc::instance().get_loader(s.library).get_sym(s.name) != nullptr;
                }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(found, std::vector<int>(8, 200 * count));
}

}  // namespace
