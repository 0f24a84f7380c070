#include "libnetcomm/libvanta/logger.h"

#include "libnetcomm/libvanta/logger_output.h"
#include "libnetcomm/libvanta/xml.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const field_names[Logger::field_count] = {
    "0", "node", "program", "runNr", "type", "file", "line", "class", "method", "date", "time", "order", "msgNr"};

const char* type_letter(int level)
{
    static const char* const letters[] = {".", "E", "W", "I", "X", "T"};
    return level >= 0 && level <= 5 ? letters[level] : "D";
}

bool matches(const char* wanted, const String& own)
{
    return !wanted || !*wanted || (!own.absent() && std::strcmp(wanted, own.str()) == 0);
}

uint32_t mask_of_level(int n)
{
    if (n <= 0)
        return 0;
    static const uint32_t masks[] = {0, 5, 7, 15, 31, 31};
    return n <= 5 ? masks[n] : 31u | (n <= 32 ? 1u << (n - 1) : 0u);
}

}  // namespace

bool Logger::Target::admits(int level) const
{
    if (level <= 0)
        return fields[f_zero] || (mask & 0x80000000u);
    return level <= 32 && (mask & (1u << (level - 1)));
}

void Logger::Formatter::configure(int, Xml::Node*, Notification*) { }
const char* Logger::Formatter::format(const Record&, const uint8_t*) { return nullptr; }
void Logger::Sender::configure(int, Xml::Node*, Notification*) { }
void Logger::Sender::open() { }
void Logger::Sender::write(const char*, const Record&) { }
void Logger::Sender::flush() { }

Logger& Logger::instance()
{
    // Never destroyed: libraries and objects log from their own destructors at any time.
    static Logger* logger = new Logger;
    return *logger;
}

void Logger::builtinConfiguration(String& out, int level)
{
    out.format(
        "<talvora><logger><target formatter='line' sender='stdout' level='%d' include='time;program;type;msgNr;node'/>"
        "</logger></talvora>",
        level);
}

void Logger::appendTest(const char* line)
{
    test_ += line;
    test_ += "\n";
}

void Logger::updateAdmitMask()
{
    uint32_t mask = 0;
    for (const auto& target : targets_) {
        if (!target->formatter || !target->sender)
            continue;
        mask |= target->mask;
        if (target->fields[f_zero])
            mask |= 0x80000000u;
    }
    admitMask_.store(mask);
}

void Logger::reset()
{
    std::lock_guard lock(mutex_);
    // What is still held goes out before the targets close: routed text as a line, then each pending line.
    if (!route_.empty())
        routeLogText(routeTextNode_.text(), routeTextProgram_.text(), routeTextRun_, "\n");
    ++busy_;
    for (auto& target : targets_) {
        Record& record = target->record;
        if (!target->formatter || !target->sender || record.pending.empty())
            continue;
        const std::string text(record.pending.view());
        record.pending.clear();
        writeLine(*target, text);
        target->sender->flush();
    }
    targets_.clear();
    admitMask_.store(0);
    node_.clear();
    type_.clear();
    program_.clear();
    question_.clear();
    lastDate_.clear();
    lastTime_.clear();
    routeNode_.clear();
    routeDate_.clear();
    routeTime_.clear();
    message_.clear();
    route_.clear();
    routeTextNode_.clear();
    routeTextProgram_.clear();
    routeTextRun_ = -1;
    test_.clear();
    maxMsgLength_ = 1024;
    runNr_ = -1;
    append_ = false;
    order_ = 0;
    routeOrder_ = 0;
    callback_ = nullptr;
    --busy_;
}

int Logger::init(const char* type, const char* program, int runNr, const char* configPath, const char* builtin,
    Notification* notification, int append, const char* question)
{
    std::lock_guard lock(mutex_);
    reset();
    ++busy_;
    node_ = logger_node_name().c_str();
    type_ = type;
    program_ = program;
    runNr_ = runNr;
    append_ = append != 0;
    question_ = question;
    notification_ = notification;
    int result = 2;
    bool tryBuiltin = true;
    if (configPath && *configPath) {
        String text;
        if (text.readFile(configPath, false)) {
            result = apply(text.str());
            tryBuiltin = result == 3;
        }
    }
    if (tryBuiltin && builtin) {
        const int builtinResult = apply(builtin);
        result = builtinResult == 0 ? 1 : builtinResult;
    }
    --busy_;
    templates_.clear();
    updateAdmitMask();
    return result;
}

