#include "foundation/basekit/trace_log.h"

#include "foundation/basekit/helper.h"

#include <unistd.h>

namespace Tvl {

namespace {
const char* const level_name_table[] = {"trace", "debug", "info", "warn", "error", "fatal"};
}

TraceLog& TraceLog::instance()
{
    // Never destroyed: objects that trace in their own destructors may outlive any static order.
    static TraceLog* log = new TraceLog;
    return *log;
}

std::string TraceLog::level_names(uint32_t level)
{
    if (level == 0)
        return "none";
    if (level == 0xffff)
        return "all";
    std::string names;
    for (size_t bit = 0; bit < std::size(level_name_table); ++bit) {
        if (level & (1u << bit)) {
            if (!names.empty())
                names += "|";
            names += level_name_table[bit];
        }
    }
    return names;
}

std::string TraceLog::prefix(uint32_t level, const char* function)
{
    std::string line = Helper::timestamp() + " <" + level_names(level) + ">";
    if (function)
        line += std::string(" ") + function + "()";
    line += " tid=" + std::to_string(static_cast<long>(::gettid())) + ": ";
    return line;
}

TraceLine::TraceLine(TraceLog& log, const std::string& prefix) : log_(&log)
{
    text_.emplace(prefix, std::ios::out | std::ios::ate);
}

TraceLine::~TraceLine()
{
    if (log_)
        log_->write_line(text_->str());
}

TraceLine TraceLog::stream(uint32_t level, const char* function)
{
    if ((level & mask_) != level)
        return TraceLine();
    return TraceLine(*this, prefix(level, function));
}

void TraceLog::write_line(const std::string& line)
{
    if (sink_.load() == &discard_)
        return;
    std::lock_guard lock(mutex_);
    std::ostream& sink = *sink_.load();
    sink << line;
    sink.flush();
}

std::string TraceLog::captured() const
{
    std::lock_guard lock(mutex_);
    return capture_.str();
}

void TraceLog::set_sink_file(const std::string& path)
{
    std::lock_guard lock(mutex_);
    file_.close();
    file_.open(path, std::ios::app);
    sink_ = file_.is_open() ? static_cast<std::ostream*>(&file_) : &discard_;
}

void TraceLog::set_sink_capture()
{
    std::lock_guard lock(mutex_);
    capture_.str({});
    sink_ = &capture_;
}

void TraceLog::set_sink_discard()
{
    std::lock_guard lock(mutex_);
    sink_ = &discard_;
}

}  // namespace Tvl
