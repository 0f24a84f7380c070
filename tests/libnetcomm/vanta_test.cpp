// The support library: texts, INI files, the XML subset and its configuration reader, the logger, time values.

#include "libnetcomm/libvanta/calendar_time.h"
#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/logger.h"
#include "libnetcomm/libvanta/string.h"
#include "libnetcomm/libvanta/xml.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

namespace {

TEST(VantaString, AbsentEmptyAndEdits)
{
    String s;
    EXPECT_EQ(s.text(), nullptr);
    s = "";
    ASSERT_NE(s.text(), nullptr);
    EXPECT_EQ(s.size(), 1);
    s = String();
    EXPECT_EQ(s.size(), 0);
    s = "ab";
    s.setLength(3, ' ');
    EXPECT_STREQ(s.str(), "ab ");
    s.setLength(1, ' ');
    EXPECT_STREQ(s.str(), "a");
    for (auto [value, expect] : {std::pair {7, "007"}, {12345, "345"}, {-5, "005"}}) {
        s.setNumber(value, 3);
        EXPECT_STREQ(s.str(), expect);
    }
    EXPECT_EQ(String::compareNoCase("ABC", "abc"), 0);
    EXPECT_EQ(String::compareNoCase("ab", "abc"), -1);
    s.replaceAll("aaaa", "aa", "b");
    EXPECT_STREQ(s.str(), "bb");
    s.replaceFirst("aaaa", "aa", "b");
    EXPECT_STREQ(s.str(), "baa");
    unsigned char bytes[2];
    hexToBytes(bytes, "0aFF", 2);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xFF);
    char hex[5] = {};
    bytesToHex(hex, bytes, 2);
    EXPECT_STREQ(hex, "0AFF");
    EXPECT_TRUE(s.format("%s", std::string(51200, 'x').c_str()));
    EXPECT_EQ(s.length(), 51200);
    EXPECT_FALSE(s.format("%s", std::string(51201, 'x').c_str()));
    s = "  a b\t";
    s.trim();
    EXPECT_STREQ(s.str(), "a b");
}

TEST(VantaIni, ValuesQuotesDuplicatesAndErrors)
{
    struct Case {
        const char* line;
        const char* value;  // null: the load fails with the reason
        const char* reason;
    };
    const Case cases[] = {{"a = 'x y' # note", "x y", nullptr}, {"a = x y", nullptr, "illegal trailing characters"},
        {"a = x;y", "x;y", nullptr}, {"a = x ;y", nullptr, "illegal trailing characters"},
        {"a = 'it''s'", "it's", nullptr}, {"a = \"q\"\"q\"", "q\"q", nullptr}, {"= 1", nullptr, "empty item name"},
        {"a", nullptr, "no assignment"}, {"[s", nullptr, "unclosed section name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Ini ini("t.ini", Ini::duplicate_error);
        const std::string text = std::string("[s]\n") + c.line + "\n";
        EXPECT_EQ(ini.load(text.c_str()), c.value != nullptr);
        if (c.value)
            EXPECT_STREQ(ini.value("S", "A", "none"), c.value);
        else
            EXPECT_NE(std::string(ini.errorText()).find(c.reason), std::string::npos) << ini.errorText();
    }
    Ini list("t.ini", Ini::keep_list);
    ASSERT_TRUE(list.load("[s]\nk=1\nk=2\n[t]\nk=3\n"));
    const Ini::Item* item = list.find("s", "k");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->nextValue, nullptr);
    EXPECT_STREQ(item->nextValue->value.str(), "2");
    EXPECT_STREQ(list.find("*", "K")->value.str(), "1");
    Ini strict("t.ini", Ini::duplicate_error);
    EXPECT_FALSE(strict.load("[s]\nk=1\nK=2\n"));
}

TEST(VantaIni, IncludeAndSelfInclusion)
{
    qorin::test::TempDir dir;
    dir.write("inner.ini", "b = 2\n");
    dir.write("outer.ini", "[s]\na = 1\n__INCLUDE__ = " + dir.file("inner.ini") + "\n");
    Ini ini(dir.file("outer.ini").c_str(), Ini::duplicate_error);
    ASSERT_TRUE(ini.load()) << ini.errorText();
    EXPECT_STREQ(ini.value("s", "b", ""), "2");
    dir.write("loop.ini", "[s]\n__INCLUDE__ = " + dir.file("loop.ini") + "\n");
    Ini loop(dir.file("loop.ini").c_str(), Ini::duplicate_error);
    EXPECT_FALSE(loop.load());
}

