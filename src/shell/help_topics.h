#pragma once
// The help's topics and where a topic is found. The help is one of three forms by help_format: a compiled
// help file, a PDF or HTML pages, each beside the program. Nothing here opens anything; the window layer
// hands the address to the opener.

#include <QString>
#include <QUrl>

#include <span>

namespace help {

struct Topic {
    const char* name;
    int context;  // the compiled help's context number
};
// Every topic of the program, in the order of the table.
std::span<const Topic> AllTopics();
const Topic* FindTopic(const QString& name);
int ContextOf(const QString& name);

struct Files {
    QString kind;  // "CHM", "PDF" or "HTML"
    QString file;  // full path
};
// help_format (upper case) and the program's folder.
Files ChooseFiles(const QString& helpFormat, const QString& programFolder);

// What a topic opens: HTML pages take "?TOPIC.html"; a PDF and a compiled help file open at their start,
// since no viewer here takes named destinations or context numbers.
QUrl Address(const Files& files, const QString& topic);
// The file a user opens by hand for the topic: its own HTML page where there is one, else the help file.
QString PagePath(const Files& files, const QString& topic);

}  // namespace help
