#include "config/startup_messages.h"
#include "support/temp_dir.h"

#include "foundation/log.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(StartupMessages, LinesKeepTheirFormAndPassByTheLogsLevels)
{
    StartupMessages messages;
    messages.Add(6009);
    messages.Add(4012);
    messages.Add(1025);
    messages.AddTrace("traced", __FILE__, "Caller", 7);
    ASSERT_EQ(messages.Messages().size(), 4u);
    EXPECT_TRUE(messages.Messages()[0].line.endsWith(" E 06009 Invalid command line parameters\n"));
    EXPECT_EQ(messages.Messages()[1].kind, 'W');
    EXPECT_TRUE(messages.Messages()[3].line.contains(" T startup_messages_test.cpp"));

    const struct {
        int message;
        int trace;
        std::vector<const char*> shown;
    } cases[] = {
        {1, 0, {" E 06009"}},
        {2, 0, {" E 06009", " W 04012"}},
        {3, 1, {" E 06009", " W 04012", " I 01025", "traced"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        qorin::test::TempDir dir;
        const QString path = QString::fromStdString(dir.file("run.log"));
        {
            CLog log;
            log.OpenFile(path, c.message, c.trace, 0);
            messages.Flush(log);
        }
        const std::string text = dir.read("run.log");
        size_t lines = 0;
        for (char ch : text)
            lines += ch == '\n';
        EXPECT_EQ(lines, c.shown.size()) << text;
        for (const char* part : c.shown)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        // The lines are written as they were made, not formatted again.
        if (!c.shown.empty()) {
            std::string first = messages.Messages()[0].line.toStdString();
            first.insert(first.size() - 1, "\r");
            EXPECT_EQ(text.substr(0, text.find('\n') + 1), first);
        }
    }
}

}  // namespace