TEST(VantaXml, ParseErrorsAndWriting)
{
    const std::pair<const char*, const char*> failures[] = {{"<a x = '1'/>", "No string assigned to attribute"},
        {"<a><b/>text</a>", "Illegal Text"}, {"<a>text<b/></a>", "Illegal Text"}, {"<a></b>", "End tag does not match"},
        {"</a>", "End tag without start tag"}};
    for (const auto& [text, message] : failures) {
        Xml::Document doc;
        EXPECT_FALSE(doc.parse(text)) << text;
        EXPECT_STREQ(doc.errorText(), message) << text;
    }
    Xml::Document doc;
    ASSERT_TRUE(doc.parse("<!-- a > b --><a x='1'y='>2'/>"));
    EXPECT_STREQ(doc.errorText(), "<!...> tag skipped");
    EXPECT_STREQ(doc.root()->value("y"), ">2");
    ASSERT_TRUE(doc.parse("<e v='a'>t</e>"));
    EXPECT_STREQ(doc.write(false), "<e v='a'>t</e>");
    doc.root()->setAttributeEscaped("w", "a<b");
    EXPECT_STREQ(doc.root()->value("w"), "a&lt;b");
    EXPECT_STREQ(doc.root()->decodedValue("w"), "a<b");
    String escaped;
    Xml::escape(escaped, "\n\xE4");
    EXPECT_STREQ(escaped.str(), "&#000a;&#ffe4;");
    EXPECT_FALSE(doc.parse(std::string(100000, '<').c_str()));
}

TEST(VantaXml, ConfigurationHooks)
{
    qorin::test::TempDir dir;
    dir.write("v.ini", "[s]\nk=1\nk=2\nself=$[s]self\n");
    const std::string ini = "<ini hook='$' path='" + dir.file("v.ini") + "'>";
    auto load = [&](const std::string& items, const std::string& body) {
        Xml::ConfigDocument doc("string", "prog");
        const bool ok = doc.load(("<talvora>" + ini + items + "</ini>" + body + "</talvora>").c_str());
        return std::pair(ok, ok ? std::string(doc.write(false)) : std::string(doc.errorText()));
    };
    EXPECT_NE(load("", "<x v='$[s]k'/>").second.find("<x v='2'/>"), std::string::npos);
    EXPECT_NE(load("<item name='[s]k' duplicate='list'/>", "<x v='$[s]k'/>").second.find("<x v='1'/><x v='2'/>"),
        std::string::npos);
    dir.write("v.ini", "[s]\nk=1:2\nself=$[s]self\n");
    EXPECT_NE(
        load("<item name='[s]k' split='p:q'/>", "<x v='$[s]k'/>").second.find("<x p='1' q='2'/>"), std::string::npos);
    EXPECT_FALSE(load("", "<x v='$[s]self'/>").first);  // a value that resolves to itself ends
}

