#include "foundation/text_lines_file.h"

#include "foundation/settings.h"
#include "foundation/text_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The browse window's and the details' text files are written in the active table page, also under a table
// whose own page number no converter knows (1381 is read as 936).
TEST(TextLinesFile, WritesTheLinesInTheTablePage)
{
    const std::pair<int, const char16_t*> pages[] = {
        {0, u"Müller €"}, {1381, u"中文作业"}, {1363, u"똠한국"}, {28597, u"Καλημέρα"}};
    qorin::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("t.txt"));
    for (const auto& [page, text] : pages) {
        SCOPED_TRACE(page);
        Settings().activeCodePage = page;
        QString error;
        const QString line = QString::fromUtf16(text);
        ASSERT_EQ(WriteTextLines(path, {line}, error), TextSave::Ok) << error.toStdString();
        const int decoding = page == 1381 ? 936 : page == 1363 ? 949 : page ? page : 1252;
        EXPECT_EQ(dir.read("t.txt"), (CStdioFileEx::ToNarrow(line, decoding) + "\r\n").toStdString());
    }
    Settings().activeCodePage = 0;
}

}  // namespace
