#pragma once
// The XML subset of the library's configuration texts: a parser that reads texts that are not well-formed
// (raw values, entities decoded only on request), reference-counted nodes with ordered attributes, a writer,
// and a configuration reader whose "ini" hooks replace attribute values by values of INI files, which may
// multiply, drop or split the elements that refer to them.

#include "libnetcomm/libvanta/ini.h"
#include "libnetcomm/libvanta/string.h"

#include <memory>
#include <vector>

namespace Xml {

enum Mark : uint32_t { refers_to_hook = 1, descendant_refers = 2 };

class Attribute {
public:
    String name;
    String value;
    uint32_t mark = 0;
    Attribute* previous = nullptr;
    Attribute* next = nullptr;
};

// "&lt;" and the other four, "&#%04x;" of every byte outside 0x20..0x7E taken as signed.
void escape(String& out, const char* text);
// "&#" and four digits and one more character, the five names; any other "&" is dropped.
void decode(String& out, const char* text);

class Node {
public:
    explicit Node(const char* name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A deep copy with a count of 1 and no parent or siblings.
    Node* copy() const;
    void addRef() { ++m_linkCount; }
    // Lowers the count; at 0 frees the node, its attributes and its children.
    void del();

    const char* name() const { return name_.str(); }
    const char* text() const { return text_.text(); }
    void setText(const char* text) { text_ = text; }
    Attribute* firstAttribute() const { return firstAttribute_; }
    Node* firstChild() const { return firstChild_; }
    Node* next() const { return next_; }
    Node* previous() const { return previous_; }
    Node* parent() const { return parent_; }
    uint32_t marks() const { return marks_; }
    void setFirstChild(Node* node) { firstChild_ = node; }
    void setNext(Node* node) { next_ = node; }
    void setPrevious(Node* node) { previous_ = node; }
    void setParent(Node* node) { parent_ = node; }
    void setMarks(uint32_t marks) { marks_ = marks; }
    // Appends a child at the end of the chain and makes this node its parent.
    void appendChild(Node* child);
    Node* lastChild() const;

    const char* value(const char* name);
    const char* value(const char* name, const char* fallback);
    const char* decodedValue(const char* name);
    const char* decodedValue(const char* name, const char* fallback);
    bool setAttribute(const char* name, const char* value);
    bool setAttributeEscaped(const char* name, const char* value);
    Attribute* findAttribute(const char* name) const;
    void removeAttribute(Attribute* attribute);

    const char* errorText() const { return error_.text(); }
    void setError(const char* text) { error_ = text; }
    // The written form at depth (two spaces of indentation per depth when pretty).
    void write(String& out, bool pretty, int depth);

private:
    ~Node();
    String error_;
    String name_;
    String text_;
    Node* previous_ = nullptr;
    Node* next_ = nullptr;
    Node* parent_ = nullptr;
    Node* firstChild_ = nullptr;
    Attribute* firstAttribute_ = nullptr;
    uint32_t marks_ = 0;
    int m_linkCount = 1;
    String decoded_;
};

class Document {
public:
    Document() = default;
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool parse(const char* text);
    Node* root() const { return first_; }
    // Releases every top-level node; the given one becomes the only one (its reference passes here).
    void setRoot(Node* node);
    void clear();
    const char* write(bool pretty);
    const char* errorText() const { return error_.text(); }
    const char* header() const { return header_.str(); }

protected:
    String error_;
    Node* first_ = nullptr;
    String header_;
    String output_;
};

class ConfigDocument : public Document {
public:
    // sourceName: a file path, or a label for a text given to load(); star replaces "*" in hook paths.
    ConfigDocument(const char* sourceName, const char* star);
    ~ConfigDocument() override;

    // The text, or the file named by the source name when null. Fails on a parse error, a root other than
    // "talvora", or a reference that still resolves after 100 passes.
    bool load(const char* text = nullptr);
    // The error text; the next error after reading it starts a new text.
    const char* errorText();

private:
    struct Hook {
        Node* element;
        String name;
        std::unique_ptr<Ini> ini;
    };
    struct ItemOptions;

    void addError(const char* text);
    void loadHooks();
    void markTree(Node* node);
    bool markAttributes(Node* node);
    static bool markAttributesMarked(Node* node);
    Node* resolveChain(Node* first, bool& ok);
    std::vector<Node*> resolveReference(Node* element, Attribute* attribute, const Hook& hook);
    void itemOptions(const Hook& hook, const char* reference, ItemOptions& options);

    String source_;
    String star_;
    String baseDir_;
    std::vector<Hook> hooks_;  // newest first
    String configError_;
    bool errorRead_ = false;
};

}  // namespace Xml
