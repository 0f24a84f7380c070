#pragma once
// One libp11 context with the card's PKCS#11 module: reads the card, says whether the host must give a PIN,
// logs in, and hands out the key and certificate of a name the key scanner made. Keys are loaded here rather
// than through the pkcs11 engine: an engine stays loaded for the process and keeps the slots of the first
// card it saw, and finishing it finalizes the module under every other context. So each interface has its
// own context from init to destroy, and a second card session sees the card that is in the reader then.

#include <libp11.h>

#include <openssl/types.h>

#include <memory>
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

    // The private key and the certificate of a name as the key scanner gives it (a PKCS#11 URI of the token
    // read last); the caller frees them. A key signs on the card through this context's session.
    EVP_PKEY* read_private_key(const std::string& name);
    X509* read_certificate(const std::string& name);

    // The context and every slot list it enumerated; see loaded_.
    struct Loaded;

private:
    std::unique_ptr<Loaded> loaded_;
    // A private key was handed out: the host may hold it past destroy (a connection still open when the
    // program ends), and freeing it reaches into its slots. Destroy then finalizes the module, so that the
    // next session reads the reader afresh, but keeps the context and its lists for the process.
    bool handed_out_ = false;
    PKCS11_SLOT* slot_ = nullptr;
    PKCS11_TOKEN* token_ = nullptr;
    bool pin_required_ = false;
};

}  // namespace Tvl