int Logger::apply(const char* text)
{
    Xml::ConfigDocument document("string", program_.str());
    if (!document.load(text)) {
        std::fprintf(stderr, "Logger: %s\n", document.errorText());
        return 3;
    }
    Xml::Node* root = document.root();
    if (!root)
        return 2;
    std::vector<Xml::Node*> templates;
    for (Xml::Node* logger = root->firstChild(); logger; logger = logger->next()) {
        if (std::strcmp(logger->name(), "logger") != 0)
            continue;
        if (!matches(logger->value("node"), node_) || !matches(logger->value("type"), type_) ||
            !matches(logger->value("program"), program_))
            continue;
        const char* maxLength = logger->value("maxMsgLength");
        if (maxLength && *maxLength)
            maxMsgLength_ = std::atoi(maxLength);
        for (Xml::Node* element = logger->firstChild(); element; element = element->next()) {
            if (std::strcmp(element->name(), "target") != 0)
                continue;
            const char* formatter = element->value("formatter");
            const char* sender = element->value("sender");
            if (!*formatter || !*sender) {
                templates.push_back(element);
                continue;
            }
            const char* idText = element->value("id");
            Target* existing = nullptr;
            if (*idText) {
                const int id = std::atoi(idText);
                for (auto& target : targets_)
                    if (target->id == id)
                        existing = target.get();
            }
            if (existing) {
                configureTarget(*existing, element, true);
                continue;
            }
            auto target = std::make_unique<Target>();
            for (Xml::Node* templ : templates) {
                const char* tf = templ->value("formatter");
                const char* ts = templ->value("sender");
                if ((!*tf || std::strcmp(tf, formatter) == 0) && (!*ts || std::strcmp(ts, sender) == 0))
                    applyFieldsAndLevel(*target, templ);
            }
            configureTarget(*target, element, true);
            targets_.insert(targets_.begin(), std::move(target));
        }
    }
    for (auto& target : targets_)
        if (target->sender)
            target->reopen = true;
    return 0;
}

