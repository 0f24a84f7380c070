#pragma once
// One libp11 context with the card's PKCS#11 module: reads the card, says whether the host must give a PIN
// and logs in. The context and its slot list stay loaded for the rest of the process, one per module:
// releasing slots or unloading the module would end the sessions that the pkcs11 engine holds on the same
// module, and the login is meant to outlive a destroyed interface.

#include <libp11.h>

#include <string>

namespace Tvl {

class Libp11Init {
public:
    explicit Libp11Init(const std::string& module);
    ~Libp11Init();
    Libp11Init(const Libp11Init&) = delete;
    Libp11Init& operator=(const Libp11Init&) = delete;

    void read_scard();
    void authenticate(const std::string& pin);
    bool is_logged_in();
    bool pin_required() const { return pin_required_; }
    // The token of the last read_scard that found a card; null otherwise.
    PKCS11_TOKEN* token() const { return token_; }

    struct Shared;

private:
    Shared* shared_;
    PKCS11_SLOT* slot_ = nullptr;
    PKCS11_TOKEN* token_ = nullptr;
    bool pin_required_ = false;
};

}  // namespace Tvl
