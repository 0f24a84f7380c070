#pragma once
// The process-wide trace logger of the library. Every line goes through log() with its level and origin; an
// XML configuration (read through Xml::ConfigDocument) defines targets, each a level mask, the fields it
// shows, a formatter (a text line, an XML element or nothing) and a sender (standard output or error, a
// file, a ring of files, a test buffer, a record callback). LOGGER_LOG tests the level before it formats,
// so a line that no target admits costs one load and compare.

#include "libnetcomm/libvanta/string.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Xml {
class Node;
}

class Logger {
public:
    // Told the name of every file a sender opens. Its slot after the destructor is the call.
    class Notification {
    public:
        virtual ~Notification() = default;
        virtual void notify(int targetId, const char* text) = 0;
    };

    enum Field {
        f_zero,
        f_node,
        f_program,
        f_runNr,
        f_type,
        f_file,
        f_line,
        f_class,
        f_method,
        f_date,
        f_time,
        f_order,
        f_msgNr,
        field_count
    };

    // The fields of the line being written, as texts.
    struct Record {
        String level, type, node, program, runNr, file, line, className, method, date, time, order, msgNr;
        String message;  // the current message line, backslashes doubled
        String pending;  // message text not yet ended by a newline
    };

    class Formatter {
    public:
        virtual ~Formatter() = default;
        virtual void configure(int id, Xml::Node* element, Notification* notification);
        // The line, or null for none.
        virtual const char* format(const Record& record, const uint8_t* fields);
    };
    class Formatter2Line;
    class Formatter2Xml;
    class Formatter2Null;

    class Sender {
    public:
        virtual ~Sender() = default;
        virtual void configure(int id, Xml::Node* element, Notification* notification);
        virtual void open();
        virtual void write(const char* line, const Record& record);
        virtual void flush();
    };
    class Sender2Stdout;
    class Sender2Stderr;
    class Sender2Test;
    class Sender2Db;
    class Sender2File;
    class Sender2CyclicFiles;

    struct Target {
        uint32_t mask = 1;
        uint8_t fields[field_count] = {};
        Record record;
        int id = -1;
        std::unique_ptr<Formatter> formatter;
        std::unique_ptr<Sender> sender;
        bool reopen = false;
        bool admits(int level) const;
    };

    using RecordCallback = void (*)(const char* field, const char* text);

    static Logger& instance();

    // 0 the file's configuration applied; 1 the built-in one instead; 2 nothing applied; 3 not loadable.
    int init(const char* type, const char* program, int runNr, const char* configPath, const char* builtin,
        Notification* notification, int append, const char* question);

    void log(int level, const char* node, const char* program, int runNr, const char* file, int line,
        const char* className, const char* method, const char* date, const char* time, int order, int msgNr,
        const char* format, ...) __attribute__((format(printf, 14, 15)));
    void logV(int level, const char* node, const char* program, int runNr, const char* file, int line,
        const char* className, const char* method, const char* date, const char* time, int order, int msgNr,
        const char* format, va_list args);

    // The start banner, at level 3.
    void proLog(const char* title, const char* compiled, const char* started);
    // Text written by another program: its "<log .../>" elements or plain lines become level-4 lines.
    void routeLogText(const char* node, const char* program, int runNr, const char* text);
    void routeLogLine(const char* node, const char* program, int runNr, const char* line);
    // Writes pending text, deletes every target and clears every text.
    void reset();

    // True when some target admits the level; cheap and lock-free, for the macro below.
    bool admits(int level) const
    {
        const uint32_t mask = admitMask_.load(std::memory_order_relaxed);
        return level <= 0 ? (mask & 0x80000000u) != 0 : level <= 32 && (mask & (1u << (level - 1))) != 0;
    }

    // The built-in configuration of cm_init_logger: one line target to standard output at this level.
    static void builtinConfiguration(String& out, int level);

    const char* testBuffer() const { return test_.str(); }
    void clearTestBuffer() { test_.clear(); }
    void setRecordCallback(RecordCallback callback) { callback_ = callback; }
    int maxMsgLength() const { return maxMsgLength_; }

    // What the senders read.
    const char* program() const { return program_.text(); }
    const char* question() const { return question_.text(); }
    int runNr() const { return runNr_; }
    bool append() const { return append_; }
    RecordCallback callback() const { return callback_; }
    void appendTest(const char* line);

private:
    Logger() = default;
    int apply(const char* text);
    void configureTarget(Target& target, Xml::Node* element, bool applyFiles);
    void applyFieldsAndLevel(Target& target, Xml::Node* element);
    // Completes the fields of message_ (node, program, run number, date, time, order) and writes it to every
    // target.
    void writeAll(int level, const char* node, const char* program, int runNr, const char* file, int line,
        const char* className, const char* method, const char* date, const char* time, int order, int msgNr);
    void writeRecord(Target& target, int level, const char* node, const char* program, int runNr, const char* file,
        int line, const char* className, const char* method, const char* date, const char* time, int order, int msgNr);
    // Writes one finished message line of the target's record (opening the sender first when due).
    void writeLine(Target& target, const std::string& text);
    // Takes one "<log .../>" element of another program's text; false when it cannot be read.
    bool routeElement(const char* line);
    void updateAdmitMask();
    void clock(String& date, String& time, int& order);

    std::recursive_mutex mutex_;
    std::atomic<uint32_t> admitMask_ {0};
    std::vector<std::unique_ptr<Target>> targets_;  // newest first
    int maxMsgLength_ = 1024;
    String node_, type_, program_, question_;
    int runNr_ = -1;
    bool append_ = false;
    Notification* notification_ = nullptr;
    RecordCallback callback_ = nullptr;
    String lastDate_, lastTime_;
    int order_ = 0;
    String routeNode_, routeDate_, routeTime_;
    int routeOrder_ = 0;
    // The other program of the routed text still in route_.
    String routeTextNode_, routeTextProgram_;
    int routeTextRun_ = -1;
    String message_;
    String route_;
    String test_;
    int busy_ = 0;
    std::vector<Xml::Node*> templates_;
};

// The library's own lines: no node, program, class, date or time; run number -1; class::method as method.
#define LOGGER_LOG(level, file, method, ...)                                                                           \
    do {                                                                                                               \
        if (::Logger::instance().admits(level))                                                                        \
            ::Logger::instance().log(                                                                                  \
                level, nullptr, nullptr, -1, file, __LINE__, nullptr, method, nullptr, nullptr, 0, 0, __VA_ARGS__);    \
    } while (0)