void Logger::applyFieldsAndLevel(Target& target, Xml::Node* element)
{
    auto names = [&](const char* attribute, uint8_t value) {
        const std::string list = element->value(attribute);
        size_t from = 0;
        while (from <= list.size()) {
            const size_t end = list.find(';', from);
            const std::string name = list.substr(from, end == std::string::npos ? std::string::npos : end - from);
            for (int i = 0; i < field_count; ++i)
                if (name == field_names[i])
                    target.fields[i] = value;
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
    };
    names("include", 1);
    names("exclude", 0);
    const char* level = element->value("level");
    if (*level)
        target.mask = mask_of_level(std::atoi(level));
    const char* mask = element->value("mask");
    if (*mask)
        target.mask = static_cast<uint32_t>(std::strtoul(mask, nullptr, 16));
}

void Logger::configureTarget(Target& target, Xml::Node* element, bool)
{
    target.formatter.reset();
    target.sender.reset();
    const std::string formatter = element->value("formatter");
    const std::string sender = element->value("sender");
    if (!formatter.empty() && !sender.empty()) {
        if (formatter == "line")
            target.formatter = std::make_unique<Formatter2Line>();
        else if (formatter == "xml")
            target.formatter = std::make_unique<Formatter2Xml>();
        else if (formatter == "null")
            target.formatter = std::make_unique<Formatter2Null>();
        if (!target.formatter) {
            std::fputs("Unknown formatter\n", stderr);
        } else {
            if (sender == "stdout")
                target.sender = std::make_unique<Sender2Stdout>();
            else if (sender == "stderr")
                target.sender = std::make_unique<Sender2Stderr>();
            else if (sender == "file")
                target.sender = std::make_unique<Sender2File>();
            else if (sender == "cyclicFiles")
                target.sender = std::make_unique<Sender2CyclicFiles>();
            else if (sender == "test")
                target.sender = std::make_unique<Sender2Test>();
            else if (sender == "db")
                target.sender = std::make_unique<Sender2Db>();
            if (!target.sender) {
                std::fprintf(stderr, "Unknown sender: %s\n", sender.c_str());
                target.formatter.reset();
            } else {
                const char* idText = element->value("id");
                if (*idText && std::atoi(idText) >= 0)
                    target.id = std::atoi(idText);
                for (Xml::Node* child = element->firstChild(); child; child = child->next()) {
                    if (formatter == child->name())
                        target.formatter->configure(target.id, child, notification_);
                    if (sender == child->name())
                        target.sender->configure(target.id, child, notification_);
                }
            }
        }
    }
    applyFieldsAndLevel(target, element);
}

void Logger::clock(String& date, String& time, int& order)
{
    int now[7];
    logger_local_time(now);
    date.format("%04d-%02d-%02d", now[0], now[1], now[2]);
    time.format("%02d:%02d:%02d", now[3], now[4], now[5]);
    if (!lastDate_.absent() && !lastTime_.absent() && std::strcmp(lastDate_.str(), date.str()) == 0 &&
        std::strcmp(lastTime_.str(), time.str()) == 0)
        ++order_;
    else
        order_ = 0;
    order = order_;
    lastDate_ = date;
    lastTime_ = time;
}

void Logger::log(int level, const char* node, const char* program, int runNr, const char* file, int line,
    const char* className, const char* method, const char* date, const char* time, int order, int msgNr,
    const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logV(level, node, program, runNr, file, line, className, method, date, time, order, msgNr, format, args);
    va_end(args);
}

void Logger::logV(int level, const char* node, const char* program, int runNr, const char* file, int line,
    const char* className, const char* method, const char* date, const char* time, int order, int msgNr,
    const char* format, va_list args)
{
    if (!admits(level))
        return;
    std::lock_guard lock(mutex_);
    if (busy_ != 0)
        return;
    busy_ = 1;
    // The message, cut at maxMsgLength - 1 characters; a longer one is replaced by a notice.
    const int limit = maxMsgLength_ > 1 ? maxMsgLength_ : 1;
    std::string text;
    {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, format ? format : "", copy);
        va_end(copy);
        if (n < 0 || n > limit) {
            text = std::string("CANNOT PRINTF, format=") + (format ? format : "") + "\n";
        } else {
            text.resize(static_cast<size_t>(n) + 1);
            va_copy(copy, args);
            std::vsnprintf(text.data(), text.size(), format, copy);
            va_end(copy);
            text.resize(static_cast<size_t>(n < limit ? n : limit - 1));
        }
    }
    message_.replaceAll(text.c_str(), "\\", "\\\\");
    writeAll(level, node, program, runNr, file, line, className, method, date, time, order, msgNr);
    busy_ = 0;
}

void Logger::writeAll(int level, const char* node, const char* program, int runNr, const char* file, int line,
    const char* className, const char* method, const char* date, const char* time, int order, int msgNr)
{
    if (!node)
        node = node_.text();
    if (!program)
        program = program_.text();
    if (runNr < 0)
        runNr = runNr_;
    String newDate, newTime;
    if (!date || !time) {
        int counted = 0;
        clock(newDate, newTime, counted);
        if (!date)
            date = newDate.str();
        if (!time) {
            time = newTime.str();
            order = counted;
        }
    }
    for (auto& target : targets_)
        writeRecord(*target, level, node, program, runNr, file, line, className, method, date, time, order, msgNr);
}

void Logger::writeRecord(Target& target, int level, const char* node, const char* program, int runNr, const char* file,
    int line, const char* className, const char* method, const char* date, const char* time, int order, int msgNr)
{
    if (!target.admits(level) || !target.formatter || !target.sender)
        return;
    Record& r = target.record;
    if (!r.pending.absent() && !r.pending.empty()) {
        r.pending += message_;
    } else {
        r.level.format("%d", level);
        r.type = type_letter(level);
        r.node = node;
        r.program = program;
        r.runNr.format("%d", runNr);
        r.file = file;
        r.line.format("%d", line);
        r.className = className;
        r.method = method;
        if (!className && method) {
            const std::string full(method);
            const size_t colon = full.rfind("::");
            if (colon != std::string::npos) {
                r.className = full.substr(0, colon).c_str();
                r.method = full.substr(colon + 2).c_str();
            }
        }
        r.date = date;
        r.time = time;
        r.order.format("%d", order);
        r.msgNr.format("%d", msgNr);
        r.pending = message_;
    }
    std::string pending(r.pending.view());
    for (size_t newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
        const std::string lineText = pending.substr(0, newline);
        pending.erase(0, newline + 1);
        if (!lineText.empty())
            writeLine(target, lineText);
    }
    if (pending.empty())
        r.pending.clear();
    else
        r.pending = pending.c_str();
}

