#include "libnetcomm/libvanta/logger_output.h"

#include "libnetcomm/libvanta/xml.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string pad(std::string_view text, int width)
{
    std::string result(text.substr(0, static_cast<size_t>(width < 0 ? 0 : width)));
    result.resize(static_cast<size_t>(width < 0 ? 0 : width), ' ');
    return result;
}

// Exactly width digits (the last ones of a longer number), or the text unchanged at width 0.
std::string digits(const String& text, int width)
{
    if (width <= 0)
        return std::string(text.view());
    String number;
    number.setNumber(std::atoi(text.str()), width > 100 ? 100 : width);
    return std::string(number.view());
}

// The message with its escapes undone; an unknown escape drops the whole message.
std::string unescape(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        if (++i >= text.size())
            return {};
        switch (text[i]) {
        case '0':
            result += '\0';
            break;
        case 'n':
            result += '\n';
            break;
        case '\\':
            result += '\\';
            break;
        default:
            return {};
        }
    }
    return result;
}

std::string after_slash(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int number_of(Xml::Node* element, const char* name) { return std::atoi(element->value(name)); }

void replace_first(std::string& text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
}

}  // namespace

void Logger::Formatter2Line::configure(int, Xml::Node* element, Notification*)
{
    fileLength = number_of(element, "fileLength");
    lineLength = number_of(element, "lineLength");
    nodeLength = number_of(element, "nodeLength");
    programLength = number_of(element, "programLength");
    typeLength = number_of(element, "typeLength");
    classLength = number_of(element, "classLength");
    methodLength = number_of(element, "methodLength");
    msgNrLength = number_of(element, "msgNrLength");
    runNrLength = number_of(element, "runNrLength");
}

const char* Logger::Formatter2Line::format(const Record& r, const uint8_t* f)
{
    std::string line;
    if (f[f_date])
        line += std::string(r.date.view()) + " ";
    if (f[f_time])
        line += std::string(r.time.view()) + " ";
    if (f[f_program])
        line += pad(r.program.view(), programLength) + " ";
    if (f[f_type])
        line += pad(r.type.view(), typeLength);
    if (f[f_msgNr])
        line += digits(r.msgNr, msgNrLength);
    if (f[f_type] || f[f_msgNr])
        line += " ";
    if (f[f_node])
        line += pad(r.node.view(), nodeLength) + " ";
    if (f[f_runNr]) {
        if (std::atoi(r.runNr.str()) < 0)
            line += runNrLength > 0 ? std::string(static_cast<size_t>(runNrLength), ' ') : std::string("-");
        else
            line += digits(r.runNr, runNrLength);
        line += " ";
    }
    const std::string lineText = f[f_line] ? digits(r.line, lineLength) : std::string();
    if (f[f_file]) {
        std::string file = after_slash(r.file.view()).substr(0, static_cast<size_t>(fileLength > 0 ? fileLength : 0));
        int width = fileLength;
        if (f[f_line]) {
            file += ":" + lineText;
            width = fileLength + lineLength + 1;
        }
        line += pad(file, width) + " ";
    } else if (f[f_line]) {
        line += lineText + " ";
    }
    if (f[f_class])
        line += pad(r.className.view(), classLength) + " ";
    if (f[f_method])
        line += pad(r.method.view(), methodLength) + " ";
    line += unescape(r.message.view());
    out_.assign(line.data(), static_cast<int>(line.size()));
    return out_.str();
}

const char* Logger::Formatter2Xml::format(const Record& r, const uint8_t* f)
{
    struct Shown {
        Field field;
        const char* name;
        const String* value;
    };
    const std::string file = after_slash(r.file.view());
    const String fileText(file.c_str());
    const Shown shown[] = {{f_type, "type", &r.level}, {f_node, "node", &r.node}, {f_program, "program", &r.program},
        {f_runNr, "runNr", &r.runNr}, {f_file, "file", &fileText}, {f_line, "line", &r.line},
        {f_class, "class", &r.className}, {f_method, "method", &r.method}, {f_date, "date", &r.date},
        {f_time, "time", &r.time}, {f_order, "order", &r.order}, {f_msgNr, "msgNr", &r.msgNr}};
    std::string line = "<log";
    for (const auto& s : shown)
        if (f[s.field] && !s.value->empty())
            line += " " + std::string(s.name) + "='" + std::string(s.value->view()) + "'";
    String escaped;
    Xml::escape(escaped, r.message.str());
    line += " msg='" + std::string(escaped.view()) + "'/>";
    out_.assign(line.data(), static_cast<int>(line.size()));
    return out_.str();
}

void Logger::Sender2Stdout::write(const char* line, const Record&)
{
    if (!line)
        return;
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
}

void Logger::Sender2Stderr::write(const char* line, const Record&)
{
    if (!line)
        return;
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
}

void Logger::Sender2Test::write(const char* line, const Record&)
{
    if (line)
        Logger::instance().appendTest(line);
}

void Logger::Sender2Db::write(const char*, const Record& r)
{
    RecordCallback callback = Logger::instance().callback();
    if (!callback || r.message.empty())
        return;
    const std::pair<const char*, const String*> fields[] = {{"type", &r.level}, {"typeCode", &r.type},
        {"node", &r.node}, {"program", &r.program}, {"runNr", &r.runNr}, {"file", &r.file}, {"line", &r.line},
        {"className", &r.className}, {"methodName", &r.method}, {"date", &r.date}, {"time", &r.time},
        {"order", &r.order}, {"msgNr", &r.msgNr}, {"msg", &r.message}};
    for (const auto& [name, value] : fields)
        callback(name, value->str());
    callback(nullptr, nullptr);
}

