#pragma once
// Plain TCP: the base's behaviour plus send, accept and the taking over of another object's connection.

#include "libnetcomm/socket_base.h"

class SocketSimple : public SocketBase {
public:
    std::unique_ptr<SocketBase> accept() override;
    void release_tls() override { }
    int64_t send(const void* buffer, int64_t length, int flags) override;
    // Takes the descriptor and receives urgent bytes inline, so the stop letter is seen.
    bool attach(int handle) override;
    const char* name() const override { return "simple"; }
    // Resets this object and takes the other's descriptor; the other is then destroyed without closing.
    void take_over(SocketBase& other);
};
