#include "foundation/basekit/logger.h"

#include "foundation/basekit/error.h"
#include "foundation/basekit/helper.h"

namespace Tvl {

namespace {
Logger* the_logger = nullptr;
}

Logger& Logger::instance()
{
    if (!the_logger)
        the_logger = new Logger;
    return *the_logger;
}

bool Logger::exists() { return the_logger != nullptr; }

void Logger::destroy()
{
    Logger* doomed = the_logger;
    the_logger = nullptr;
    if (doomed)
        doomed->close_sink();
    delete doomed;
}

std::string Logger::line_prefix(uint32_t severity, const char* function)
{
    return TraceLog::prefix(severity, function);
}

std::ostream& Logger::stream(uint32_t severity)
{
    if ((severity & mask_) != severity)
        return null_;
    *output_ << line_prefix(severity, nullptr);
    return *output_;
}

void Logger::start_buffering()
{
    buffer_.str({});
    buffer_.clear();
    output_ = &buffer_;
}

void Logger::register_sink(const std::string& file, bool append)
{
    auto stream = std::make_unique<std::ofstream>(file, append ? std::ios::app : std::ios::trunc);
    if (!stream->is_open())
        throw Error(ErrorCode(open_failed), "error opening logfile '" + file + "'",
            TVL_LOCATION("logger", "Tvl::Logger::register_sink"));
    close_sink();
    sink_ = std::move(stream);
    if (append)
        *sink_ << "[[[ ------ restart logger at " << Helper::timestamp() << " ------]]]" << std::endl;
    output_ = sink_.get();
    flush_buffer();
}

void Logger::flush_buffer()
{
    *output_ << buffer_.str();
    output_->flush();
    buffer_.str({});
    buffer_.clear();
}

void Logger::close_sink()
{
    if (!sink_)
        return;
    if (output_ == sink_.get())
        output_ = &null_;
    sink_->close();
    sink_.reset();
}

}  // namespace Tvl
