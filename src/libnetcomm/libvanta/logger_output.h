#pragma once
// The formatters and senders of the logger's targets, chosen by name in the configuration.

#include "libnetcomm/libvanta/logger.h"

#include <cstdio>
#include <memory>

class Logger::Formatter2Line : public Logger::Formatter {
public:
    void configure(int id, Xml::Node* element, Notification* notification) override;
    const char* format(const Record& record, const uint8_t* fields) override;
    int fileLength = 16, lineLength = 4, nodeLength = 15, programLength = 9, typeLength = 1, classLength = 16,
        methodLength = 16, msgNrLength = 3, runNrLength = 3;

private:
    String out_;
};

class Logger::Formatter2Xml : public Logger::Formatter {
public:
    const char* format(const Record& record, const uint8_t* fields) override;

private:
    String out_;
};

class Logger::Formatter2Null : public Logger::Formatter { };

class Logger::Sender2Stdout : public Logger::Sender {
public:
    void write(const char* line, const Record& record) override;
};

class Logger::Sender2Stderr : public Logger::Sender {
public:
    void write(const char* line, const Record& record) override;
};

class Logger::Sender2Test : public Logger::Sender {
public:
    void write(const char* line, const Record& record) override;
};

class Logger::Sender2Db : public Logger::Sender {
public:
    void write(const char* line, const Record& record) override;
};

class Logger::Sender2File : public Logger::Sender {
public:
    ~Sender2File() override;
    void configure(int id, Xml::Node* element, Notification* notification) override;
    void open() override;
    void write(const char* line, const Record& record) override;
    void flush() override;

protected:
    void close();
    int id_ = -1;
    String pathMask_;
    String path_;
    bool flush_ = true;
    std::FILE* file_ = nullptr;
    Notification* notification_ = nullptr;
};

class Logger::Sender2CyclicFiles : public Logger::Sender2File {
public:
    void configure(int id, Xml::Node* element, Notification* notification) override;
    void open() override;
    void write(const char* line, const Record& record) override;
    // The name of file index: the mask's "*", "?" and "#" replaced, then its one integer conversion.
    std::string file_name(int index) const;

private:
    int lines_ = 0;
    int index_ = 0;
    int maxLines_ = 999;
    int highest_ = 9;
};

// Replaces the mask's first "*", "?" and "#" (program, question text, run number or stamp).
std::string logger_mask_base(const char* mask);
// Makes the folders of a file name; false when one cannot be made.
bool logger_make_folders(const std::string& path);
// The local time as year, month, day, hour, minute, second and microsecond.
void logger_local_time(int* fields);
// Modification time of a file, -1 when absent.
long long logger_file_time(const std::string& path);
// The computer name.
std::string logger_node_name();