std::string logger_mask_base(const char* mask)
{
    Logger& logger = Logger::instance();
    std::string name = mask ? mask : "";
    replace_first(name, "*", logger.program() ? logger.program() : "");
    replace_first(name, "?", logger.question() ? logger.question() : "");
    char run[32];
    if (logger.runNr() >= 0) {
        std::snprintf(run, sizeof run, "%03d", logger.runNr());
    } else {
        int now[7];
        logger_local_time(now);
        std::snprintf(
            run, sizeof run, "%02u%02u%02u_%02u%02u%02u", now[0] % 100, now[1], now[2], now[3], now[4], now[5]);
    }
    replace_first(name, "#", run);
    return name;
}

Logger::Sender2File::~Sender2File() { close(); }

void Logger::Sender2File::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

void Logger::Sender2File::configure(int id, Xml::Node* element, Notification* notification)
{
    id_ = id;
    notification_ = notification;
    if (*element->value("pathMask"))
        pathMask_ = element->value("pathMask");
    if (*element->value("path"))
        path_ = element->value("path");
    if (element->findAttribute("flush"))
        flush_ = std::strcmp(element->value("flush"), "enabled") == 0;
}

void Logger::Sender2File::open()
{
    close();
    std::string name;
    if (!path_.empty()) {
        name = path_.str();
    } else if (!pathMask_.empty()) {
        name = logger_mask_base(pathMask_.str());
        const char* ext = std::getenv("LOG_STARTTIME_EXT");
        replace_first(name, "%%", ext ? ext : "");
        const char* start = std::getenv("LOG_STARTTIME");
        replace_first(name, "%", start ? start : "");
        int now[7];
        logger_local_time(now);
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02uT%02u.%02u.%02u,%03u%03u", now[0], now[1], now[2], now[3],
            now[4], now[5], now[6] / 1000, now[6] % 1000);
        replace_first(name, "@@", stamp);
        std::snprintf(stamp, sizeof stamp, "%04u%02u%02u%02u%02u%02u%03u", now[0], now[1], now[2], now[3], now[4],
            now[5], now[6] / 1000);
        replace_first(name, "@", stamp);
    } else {
        return;
    }
    if (!logger_make_folders(name))
        return;
    file_ = std::fopen(name.c_str(), Logger::instance().append() ? "a" : "w");
    if (file_ && notification_) {
        String text;
        text.format("<loggerCallback type='sender2File'><sender2File path='%s'/></loggerCallback>", name.c_str());
        notification_->notify(id_, text.str());
    }
}

void Logger::Sender2File::write(const char* line, const Record&)
{
    if (!file_ || !line)
        return;
    std::fputs(line, file_);
    std::fputc('\n', file_);
    if (flush_)
        std::fflush(file_);
}

void Logger::Sender2File::flush()
{
    if (file_)
        std::fflush(file_);
}

std::string Logger::Sender2CyclicFiles::file_name(int index) const
{
    // Only the mask's one integer conversion is replaced: the mask is no format of its own.
    std::string name = logger_mask_base(pathMask_.str());
    const size_t at = name.find('%');
    if (at == std::string::npos)
        return name;
    size_t end = at + 1;
    while (end < name.size() && std::strchr("0123456789-+ #", name[end]))
        ++end;
    if (end >= name.size() || (name[end] != 'd' && name[end] != 'i' && name[end] != 'u'))
        return name;
    char number[32];
    const std::string spec = name.substr(at, end - at) + "d";
    std::snprintf(number, sizeof number, spec.c_str(), index);
    return name.substr(0, at) + number + name.substr(end + 1);
}

void Logger::Sender2CyclicFiles::configure(int id, Xml::Node* element, Notification* notification)
{
    id_ = id;
    notification_ = notification;
    if (*element->value("pathMask"))
        pathMask_ = element->value("pathMask");
    if (element->findAttribute("flush"))
        flush_ = std::strcmp(element->value("flush"), "enabled") == 0;
    if (*element->value("maxFiles")) {
        highest_ = number_of(element, "maxFiles") - 1;
        if (highest_ < 1)
            highest_ = 1;
    }
    if (*element->value("maxLines")) {
        maxLines_ = number_of(element, "maxLines");
        if (maxLines_ < 1)
            maxLines_ = 1;
    }
    long long newest = -1;
    int newestIndex = -1;
    for (int i = 0; i <= highest_; ++i) {
        const long long time = logger_file_time(file_name(i));
        if (time > newest) {
            newest = time;
            newestIndex = i;
        }
    }
    index_ = newestIndex < 0 || newestIndex + 1 > highest_ ? 0 : newestIndex + 1;
    lines_ = 0;
}

void Logger::Sender2CyclicFiles::open()
{
    close();
    if (pathMask_.empty())
        return;
    const std::string name = file_name(index_);
    if (!logger_make_folders(name))
        return;
    file_ = std::fopen(name.c_str(), "w");
    if (file_ && notification_) {
        String text;
        text.format("<loggerCallback type='sender2File'><sender2File sPath='%s'/></loggerCallback>", name.c_str());
        notification_->notify(id_, text.str());
    }
}

void Logger::Sender2CyclicFiles::write(const char* line, const Record& record)
{
    if (lines_ >= maxLines_) {
        index_ = index_ >= highest_ ? 0 : index_ + 1;
        lines_ = 0;
        open();
    }
    if (!file_ || !line)
        return;
    Sender2File::write(line, record);
    ++lines_;
}
