#pragma once
// The small XML of the definition, settings and chart files: sections with attributes, texts, comments,
// headers and CDATA blocks, read into a tree and written back with two-blank indentation. Entities are
// neither decoded nor encoded: texts and attribute values are held as they stand in the file, attribute
// values with their quotes and any doubled inner quotes, so that what was read is written back unchanged.
// Children are held in order by their section; a sibling knows its place, so walking a level is linear.

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class CXmlSection;
class CXmlElement;
using CXmlElements = std::vector<std::unique_ptr<CXmlElement>>;

class CXmlElement {
public:
    enum Type { Section = 1, Text = 2, Comment = 3, Header = 4, CData = 5 };
    virtual ~CXmlElement() = default;
    virtual int GetType() const = 0;
    virtual std::unique_ptr<CXmlElement> Clone() const = 0;

    CXmlSection* GetParent() const { return m_parent; }
    // The next element of the same type on this level, or null.
    CXmlElement* GetNextSibling() const;

private:
    friend class CXmlSection;
    friend class CXmlDoc;
    CXmlSection* m_parent = nullptr;
    const CXmlElements* m_level = nullptr;
    size_t m_index = 0;
};

// A name with its attributes: the base of sections and headers.
class CXmlTag : public CXmlElement {
public:
    explicit CXmlTag(QString name) : m_name(std::move(name)) { }
    const QString& GetName() const { return m_name; }
    // Appends the pair unchanged; the value carries its quotes (see CQoTools::Quote).
    void AddAttribute(const QString& name, const QString& value) { m_attributes.emplace_back(name, value); }
    // The first attribute of that name; without raw, the value without its quotes and with doubled inner
    // quotes made single. A missing attribute empties value and gives false.
    bool GetAttribute(const QString& name, QString& value, bool raw = false) const;
    const std::vector<std::pair<QString, QString>>& Attributes() const { return m_attributes; }

protected:
    QString m_name;
    std::vector<std::pair<QString, QString>> m_attributes;
};

class CXmlSection : public CXmlTag {
public:
    explicit CXmlSection(QString name) : CXmlTag(std::move(name)) { }
    int GetType() const override { return Section; }
    std::unique_ptr<CXmlElement> Clone() const override;

    CXmlElement* AddChild(std::unique_ptr<CXmlElement> element);
    const CXmlElements& Children() const { return m_children; }
    CXmlSection* GetFirstSection() const;
    // The next sibling section with exactly that name, or null.
    CXmlSection* GetNextSection(const QString& name) const;
    // The descendant reached by blank-separated names, each among the child sections of one level.
    CXmlSection* GetSection(const QString& path) const;
    static QString PopPathPart(QString& path);
    static CXmlSection* FindSection(const CXmlElements& level, const QString& name);

private:
    CXmlElements m_children;
};

class CXmlText : public CXmlElement {
public:
    explicit CXmlText(QString text) : m_text(std::move(text)) { }
    int GetType() const override { return Text; }
    std::unique_ptr<CXmlElement> Clone() const override { return std::make_unique<CXmlText>(m_text); }
    QString m_text;
};

class CXmlComment : public CXmlElement {
public:
    explicit CXmlComment(QString text) : m_text(std::move(text)) { }
    int GetType() const override { return Comment; }
    std::unique_ptr<CXmlElement> Clone() const override { return std::make_unique<CXmlComment>(m_text); }
    QString m_text;
};

class CXmlHeader : public CXmlTag {
public:
    explicit CXmlHeader(QString name) : CXmlTag(std::move(name)) { }
    int GetType() const override { return Header; }
    std::unique_ptr<CXmlElement> Clone() const override;
};

class CXmlCData : public CXmlElement {
public:
    explicit CXmlCData(QStringList lines = {}) : m_lines(std::move(lines)) { }
    int GetType() const override { return CData; }
    std::unique_ptr<CXmlElement> Clone() const override { return std::make_unique<CXmlCData>(m_lines); }
    QStringList m_lines;
};

class CXmlDoc {
public:
    enum ErrorKind { NoError = 0, SyntaxError = 1, OpenError = 2, EmptyFile = 4 };
    // Sections nest at most this deep; a deeper file is refused rather than read recursively.
    static constexpr int MaxDepth = 500;

    CXmlDoc() = default;
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;

    void Clear();
    // Reads the file in the ANSI code page, CR LF or LF line ends.
    bool Load(const QString& path);
    bool Parse(const QString& text);
    // Writes through a temporary file, CR LF line ends, ANSI code page; false on any failure, old file kept.
    bool Save(const QString& path) const;
    // The text that Save writes, with "\n" line ends.
    QString ToText() const;

    QString GetError() const { return m_error; }
    int GetErrorKind() const { return m_errorKind; }
    bool Failed() const { return m_failed; }
    QString GetFolder() const { return m_folder; }
    int Progress() const { return m_progress; }
    CXmlSection* GetRoot() const;
    // Like CXmlSection::GetSection, the first name matched among the top-level sections.
    CXmlSection* GetSection(const QString& path) const;
    const CXmlElements& Elements() const { return m_elements; }
    void SetElements(CXmlElements elements);

private:
    friend class CXmlReader;
    bool ParseLines(QStringList lines);
    QString m_folder;
    int m_progress = 0;
    QString m_error;
    int m_errorKind = NoError;
    bool m_failed = false;
    CXmlElements m_elements;
};