TEST(VantaLogger, LevelsFieldsPendingAndLimits)
{
    Logger& logger = Logger::instance();
    const char* config = "<talvora><logger maxMsgLength='1024'>"
                         "<target include='type;msgNr'/>"
                         "<target formatter='line' sender='test' level='1'/>"
                         "</logger></talvora>";
    ASSERT_EQ(logger.init("library", "karvex", 0, nullptr, config, nullptr, 0, nullptr), 1);
    EXPECT_TRUE(logger.admits(3));
    EXPECT_FALSE(logger.admits(5));
    LOGGER_LOG(3, "t", "C::m", "part ");
    LOGGER_LOG(1, "t", "C::m", "two\n");
    LOGGER_LOG(5, "t", "C::m", "dropped\n");
    LOGGER_LOG(1, "t", "C::m", "\n");
    LOGGER_LOG(1, "t", "C::m", "%s\n", std::string(1022, 'x').c_str());
    LOGGER_LOG(1, "t", "C::m", "%s", std::string(1024, 'y').c_str());
    LOGGER_LOG(1, "t", "C::m", "%s\n", std::string(2000, 'z').c_str());
    const std::string lines = logger.testBuffer();
    EXPECT_NE(lines.find("I000 part two\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("dropped"), std::string::npos);
    EXPECT_NE(lines.find("E000 " + std::string(1022, 'x') + "\n"), std::string::npos);
    EXPECT_NE(lines.find("E000 " + std::string(1023, 'y') + "CANNOT PRINTF, format=%s\n"), std::string::npos);

    const char* xml = "<talvora><logger><target formatter='xml' sender='test' level='5'/></logger></talvora>";
    ASSERT_EQ(logger.init("library", "karvex", 0, nullptr, xml, nullptr, 0, nullptr), 1);
    LOGGER_LOG(5, "t", "C::m", "a<b\\\n");
    EXPECT_STREQ(logger.testBuffer(), "<log msg='a&lt;b\\\\'/>\n");
    logger.init("library", "karvex", 0, nullptr, "<talvora/>", nullptr, 0, nullptr);
}

TEST(VantaLogger, CyclicFilesAndFileMask)
{
    qorin::test::TempDir dir;
    Logger& logger = Logger::instance();
    const std::string config = "<talvora><logger><target formatter='line' sender='cyclicFiles' level='1'>"
                               "<cyclicFiles pathMask='" +
        dir.path() + "/sub/c%d-#.log' maxFiles='3' maxLines='2'/></target></logger></talvora>";
    ASSERT_EQ(logger.init("library", "karvex", 7, nullptr, config.c_str(), nullptr, 0, nullptr), 1);
    for (int i = 1; i <= 7; ++i)
        LOGGER_LOG(1, "t", "m", "line %d\n", i);
    logger.init("library", "karvex", 0, nullptr, "<talvora/>", nullptr, 0, nullptr);
    EXPECT_EQ(dir.read("sub/c0-007.log"), "line 7\n");
    EXPECT_EQ(dir.read("sub/c1-007.log"), "line 3\nline 4\n");
    EXPECT_EQ(dir.read("sub/c2-007.log"), "line 5\nline 6\n");
}

TEST(VantaLogger, BannerRoutedTextAndWhatResetWrites)
{
    qorin::test::TempDir dir;
    Logger& logger = Logger::instance();
    auto to_file = [&](const std::string& name) {
        const std::string config = "<talvora><logger><target formatter='line' sender='file' level='5' "
                                   "include='program;type;msgNr'><file path='" +
            dir.file(name) + "'/></target></logger></talvora>";
        ASSERT_EQ(logger.init("library", "karvex", 0, nullptr, config.c_str(), nullptr, 0, nullptr), 1);
    };
    to_file("a.log");
    logger.proLog("Title", "", "today");
    logger.routeLogText(nullptr, nullptr, -1, "<log type='1' program='other' msgNr='7' msg='a&lt;b'/>\r\n");
    logger.routeLogText(nullptr, "/opt/bin/tool -x", -1, "plain li");
    logger.routeLogText(nullptr, "/opt/bin/tool -x", -1, "ne\r\n\r\n<log a=1>next");
    to_file("b.log");  // the held "next" goes out as a line before the targets close
    LOGGER_LOG(1, "t", "C::m", "unfinished");
    logger.init("library", "karvex", 0, nullptr, "<talvora/>", nullptr, 0, nullptr);

    const std::string stars = "karvex    I003 " + std::string(55, '*') + "\n";
    EXPECT_EQ(dir.read("a.log"),
        stars +
            "karvex    I003 made by the Quarvix PC Client team\nkarvex    I003 Title\n"
            "karvex    I003 started at today\n" +
            stars +
            "other     E007 a<b\ntool      X002 plain line\n"
            "karvex    W003 Invalid log message received: <log a=1>\ntool      X002 next\n");
    EXPECT_EQ(dir.read("b.log"), "karvex    E000 unfinished\n");
}

TEST(VantaTime, CarryBorrowAndSpans)
{
    CTime t;
    t.set(2024, 2, 28, 23, 59, 59, 999);
    CTime u = t + CTime::spanFrom(0, 1);
    EXPECT_EQ((std::array {u.year, u.month, u.day, u.hour, u.minute, u.second, u.millisecond}),
        (std::array {2024, 2, 29, 0, 0, 0, 0}));
    t.set(2023, 2, 28, 23, 59, 59);
    u = t + CTime::spanFrom(1, 0);
    EXPECT_EQ((std::array {u.month, u.day, u.hour}), (std::array {3, 1, 0}));
    t.set(2024, 3, 1, 0, 0, 0);
    t.subMilliseconds(1000);
    EXPECT_EQ((std::array {t.month, t.day, t.hour, t.minute, t.second}), (std::array {2, 29, 23, 59, 59}));
    const CTime::Span span = CTime::spanFrom(86400 + 3600 + 60 + 1, 5);
    EXPECT_EQ((std::array {span.days, span.hours, span.minutes, span.seconds, span.milliseconds}),
        (std::array {1, 1, 1, 1, 5}));
    EXPECT_EQ(CTime::spanFrom(5, -1).seconds, 0);
    CTime clock(false);
    clock.set(0, 0, 0, 23, 0, 0);
    u = clock + CTime::spanFrom(7200, 0);
    EXPECT_EQ((std::array {u.day, u.hour}), (std::array {0, 1}));
    EXPECT_EQ(CTime::daysInMonth(1900, 2), 28);
    EXPECT_EQ(CTime::daysInMonth(2000, 2), 29);
    EXPECT_EQ(CTime::daysInMonth(2100, 2), 28);
    EXPECT_TRUE(u < clock);  // without dates 01:00 is before 23:00
}

}  // namespace
