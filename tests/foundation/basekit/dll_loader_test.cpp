#include "foundation/basekit/dll_loader.h"

#include "foundation/basekit/error.h"

#include <gtest/gtest.h>

#include <openssl/rand.h>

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

}  // namespace
