#pragma once
// The exception family of the shared code: a typed code and one finished text of place, message and code.

#include <cstdint>
#include <exception>
#include <string>

namespace Tvl {

enum ErrorCodeType : int32_t {
    no_error = 0,
    unspecified = 1,
    null_pointer = 2,
    bad_argument = 3,
    unsupported = 4,
    internal_error = 5,
    invalid_state = 6,
    timeout = 7,
    not_found = 8,
    not_registered = 9,
    not_initialized = 10,
    empty = 11,
    open_failed = 12,
    load_failed = 13,
    resolve_host_failed = 14,
    connection_failed = 15,
    user_abort = 16,
    os_err = 17,
    lib_err = 18,
};

// Name of a generic code, "unknown" outside the table.
const char* error_code_name(int value);

// "file:line function()", the place of a throw.
std::string error_location(const char* file, int line, const char* function);
#define TVL_LOCATION(file, function) ::Tvl::error_location(file, __LINE__, function).c_str()

template <class V> class ErrorCodeTempl {
public:
    using value_type = V;
    virtual ~ErrorCodeTempl() = default;
    V value() const { return value_; }
    // The detail the code carries: its name, the system message or OpenSSL's queue.
    const std::string& detail() const { return detail_; }
    virtual std::string text() const = 0;

protected:
    ErrorCodeTempl(V value, std::string detail) : value_(value), detail_(std::move(detail)) { }
    V value_;
    std::string detail_;
};

class ErrorCode : public ErrorCodeTempl<ErrorCodeType> {
public:
    explicit ErrorCode(int value);
    std::string text() const override;
};

// An operating-system error number (errno) with its system message.
class SysErrorCode : public ErrorCodeTempl<unsigned long> {
public:
    explicit SysErrorCode(unsigned long value);
    SysErrorCode(unsigned long value, std::string message);
    std::string text() const override;
};

// An OpenSSL return code with the text of the thread's error queue, which it empties.
class OsslErrorCode : public ErrorCodeTempl<int> {
public:
    explicit OsslErrorCode(int value);
    std::string text() const override;
};

class ErrorBase : public std::exception {
public:
    ErrorBase(const std::string& code_text, const std::string& message, const std::string& location);
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

template <class Code> class ErrorTempl : public ErrorBase {
public:
    ErrorTempl(const Code& code, const std::string& message, const char* location)
        : ErrorBase(code.text(), message, location ? location : ""), code_(code)
    {
    }
    const Code& code() const { return code_; }

private:
    Code code_;
};

class Error : public ErrorTempl<ErrorCode> {
    using ErrorTempl::ErrorTempl;
};
class SysError : public ErrorTempl<SysErrorCode> {
    using ErrorTempl::ErrorTempl;
};
class OsslError : public ErrorTempl<OsslErrorCode> {
    using ErrorTempl::ErrorTempl;
};

}  // namespace Tvl
