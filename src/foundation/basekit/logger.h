#pragma once
// The smart-card library's own log. Lines are held in memory until the host's configuration says whether they
// go to a file or are dropped, so that the start-up lines are not lost; a severity mask picks what is written.

#include "foundation/basekit/error.h"
#include "foundation/basekit/trace_log.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace Tvl {

// An error that is only its text, for failures that carry no code.
class ErrorString : public ErrorBase {
public:
    explicit ErrorString(const std::string& text) : ErrorBase("", text, "") { }
};

class Logger {
public:
    static Logger& instance();
    static bool exists();
    // Closes the file and deletes the logger; the next use makes a fresh one.
    static void destroy();

    // The current output with the line prefix written, or the discarding stream when the mask lacks a bit.
    std::ostream& stream(uint32_t severity);
    void set_severity(uint32_t mask) { mask_ = mask; }
    uint32_t severity() const { return mask_; }
    void start_buffering();
    void discard_output() { output_ = &null_; }
    // Opens the file (appending or truncated), makes it the output and writes the buffered lines into it.
    void register_sink(const std::string& file, bool append);
    void flush_buffer();
    void close_sink();

    static std::string line_prefix(uint32_t severity, const char* function);
    static std::string severity_text(uint32_t mask) { return TraceLog::level_names(mask); }

private:
    Logger() = default;
    NullOstream null_;
    std::ostream* output_ = &null_;
    std::unique_ptr<std::ofstream> sink_;
    std::ostringstream buffer_;
    uint32_t mask_ = 0xffff;
};

}  // namespace Tvl

#define TVL_LOG(severity) ::Tvl::Logger::instance().stream(::Tvl::severity)
