#include "foundation/basekit/error.h"

#include <openssl/bio.h>
#include <openssl/err.h>

#include <cstring>

namespace Tvl {

namespace {

const char* const code_names[] = {
    "no_error",
    "unspecified",
    "null_pointer",
    "bad_argument",
    "unsupported",
    "internal_error",
    "invalid_state",
    "timeout",
    "not_found",
    "not_registered",
    "not_initialized",
    "empty",
    "open_failed",
    "load_failed",
    "resolve_host_failed",
    "connection_failed",
    "user_abort",
    "os_err",
    "lib_err",
};

std::string strip_line_ends(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

std::string system_message(unsigned long value)
{
    char buffer[256] = {};
    // The GNU variant returns the message, which need not be the buffer.
    const char* message = strerror_r(static_cast<int>(value), buffer, sizeof buffer);
    return message && *message ? strip_line_ends(message) : "unknown winerror";
}

std::string drain_ossl_queue()
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        return {};
    ERR_print_errors(bio);
    char* data = nullptr;
    long size = BIO_ctrl(bio, BIO_CTRL_INFO, 0, &data);
    std::string text = size > 0 && data ? std::string(data, static_cast<size_t>(size)) : std::string();
    BIO_free(bio);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace

const char* error_code_name(int value)
{
    if (value < 0 || value >= static_cast<int>(std::size(code_names)))
        return "unknown";
    return code_names[value];
}

std::string error_location(const char* file, int line, const char* function)
{
    return std::string(file) + ":" + std::to_string(line) + " " + function + "()";
}

ErrorCode::ErrorCode(int value) : ErrorCodeTempl(static_cast<ErrorCodeType>(value), error_code_name(value)) { }

std::string ErrorCode::text() const { return "val=" + std::to_string(static_cast<int>(value_)) + " (" + detail_ + ")"; }

SysErrorCode::SysErrorCode(unsigned long value) : ErrorCodeTempl(value, system_message(value)) { }

SysErrorCode::SysErrorCode(unsigned long value, std::string message)
    : ErrorCodeTempl(value, message.empty() ? system_message(value) : strip_line_ends(std::move(message)))
{
}

std::string SysErrorCode::text() const
{
    char hex[32];
    std::snprintf(hex, sizeof hex, "%lx", value_);
    return "val=" + std::to_string(value_) + " [0x" + hex + "] (" + detail_ + ")";
}

OsslErrorCode::OsslErrorCode(int value) : ErrorCodeTempl(value, drain_ossl_queue()) { }

std::string OsslErrorCode::text() const
{
    std::string text = "rc=" + std::to_string(value_);
    if (!detail_.empty())
        text += "\n" + detail_;
    return text;
}

ErrorBase::ErrorBase(const std::string& code_text, const std::string& message, const std::string& location)
{
    message_ = location;
    if (!location.empty() && (!message.empty() || !code_text.empty()))
        message_ += ": ";
    message_ += message;
    if (!message.empty() && !code_text.empty())
        message_ += ": ";
    message_ += code_text;
}

}  // namespace Tvl
