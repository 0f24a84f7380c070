#include "foundation/base64_text.h"
#include "foundation/image_file.h"
#include "foundation/ini_parser.h"
#include "foundation/log.h"
#include "foundation/log_sink.h"
#include "foundation/text_file.h"

#include "support/temp_dir.h"

#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The process log, opened into a folder of the test and mirrored into a list.
struct LoggedTest : ::testing::Test {
    struct Sink : CLogSink {
        void OutputLine(char, char, const QString& text) override { lines.append(text); }
        QStringList lines;
    };
    qorin::test::TempDir dir;
    CLog log;
    Sink sink;
    void SetUp() override
    {
        log.Open(Q(dir.path() + "/"), 3, 1, 0, 0, QDateTime::currentDateTime(), "1");
        log.SetOutputWindow(&sink);
        CLog::SetProcess(&log);
    }
    void TearDown() override { CLog::SetProcess(nullptr); }
    bool logged(const char* text) const { return sink.lines.join('\n').contains(QLatin1String(text)); }
};

using IniTest = LoggedTest;

TEST_F(IniTest, SectionsDotsListsAndQuotes)
{
    qputenv("QORIN_INI_TEST", "/tmp/q");
    dir.write("qorin.ini",
        "Debug_Mode = 1\r\n; comment\r\n\r\nweb.x[] = a\nweb.x[] = b\n"
        "=value\nnovalue\nkey=\na = 1\nA = 2\npath = %QORIN_INI_TEST%/x\n"
        "half = \"open\nsingle = 'q'\n[General]\nBasic.CSV = \";\"\nweb.x[] = c\n");
    CIniParser ini;
    ini.m_fileName = Q(dir.file("qorin.ini"));
    ASSERT_TRUE(ini.Load());
    auto value = [&](const char* path) {
        const QString* v = ini.GetValue(QString::fromLatin1(path));
        return v ? v->toStdString() : std::string("<none>");
    };
    EXPECT_EQ(value("debug_mode"), "1");
    EXPECT_EQ(value("DEBUG_MODE"), "1");
    EXPECT_EQ(value("general basic csv"), ";");
    EXPECT_EQ(value("web x 0"), "a");
    EXPECT_EQ(value("web x 1"), "b");
    EXPECT_EQ(value("general web x 0"), "c");
    EXPECT_EQ(value("key"), "");
    EXPECT_EQ(value("a"), "1");
    EXPECT_EQ(value("path"), "/tmp/q/x");
    EXPECT_EQ(value("half"), "\"open");
    EXPECT_EQ(value("single"), "'q'");
    EXPECT_EQ(value("web  x 0"), "<none>");
    EXPECT_EQ(value(""), "<none>");
    ASSERT_TRUE(ini.GetOption("web x"));
    EXPECT_EQ(ini.GetOption("web x")->values.size(), 2u);
    EXPECT_EQ(ini.GetValue("csv", ini.GetOption("general basic"))->toStdString(), ";");
    EXPECT_TRUE(logged("W 04001 Invalid statement in INI file at line: 6"));
    EXPECT_TRUE(logged("W 04001 Invalid statement in INI file at line: 7"));

    ini.m_fileName = Q(dir.file("missing.ini"));
    EXPECT_FALSE(ini.Load());
    EXPECT_TRUE(ini.m_root && ini.m_root->values.empty());
}

TEST(CBase64, TextsThroughTheAnsiCodePage)
{
    CBase64 codec;
    const std::pair<QString, QString> cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"ä", "5A=="}};
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(codec.EncodeString(text), encoded);
        EXPECT_EQ(codec.DecodeString(encoded), text);
    }
    EXPECT_EQ(codec.DecodeString("YW Jj\r\n"), "abc");
    EXPECT_EQ(codec.Plain().size(), 3);
    codec.Decode("YQ==");
    EXPECT_EQ(codec.Plain(), QByteArray("a\0\0", 3));
    EXPECT_EQ(codec.DecodeString("YQBi"), "a");
}

