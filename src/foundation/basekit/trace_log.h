#pragma once
// Trace facility of the shared code. Lines go to a replaceable sink; in the program and libnetcomm that is a
// stream that drops them, so only a level outside the mask skips the formatting.

#include <cstdint>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

namespace Tvl {

enum TraceLevel : uint32_t {
    trace_trace = 1,
    trace_debug = 2,
    trace_info = 4,
    trace_warn = 8,
    trace_error = 16,
    trace_fatal = 32,
};

class NullOstream : public std::ostream {
public:
    NullOstream() : std::ostream(&buffer_) { }

private:
    class NullStreambuf : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    };
    NullStreambuf buffer_;
};

class TraceLog {
public:
    static TraceLog& instance();

    // The sink with the line prefix written, or the discarding stream when a level bit is masked out.
    std::ostream& stream(uint32_t level, const char* function);

    static std::string level_names(uint32_t level);
    static std::string prefix(uint32_t level, const char* function);

    // Redirection, for a deliverable that keeps its trace in a file or a test that reads it.
    void set_sink_file(const std::string& path);
    void set_sink_capture();
    void set_sink_discard();
    std::string captured() const { return capture_.str(); }
    void set_mask(uint32_t mask) { mask_ = mask; }
    uint32_t mask() const { return mask_; }

private:
    TraceLog() = default;
    NullOstream discard_;
    std::ostream* sink_ = &discard_;
    std::ofstream file_;
    std::ostringstream capture_;
    uint32_t mask_ = 0xffff;
    std::recursive_mutex mutex_;
};

}  // namespace Tvl

#define TVL_TRACE(level, function) ::Tvl::TraceLog::instance().stream(level, function)