void Logger::writeLine(Target& target, const std::string& text)
{
    if (target.reopen) {
        target.reopen = false;
        target.sender->open();
    }
    Record& r = target.record;
    r.message = text.c_str();
    target.sender->write(target.formatter->format(r, target.fields), r);
}

void Logger::proLog(const char* title, const char* compiled, const char* started)
{
    const std::string stars(55, '*');
    auto banner = [this](int line, const char* format, const char* text) {
        log(3, nullptr, nullptr, -1, "logger", line, nullptr, "Logger::proLog", nullptr, nullptr, 0, 3, format, text);
    };
    banner(__LINE__, "%s\n", stars.c_str());
    banner(__LINE__, "%s\n", "made by the Quarvix PC Client team");
    banner(__LINE__, "%s\n", title ? title : "");
    if (compiled && *compiled)
        banner(__LINE__, "compiled %s\n", compiled);
    banner(__LINE__, "started at %s\n", started ? started : "");
    banner(__LINE__, "%s\n", stars.c_str());
}

bool Logger::routeElement(const char* line)
{
    Xml::Document document;
    if (!document.parse(line) || !document.root())
        return false;
    Xml::Node* element = document.root();
    auto number = [element](const char* name, int fallback) {
        const char* value = element->value(name);
        return *value ? std::atoi(value) : fallback;
    };
    auto text = [element](const char* name) -> const char* {
        const char* value = element->value(name);
        return *value ? value : nullptr;
    };
    const char* node = text("node");
    const char* date = text("date");
    const char* time = text("time");
    int order = number("order", -1);
    if (order < 0) {
        const bool same = !routeDate_.absent() && std::strcmp(routeNode_.str(), node ? node : "") == 0 &&
            std::strcmp(routeDate_.str(), date ? date : "") == 0 &&
            std::strcmp(routeTime_.str(), time ? time : "") == 0;
        routeOrder_ = same ? routeOrder_ + 1 : 0;
        order = routeOrder_;
    }
    routeNode_ = node ? node : "";
    routeDate_ = date ? date : "";
    routeTime_ = time ? time : "";
    // The element carries the message as the other logger escaped it: no second escaping here.
    Xml::decode(message_, element->value("msg"));
    message_ += "\n";
    writeAll(number("type", 3), node, text("program"), number("runNr", -1), text("file"), number("line", -1),
        text("class"), text("method"), date, time, order, number("msgNr", 0));
    return true;
}

void Logger::routeLogLine(const char* node, const char* program, int runNr, const char* line)
{
    if (!line || !*line)
        return;
    std::lock_guard lock(mutex_);
    const size_t length = std::strlen(line);
    if (length >= 7 && std::strncmp(line, "<log ", 5) == 0 && line[length - 1] == '>') {
        if (!routeElement(line))
            log(2, nullptr, nullptr, -1, "logger", __LINE__, nullptr, "Logger::routeLogLine", nullptr, nullptr, 0, 3,
                "Invalid log message received: %s\n", line);
        return;
    }
    // The other program's name without arguments or folder.
    std::string name = program ? program : "";
    name = name.substr(0, name.find(' '));
    if (const size_t slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    log(4, node, program ? name.c_str() : nullptr, runNr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, 2, "%s",
        line);
}

void Logger::routeLogText(const char* node, const char* program, int runNr, const char* text)
{
    std::lock_guard lock(mutex_);
    route_ += text;
    routeTextNode_ = node;
    routeTextProgram_ = program;
    routeTextRun_ = runNr;
    // Each "<log .../>" element or line of the other program becomes one line; an unfinished one waits.
    const std::string buffer(route_.view());
    size_t from = 0;
    while (from < buffer.size()) {
        std::string line;
        if (buffer.compare(from, 5, "<log ") == 0) {
            const size_t end = buffer.find('>', from);
            if (end == std::string::npos)
                break;
            line = buffer.substr(from, end + 1 - from);
            from = end + 1;
        } else {
            const size_t end = buffer.find_first_of("\r\n", from);
            if (end == std::string::npos)
                break;
            line = buffer.substr(from, end - from) + "\n";
            from = end + 1;
        }
        while (from < buffer.size() && (buffer[from] == '\r' || buffer[from] == '\n'))
            ++from;
        routeLogLine(node, program, runNr, line.c_str());
    }
    route_ = buffer.substr(from).c_str();
}