TEST(CStdioFileEx, ReadsUtf16AndCodePagesAndWholeLongLines)
{
    qorin::test::TempDir dir;
    dir.write("u16",
        std::string("\xff\xfe"
                    "A\0\r\0\n\0B\0",
            10));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(Q(dir.file("u16")), CStdioFileEx::modeRead | CStdioFileEx::typeText));
    EXPECT_TRUE(file.IsUtf16());
    QString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "A");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "B");
    EXPECT_FALSE(file.ReadString(line));

    std::string longLine(10000, 'x');
    dir.write("latin", "caf\xe9\r\n" + longLine + "\nlast");
    file.m_codePage = 28591;
    ASSERT_TRUE(file.Open(Q(dir.file("latin")), CStdioFileEx::modeRead | CStdioFileEx::typeText));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QString::fromUtf8("café"));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line.size(), 10000);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(file.ReadString(line));
    dir.write("empty", "");
    ASSERT_TRUE(file.Open(Q(dir.file("empty")), CStdioFileEx::modeRead | CStdioFileEx::typeText));
    EXPECT_FALSE(file.ReadString(line));

    // A UTF-8 mark is no part of the first line, and says how the rest is read.
    dir.write("utf8", "\xef\xbb\xbfkey=1\nname=caf\xc3\xa9\n");
    ASSERT_TRUE(file.Open(Q(dir.file("utf8")), CStdioFileEx::modeRead | CStdioFileEx::typeText));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "key=1");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, QString::fromUtf8("name=café"));
}

TEST(CStdioFileEx, WritesAndConverts)
{
    qorin::test::TempDir dir;
    CStdioFileEx file;
    file.m_codePage = 1252;
    ASSERT_TRUE(
        file.Open(Q(dir.file("out")), CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText));
    EXPECT_TRUE(file.WriteString(QString::fromUtf8("é\xe4\xb8\xad\ne\u0301")));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir.read("out"), "\xe9#\r\n\xe9");
    ASSERT_TRUE(
        file.Open(Q(dir.file("u")), CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeUnicode));
    file.WriteString("A");
    file.WriteString("B");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(dir.read("u"),
        std::string("\xff\xfe"
                    "A\0B\0",
            6));
    EXPECT_FALSE(file.Open(Q(dir.file("no/such")), CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));

    // All 256 bytes of the ANSI page survive the trip; unknown pages say so.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(CStdioFileEx::ToNarrow(CStdioFileEx::ToWide(all, -1), -1), all);
    EXPECT_EQ(CStdioFileEx::ToWide("\xe4", 1252), QString::fromUtf8("ä"));
    EXPECT_EQ(CStdioFileEx::ToWide("\xc1", 37), "A");
    bool ok = true;
    EXPECT_TRUE(CStdioFileEx::ToWide("x", 99999, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(CStdioFileEx::NarrowLength("ab", 65001), 3);
    EXPECT_EQ(CStdioFileEx::ToNarrow(QString::fromUtf8("\xe4\xb8\xad"), 65001), "\xe4\xb8\xad");
}

using ImageTest = LoggedTest;

TEST_F(ImageTest, FormatByExtension)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A known extension decides in any case and either length; only a script's odd name falls back to PNG.
    const std::pair<const char*, const char*> cases[] = {{"a.JPG", "jpeg"}, {"a.jpeg", "jpeg"}, {"a.tiff", "tiff"},
        {"a.tif", "tiff"}, {"a.bmp", "bmp"}, {"noext", "png"}, {".png", "png"}, {"a.gif", "png"}, {"a.emf", "png"}};
    for (const auto& [name, format] : cases) {
        QString path = Q(dir.file(name));
        ASSERT_TRUE(CQoTools::ExportImage(image, path)) << name;
        EXPECT_EQ(QImageReader(path).format().toStdString(), format) << name;
        QImage back;
        EXPECT_TRUE(CQoTools::ImportImage(path, back));
        EXPECT_EQ(back.size(), image.size());
    }
    EXPECT_TRUE(logged("Image saved successfully: "));
    // A large plain picture packs to a small part of its pixels.
    QImage large(1000, 1000, QImage::Format_RGB32);
    large.fill(Qt::white);
    ASSERT_TRUE(CQoTools::ExportImage(large, Q(dir.file("large.png"))));
    EXPECT_LT(QFileInfo(Q(dir.file("large.png"))).size(), 100000);
    EXPECT_FALSE(CQoTools::ExportImage(image, Q(dir.file("missing/a.png"))));
    EXPECT_TRUE(logged("Failed to save image: "));
    dir.write("not.png", "text");
    QImage none;
    EXPECT_FALSE(CQoTools::ImportImage(Q(dir.file("not.png")), none));
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(logged("Failed to open image: "));
}

}  // namespace
