#include "foundation/xml.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

QString attribute(const CXmlSection* section, const char* name, bool raw = false)
{
    QString value;
    EXPECT_TRUE(section && section->GetAttribute(QString::fromLatin1(name), value, raw)) << name;
    return value;
}

TEST(XmlDoc, ReadsSectionsAttributesAndTexts)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<qorin_setting>\n  <global x=\"1\" y='it''s' z=\"a\"\"b\"/>\n"
                                         "  <a>&lt;b&gt;</a><a>'tis</a>\n"
                                         "  <!-- note -->\n  <c><![CDATA[one\ntwo]]></c>\n</qorin_setting>")))
        << doc.GetError().toStdString();
    ASSERT_EQ(doc.Elements().size(), 2u);
    EXPECT_EQ(doc.Elements()[0]->GetType(), CXmlElement::Header);
    EXPECT_EQ(static_cast<CXmlHeader&>(*doc.Elements()[0]).Attributes().size(), 2u);
    CXmlSection* global = doc.GetSection(QStringLiteral("qorin_setting  global"));
    EXPECT_EQ(attribute(global, "x"), "1");
    EXPECT_EQ(attribute(global, "x", true), "\"1\"");
    EXPECT_EQ(attribute(global, "y"), "it's");
    EXPECT_EQ(attribute(global, "z"), "a\"b");
    EXPECT_EQ(attribute(global, "z", true), "\"a\"\"b\"");
    QString missing = "x";
    EXPECT_FALSE(global->GetAttribute("w", missing));
    EXPECT_TRUE(missing.isEmpty());

    CXmlSection* a = doc.GetSection(QStringLiteral("qorin_setting a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(static_cast<CXmlText&>(*a->Children()[0]).m_text, "&lt;b&gt;");
    CXmlSection* second = a->GetNextSection("a");
    ASSERT_TRUE(second);
    EXPECT_EQ(static_cast<CXmlText&>(*second->Children()[0]).m_text, "'tis");
    EXPECT_EQ(second->GetNextSection("a"), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetFirstSection(), global);
    EXPECT_EQ(global->GetNextSibling(), a);
    auto* cdata = static_cast<CXmlCData*>(doc.GetSection("qorin_setting c")->Children()[0].get());
    EXPECT_EQ(cdata->m_lines, QStringList({"one", "two"}));
    EXPECT_EQ(doc.GetSection("qorin_setting nothing"), nullptr);
    EXPECT_EQ(doc.GetSection(""), nullptr);
}

TEST(XmlDoc, ReportsTheFirstErrorWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<a x=1/>", "Line 1: string expected after x= in a section"},
        {"<a></b>", "Line 1: names of the section at the beginning and at the end do not Match: a, b"},
        {"<A></a>", "Line 1: names of the section at the beginning and at the end do not Match: A, a"},
        {"\n  \n", "Line 3: XML is empty"},
        {"word <a/>", "Line 1: <, <!, <? or end of file expected but not found"},
        {"<a>\n<b x=\"open\n", "Line 3: end of string expected but not found"},
        {"<a>text", "Line 2: incomplete XML, missing end of a text area"},
        {"<a><!-- x", "Line 2: incomplete XML, missing end of a comment"},
        {"<a x \"1\"/>", "Line 1: = expected after x in a section"},
        {"<a", "Line 2: end of file reached but the section is incomplete"},
        {"<a =/>", "Line 1: Unexpected token found in section a: ="},
        {"<?xml a=\"1\" <", "Line 1: end of the header or identifier expected but < found"},
        {"<>", "Line 1: name of section is missing"},
        {"<a></a", "Line 2: > expected after a"},
    };
    for (const auto& [text, error] : cases) {
        CXmlDoc doc;
        EXPECT_FALSE(doc.Parse(QString::fromLatin1(text))) << text;
        EXPECT_EQ(doc.GetError().toStdString(), error) << text;
        EXPECT_EQ(doc.GetErrorKind(), CXmlDoc::SyntaxError);
        EXPECT_TRUE(doc.Elements().empty());
    }
    CXmlDoc empty;
    EXPECT_FALSE(empty.Parse(""));
    EXPECT_EQ(empty.GetError(), "The XML file is empty");
    EXPECT_EQ(empty.GetErrorKind(), CXmlDoc::EmptyFile);
    EXPECT_FALSE(empty.Load("/nonexistent/x.xml"));
    EXPECT_EQ(empty.GetError(), "failed to open the file");
    EXPECT_EQ(empty.GetErrorKind(), CXmlDoc::OpenError);
}

