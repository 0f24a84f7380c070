#pragma once
// Trace facility of the shared code. Lines go to a replaceable sink; in the program and libnetcomm that is a
// stream that drops them, so only a level outside the mask skips the formatting.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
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

class TraceLog;

// One trace line, collected while the statement runs and handed to the sink whole at its end: lines that
// several threads write at once never mix.
class TraceLine {
public:
    TraceLine() = default;  // a level outside the mask: nothing is formatted
    TraceLine(TraceLog& log, const std::string& prefix);
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;
    ~TraceLine();

    template <class T> TraceLine& operator<<(const T& value)
    {
        if (text_)
            *text_ << value;
        return *this;
    }
    TraceLine& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        if (text_)
            manipulator(*text_);
        return *this;
    }
    TraceLine& operator<<(std::ios_base& (*manipulator)(std::ios_base&))
    {
        if (text_)
            manipulator(*text_);
        return *this;
    }

private:
    TraceLog* log_ = nullptr;
    std::optional<std::ostringstream> text_;
};

class TraceLog {
public:
    static TraceLog& instance();

    // A line that starts with the prefix and goes to the sink when it ends; an empty one when a level bit is
    // masked out.
    TraceLine stream(uint32_t level, const char* function);

    static std::string level_names(uint32_t level);
    static std::string prefix(uint32_t level, const char* function);

    // Redirection, for a deliverable that keeps its trace in a file or a test that reads it.
    void set_sink_file(const std::string& path);
    void set_sink_capture();
    void set_sink_discard();
    std::string captured() const;
    void set_mask(uint32_t mask) { mask_ = mask; }
    uint32_t mask() const { return mask_; }

private:
    friend class TraceLine;
    TraceLog() = default;
    // Writes one whole line under the lock; a discarding sink needs neither.
    void write_line(const std::string& line);

    NullOstream discard_;
    std::atomic<std::ostream*> sink_ {&discard_};
    std::ofstream file_;
    std::ostringstream capture_;
    std::atomic<uint32_t> mask_ {0xffff};
    mutable std::recursive_mutex mutex_;
};

}  // namespace Tvl

#define TVL_TRACE(level, function) ::Tvl::TraceLog::instance().stream(level, function)
