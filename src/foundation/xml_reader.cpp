// The reader of CXmlDoc: a scanner over the held lines (an index, never cutting text off the front) and a
// descent that stops at the first error and at CXmlDoc::MaxDepth levels of sections.

#include "foundation/text_file.h"
#include "foundation/whole_file.h"
#include "foundation/xml.h"

#include <QFile>

#include <cstring>

namespace {

enum Kind {
    End = 1,
    Open,
    Close,
    OpenEnd,
    EmptyEnd,
    HeaderOpen,
    HeaderEnd,
    Name,
    String,
    Equals,
    CommentOpen,
    CommentEnd,
    CDataOpen,
    CDataEnd,
    Failure
};

struct Token {
    Kind kind = End;
    QString text;
};

}  // namespace

class CXmlReader {
public:
    CXmlReader(CXmlDoc& doc, QStringList lines) : m_doc(doc), m_lines(std::move(lines)) { }
    bool Run();

private:
    Token Read();
    Token Peek();
    void SkipSpace();
    bool Fail(const QString& text);
    bool AtEnd() const { return m_line >= m_lines.size(); }
    const QString& Line() const { return m_lines[m_line]; }
    void NextLine();
    bool Starts(const char* text) const;
    Token ReadString();
    std::unique_ptr<CXmlSection> ParseSection(int depth);
    std::unique_ptr<CXmlHeader> ParseHeader();
    bool ParseAttribute(CXmlTag& tag, const QString& name, const QString& place);
    std::unique_ptr<CXmlElement> ParseUntil(const QString& end, int type, const char* missing);
    bool ParseChild(const Token& token, CXmlElements& out, CXmlSection* parent, int depth);

    CXmlDoc& m_doc;
    QStringList m_lines;
    qsizetype m_line = 0;
    qsizetype m_col = 0;
};

bool CXmlReader::Fail(const QString& text)
{
    if (!m_doc.m_failed) {
        m_doc.m_error = QStringLiteral("Line %1: %2").arg(m_line + 1).arg(text);
        m_doc.m_errorKind = CXmlDoc::SyntaxError;
        m_doc.m_failed = true;
    }
    return false;
}

void CXmlReader::NextLine()
{
    ++m_line;
    m_col = 0;
    m_doc.m_progress = static_cast<int>(m_line * 100 / std::max<qsizetype>(1, m_lines.size()));
}

void CXmlReader::SkipSpace()
{
    while (!AtEnd()) {
        const QString& line = Line();
        while (m_col < line.size() && line[m_col].isSpace())
            ++m_col;
        if (m_col < line.size())
            return;
        NextLine();
    }
}

bool CXmlReader::Starts(const char* text) const
{
    return QStringView(Line()).mid(m_col).startsWith(QLatin1String(text));
}

Token CXmlReader::ReadString()
{
    QChar quote = Line()[m_col++];
    QString text(quote);
    while (!AtEnd()) {
        const QString& line = Line();
        qsizetype at = line.indexOf(quote, m_col);
        if (at < 0) {
            {
                text += QStringView(line).mid(m_col);
                text += u'\n';
            }
            NextLine();
            continue;
        }
        text += QStringView(line).mid(m_col, at - m_col + 1);
        m_col = at + 1;
        // A doubled quote stands for one; it is kept doubled, as it stands in the file.
        if (m_col < line.size() && line[m_col] == quote) {
            text += quote;
            ++m_col;
            continue;
        }
        return {String, text};
    }
    Fail(QStringLiteral("end of string expected but not found"));
    return {Failure, {}};
}

Token CXmlReader::Read()
{
    static const struct {
        const char* text;
        Kind kind;
    } marks[] = {{"<![CDATA[", CDataOpen}, {"<!--", CommentOpen}, {"<?", HeaderOpen}, {"</", OpenEnd}, {"<", Open},
        {"/>", EmptyEnd}, {"?>", HeaderEnd}, {"-->", CommentEnd}, {"]]>", CDataEnd}, {"=", Equals}, {">", Close}};
    SkipSpace();
    if (AtEnd())
        return {End, {}};
    for (const auto& mark : marks)
        if (Starts(mark.text)) {
            m_col += static_cast<qsizetype>(std::strlen(mark.text));
            return {mark.kind, QString::fromLatin1(mark.text)};
        }
    QChar c = Line()[m_col];
    if (c == u'"' || c == u'\'')
        return ReadString();
    const QString& line = Line();
    qsizetype start = m_col;
    while (m_col < line.size()) {
        QChar d = line[m_col];
        if (d.isSpace() || d == u'=' || d == u'<' || d == u'>')
            break;
        if ((d == u'/' || d == u'?') && m_col + 1 < line.size() && line[m_col + 1] == u'>')
            break;
        ++m_col;
    }
    return {Name, line.mid(start, m_col - start)};
}

