#pragma once
// A forwarding function with OpenSSL's own name and signature that calls the function of that name in the
// library loaded by file name. Keeps OpenSSL out of the link, so a missing library fails at the call (and the
// next call tries again); once found, the address is kept and the call takes no lock.

#include "foundation/basekit/dll_loader.h"

#define TVL_OSSL_BIND(library, result, name, params, args)                                                             \
    extern "C" result name params                                                                                      \
    {                                                                                                                  \
        using fn_t = result(*) params;                                                                                 \
        static const auto fn =                                                                                         \
            reinterpret_cast<fn_t>(::Tvl::DllLoaderSvc::instance().get_loader(library).get_sym(#name));                \
        return fn args;                                                                                                \
    }