TEST(XmlDoc, RefusesDeepNestingAndReadsLongLinesWhole)
{
    QString deep;
    for (int i = 0; i < 600; ++i)
        deep += "<a>";
    CXmlDoc doc;
    EXPECT_FALSE(doc.Parse(deep));
    EXPECT_NE(doc.GetError().indexOf("deeper than 500"), -1);
    QString shallow;
    for (int i = 0; i < 400; ++i)
        shallow += "<a>";
    for (int i = 0; i < 400; ++i)
        shallow += "</a>";
    EXPECT_TRUE(doc.Parse(shallow));

    QString longText(100000, u'x');
    ASSERT_TRUE(doc.Parse("<a v=\"" + longText + "\">" + longText + "</a>"));
    EXPECT_EQ(static_cast<CXmlText&>(*doc.GetRoot()->Children()[0]).m_text.size(), 100000);
}

TEST(XmlDoc, SavesWhatItReadAndKeepsIt)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse("<a>x</a>"));
    EXPECT_EQ(doc.ToText(), "<a>x</a>");
    ASSERT_TRUE(doc.Parse("<a><b/></a>"));
    EXPECT_EQ(doc.ToText(), "<a>\n  <b/>\n</a>");

    qorin::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("s.xml"));
    const char* file = "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<r x=\"a\"\"b\" m=\"two\r\nlines\">\r\n"
                       "  <t>first\r\nsecond</t>\r\n  <d><![CDATA[p\r\nq]]></d><e/>\r\n</r>";
    dir.write("s.xml", file);
    ASSERT_TRUE(doc.Load(path)) << doc.GetError().toStdString();
    EXPECT_EQ(doc.GetFolder(), QString::fromStdString(dir.path() + "/"));
    EXPECT_EQ(attribute(doc.GetRoot(), "m"), "two\nlines");
    ASSERT_TRUE(doc.Save(path));
    std::string once = dir.read("s.xml");
    EXPECT_EQ(once,
        "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<r x=\"a\"\"b\" m=\"two\r\nlines\">\r\n"
        "  <t>first\r\nsecond</t>\r\n  <d>\r\n    <![CDATA[p\r\nq]]>\r\n  </d>\r\n  <e/>\r\n</r>");
    ASSERT_TRUE(doc.Load(path));
    ASSERT_TRUE(doc.Save(path));
    EXPECT_EQ(dir.read("s.xml"), once);

    // A built document: a quoted value keeps reading as it was written.
    CXmlDoc built;
    CXmlElements top;
    auto root = std::make_unique<CXmlSection>("qorin_chart");
    root->AddAttribute("name", "\"say \"\"hi\"\"\"");
    root->AddChild(std::make_unique<CXmlComment>(" c "));
    top.push_back(std::move(root));
    built.SetElements(std::move(top));
    EXPECT_TRUE(built.Save(path));
    ASSERT_TRUE(doc.Load(path));
    EXPECT_EQ(attribute(doc.GetRoot(), "name"), "say \"hi\"");
    auto copy = doc.GetRoot()->Clone();
    EXPECT_EQ(static_cast<CXmlSection&>(*copy).Children().size(), 1u);

    EXPECT_FALSE(doc.Save(QString::fromStdString(dir.file("missing/s.xml"))));
    EXPECT_EQ(dir.read("s.xml").substr(0, 12), "<qorin_chart");
}

}  // namespace