Token CXmlReader::Peek()
{
    // Blank lines passed over stay passed, so an error names the line where input ran out.
    SkipSpace();
    auto line = m_line;
    auto col = m_col;
    Token token = Read();
    m_line = line;
    m_col = col;
    return token;
}

bool CXmlReader::ParseAttribute(CXmlTag& tag, const QString& name, const QString& place)
{
    Token token = Read();
    if (token.kind != Equals)
        return token.kind == Failure || Fail(QStringLiteral("= expected after ") + name + place);
    token = Read();
    if (token.kind != String)
        return token.kind == Failure || Fail(QStringLiteral("string expected after ") + name + u'=' + place);
    tag.AddAttribute(name, token.text);
    return true;
}

std::unique_ptr<CXmlHeader> CXmlReader::ParseHeader()
{
    Token token = Read();
    if (token.kind != Name) {
        Fail(QStringLiteral("name of the header expected after <?"));
        return nullptr;
    }
    auto header = std::make_unique<CXmlHeader>(token.text);
    for (;;) {
        token = Read();
        switch (token.kind) {
        case HeaderEnd:
            return header;
        case End:
            Fail(QStringLiteral("end of file reached but the header is incomplete"));
            return nullptr;
        case Name:
            if (!ParseAttribute(*header, token.text, QString()))
                return nullptr;
            break;
        case Failure:
            return nullptr;
        default:
            Fail(QStringLiteral("end of the header or identifier expected but ") + token.text +
                QStringLiteral(" found"));
            return nullptr;
        }
    }
}

// Text, comments and CDATA: everything up to `end`, one line feed per line passed over.
std::unique_ptr<CXmlElement> CXmlReader::ParseUntil(const QString& end, int type, const char* missing)
{
    QString text;
    QStringList lines;
    while (!AtEnd()) {
        const QString& line = Line();
        qsizetype at = line.indexOf(end, m_col);
        if (at >= 0) {
            QString piece = line.mid(m_col, at - m_col);
            m_col = at + (type == CXmlElement::Text ? 0 : end.size());
            if (type == CXmlElement::CData) {
                lines.append(piece);
                return std::make_unique<CXmlCData>(std::move(lines));
            }
            text += piece;
            if (type == CXmlElement::Text)
                return std::make_unique<CXmlText>(std::move(text));
            return std::make_unique<CXmlComment>(std::move(text));
        }
        if (type == CXmlElement::CData)
            lines.append(line.mid(m_col));
        else {
            text += QStringView(line).mid(m_col);
            text += u'\n';
        }
        NextLine();
    }
    Fail(QString::fromLatin1(missing));
    return nullptr;
}

bool CXmlReader::ParseChild(const Token& token, CXmlElements& out, CXmlSection* parent, int depth)
{
    std::unique_ptr<CXmlElement> element;
    switch (token.kind) {
    case Open:
        element = ParseSection(depth + 1);
        break;
    case HeaderOpen:
        element = ParseHeader();
        break;
    case CommentOpen:
        element = ParseUntil(QStringLiteral("-->"), CXmlElement::Comment, "incomplete XML, missing end of a comment");
        break;
    case CDataOpen:
        element = ParseUntil(QStringLiteral("]]>"), CXmlElement::CData, "incomplete XML, missing end of a CDATA");
        break;
    default:
        return false;
    }
    if (!element)
        return false;
    if (parent)
        parent->AddChild(std::move(element));
    else
        out.push_back(std::move(element));
    return true;
}

std::unique_ptr<CXmlSection> CXmlReader::ParseSection(int depth)
{
    if (depth > CXmlDoc::MaxDepth) {
        Fail(QStringLiteral("sections are nested deeper than %1 levels").arg(CXmlDoc::MaxDepth));
        return nullptr;
    }
    Token token = Read();
    if (token.kind != Name) {
        if (token.kind != Failure)
            Fail(QStringLiteral("name of section is missing"));
        return nullptr;
    }
    auto section = std::make_unique<CXmlSection>(token.text);
    const QString place = QStringLiteral(" in ") + section->GetName() + QStringLiteral(" section");
    for (bool attributes = true; attributes;) {
        token = Peek();
        switch (token.kind) {
        case End:
            Fail(QStringLiteral("end of file reached but the section is incomplete"));
            return nullptr;
        case EmptyEnd:
            Read();
            return section;
        case Close:
            Read();
            attributes = false;
            break;
        case Name:
            Read();
            if (!ParseAttribute(*section, token.text, place))
                return nullptr;
            break;
        case Failure:
            Read();
            return nullptr;
        default:
            Fail(QStringLiteral("Unexpected token found in section ") + section->GetName() + QStringLiteral(": ") +
                token.text);
            return nullptr;
        }
    }
    CXmlElements unused;
    for (;;) {
        SkipSpace();
        if (AtEnd()) {
            Fail(QStringLiteral("end of file reached but the section is incomplete"));
            return nullptr;
        }
        // Whatever does not begin with "<" is text, a quote included.
        if (Line()[m_col] != u'<') {
            auto text =
                ParseUntil(QStringLiteral("<"), CXmlElement::Text, "incomplete XML, missing end of a text area");
            if (!text)
                return nullptr;
            section->AddChild(std::move(text));
            continue;
        }
        token = Read();
        if (token.kind == OpenEnd)
            break;
        if (!ParseChild(token, unused, section.get(), depth))
            return nullptr;
    }
    token = Read();
    if (token.kind != Name || token.text != section->GetName()) {
        Fail(QStringLiteral("names of the section at the beginning and at the end do not Match: ") +
            section->GetName() + QStringLiteral(", ") + token.text);
        return nullptr;
    }
    if (Read().kind != Close) {
        Fail(QStringLiteral("> expected after ") + token.text);
        return nullptr;
    }
    return section;
}

bool CXmlReader::Run()
{
    CXmlElements elements;
    for (;;) {
        Token token = Read();
        if (token.kind == End)
            break;
        if (token.kind == Failure)
            return false;
        if (token.kind != Open && token.kind != HeaderOpen && token.kind != CommentOpen && token.kind != CDataOpen)
            return Fail(QStringLiteral("<, <!, <? or end of file expected but not found"));
        if (!ParseChild(token, elements, nullptr, 0))
            return false;
    }
    if (elements.empty())
        return Fail(QStringLiteral("XML is empty"));
    m_doc.SetElements(std::move(elements));
    return true;
}

bool CXmlDoc::ParseLines(QStringList lines)
{
    if (lines.isEmpty()) {
        m_error = QStringLiteral("The XML file is empty");
        m_errorKind = EmptyFile;
        m_failed = true;
        return false;
    }
    CXmlReader reader(*this, std::move(lines));
    if (reader.Run())
        return true;
    m_elements.clear();
    return false;
}

bool CXmlDoc::Parse(const QString& text)
{
    Clear();
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return ParseLines(std::move(lines));
}

bool CXmlDoc::Load(const QString& path)
{
    Clear();
    QFile file(path);
    QString reason;
    std::optional<QByteArray> read;
    if (CQoTools::OpenForReading(file, CQoTools::FileOrigin::Named, reason))
        read = CQoTools::ReadOpenFile(file, reason);
    else
        reason = QStringLiteral("failed to open the file");
    if (!read) {
        m_error = reason;
        m_errorKind = OpenError;
        m_failed = true;
        return false;
    }
    const QByteArray& bytes = *read;
    qsizetype slash = path.lastIndexOf(u'/');
    m_folder = slash >= 0 ? path.left(slash + 1) : QStringLiteral("./");
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end > start && bytes[end - 1] == '\r' ? end - 1 : end;
        lines.append(CStdioFileEx::ToWide(bytes.mid(start, stop - start), -1));
        start = next;
    }
    return ParseLines(std::move(lines));
}
