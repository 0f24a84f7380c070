#include "libnetcomm/libvanta/xml.h"

#include <cstdio>
#include <cstring>

namespace Xml {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of a tag: the first '>' outside quotes, or npos.
size_t tag_end(std::string_view text, size_t from)
{
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Nesting deeper than this is refused, so a hostile text cannot exhaust the stack of the recursive writer.
const int max_depth = 500;

}  // namespace

void escape(String& out, const char* text)
{
    std::string result;
    for (const char* p = text ? text : ""; *p; ++p) {
        const char c = *p;
        switch (c) {
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&apos;";
            break;
        case '&':
            result += "&amp;";
            break;
        default:
            if (c < 0x20 || c > 0x7E) {
                char entity[16];
                std::snprintf(entity, sizeof entity, "&#%04x;",
                    static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(c)))));
                result += entity;
            } else {
                result += c;
            }
        }
    }
    out.assign(result.data(), static_cast<int>(result.size()));
}

void decode(String& out, const char* text)
{
    static const struct {
        const char* name;
        char c;
    } names[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string result;
    const std::string_view in(text ? text : "");
    for (size_t i = 0; i < in.size();) {
        if (in[i] != '&') {
            result += in[i++];
            continue;
        }
        if (in.substr(i, 2) == "&#" && i + 7 <= in.size()) {
            unsigned value = 0;
            if (std::sscanf(std::string(in.substr(i + 2, 4)).c_str(), "%4x", &value) == 1 &&
                std::strspn(std::string(in.substr(i + 2, 4)).c_str(), "0123456789abcdefABCDEF") == 4) {
                result += static_cast<char>(value & 0xff);
                i += 7;
                continue;
            }
        }
        bool named = false;
        for (const auto& entry : names) {
            if (in.substr(i, std::strlen(entry.name)) == entry.name) {
                result += entry.c;
                i += std::strlen(entry.name);
                named = true;
                break;
            }
        }
        if (!named)
            ++i;  // an unknown '&' is dropped
    }
    out.assign(result.data(), static_cast<int>(result.size()));
}

Node::Node(const char* name) : name_(name) { }

Node::~Node()
{
    for (Attribute* a = firstAttribute_; a;) {
        Attribute* next = a->next;
        delete a;
        a = next;
    }
    for (Node* child = firstChild_; child;) {
        Node* next = child->next_;
        child->del();
        child = next;
    }
}

void Node::del()
{
    if (m_linkCount <= 0) {
        error_ = "Xml::Node::del() m_linkCount == 0\n";
        return;
    }
    if (--m_linkCount == 0)
        delete this;
}

Node* Node::copy() const
{
    auto* result = new Node(name_.str());
    result->marks_ = marks_;
    result->text_ = text_;
    for (Attribute* a = firstAttribute_; a; a = a->next) {
        result->setAttribute(a->name.str(), a->value.str());
        result->findAttribute(a->name.str())->mark = a->mark;
    }
    for (Node* child = firstChild_; child; child = child->next_)
        result->appendChild(child->copy());
    return result;
}

Node* Node::lastChild() const
{
    Node* last = firstChild_;
    while (last && last->next_)
        last = last->next_;
    return last;
}

void Node::appendChild(Node* child)
{
    child->parent_ = this;
    child->next_ = nullptr;
    Node* last = lastChild();
    child->previous_ = last;
    if (last)
        last->next_ = child;
    else
        firstChild_ = child;
}

Attribute* Node::findAttribute(const char* name) const
{
    for (Attribute* a = firstAttribute_; a; a = a->next)
        if (std::strcmp(a->name.str(), name) == 0)
            return a;
    return nullptr;
}

void Node::removeAttribute(Attribute* attribute)
{
    if (attribute->previous)
        attribute->previous->next = attribute->next;
    else
        firstAttribute_ = attribute->next;
    if (attribute->next)
        attribute->next->previous = attribute->previous;
    delete attribute;
}

const char* Node::value(const char* name)
{
    if (!name || !*name) {
        error_ = "No name given";
        return nullptr;
    }
    const Attribute* a = findAttribute(name);
    return a ? a->value.str() : "";
}

const char* Node::value(const char* name, const char* fallback)
{
    const char* v = value(name);
    return v && *v ? v : fallback;
}

const char* Node::decodedValue(const char* name)
{
    const char* v = value(name);
    if (!v)
        return nullptr;
    const Attribute* a = findAttribute(name);
    if (a && a->mark)
        return v;
    decode(decoded_, v);
    return decoded_.str();
}

const char* Node::decodedValue(const char* name, const char* fallback)
{
    const char* v = decodedValue(name);
    return v && *v ? v : fallback;
}

bool Node::setAttribute(const char* name, const char* value)
{
    if (!name || !*name) {
        error_ = "No name given";
        return false;
    }
    Attribute* a = findAttribute(name);
    if (!value || !*value) {
        if (a)
            removeAttribute(a);
        return true;
    }
    if (a) {
        a->value = value;
        return true;
    }
    a = new Attribute;
    a->name = name;
    a->value = value;
    Attribute* last = firstAttribute_;
    while (last && last->next)
        last = last->next;
    a->previous = last;
    if (last)
        last->next = a;
    else
        firstAttribute_ = a;
    return true;
}

bool Node::setAttributeEscaped(const char* name, const char* value)
{
    String escaped;
    escape(escaped, value);
    return setAttribute(name, escaped.str());
}

void Node::write(String& out, bool pretty, int depth)
{
    if (depth > max_depth)
        return;
    const bool hasText = !text_.absent() && !text_.empty();
    if (hasText && firstChild_) {
        error_ = "Unsupported structure: text and child in a node";
        return;
    }
    const std::string indent = pretty ? std::string(static_cast<size_t>(depth) * 2, ' ') : std::string();
    std::string tag = "<" + std::string(name_.view());
    for (Attribute* a = firstAttribute_; a; a = a->next)
        tag += " " + std::string(a->name.view()) + "='" + std::string(a->value.view()) + "'";
    const char* eol = pretty ? "\n" : "";
    if (!hasText && !firstChild_) {
        out += (indent + tag + "/>" + eol).c_str();
        return;
    }
    out += (indent + tag + ">" + eol).c_str();
    if (hasText)
        out += ((pretty ? indent : std::string()) + std::string(text_.view()) + eol).c_str();
    for (Node* child = firstChild_; child; child = child->next_)
        child->write(out, pretty, depth + 1);
    out += (indent + "</" + std::string(name_.view()) + ">" + eol).c_str();
}

Document::~Document() { clear(); }

void Document::clear()
{
    for (Node* node = first_; node;) {
        Node* next = node->next();
        node->del();
        node = next;
    }
    first_ = nullptr;
    header_.clear();
}

void Document::setRoot(Node* node)
{
    for (Node* n = first_; n;) {
        Node* next = n->next();
        n->del();
        n = next;
    }
    first_ = node;
    if (node) {
        node->setNext(nullptr);
        node->setPrevious(nullptr);
        node->setParent(nullptr);
    }
}

const char* Document::write(bool pretty)
{
    output_ = header_.str();
    if (pretty && !header_.empty())
        output_ += "\n";
    for (Node* node = first_; node; node = node->next())
        node->write(output_, pretty, 0);
    return output_.str();
}

bool Document::parse(const char* input)
{
    clear();
    error_.clear();
    if (!input) {
        error_ = "xmlString is NULL";
        return false;
    }
    const std::string_view text(input);
    auto fail = [this](const char* message) {
        error_ = message;
        return false;
    };
    Node* current = nullptr;
    Node* lastTop = nullptr;
    int depth = 0;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && is_space(text[i]))
            ++i;
        if (i >= text.size())
            return true;
        if (text[i] != '<') {
            // Text runs to the next '<' outside quotes.
            size_t end = i;
            char quote = 0;
            for (; end < text.size(); ++end) {
                const char c = text[end];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '\'' || c == '"') {
                    quote = c;
                } else if (c == '<') {
                    break;
                }
            }
            if (!current || current->firstChild() || (current->text() && *current->text()))
                return fail("Illegal Text");
            current->setText(std::string(text.substr(i, end - i)).c_str());
            i = end;
            continue;
        }
        const size_t end = tag_end(text, i);
        if (end == std::string_view::npos || end == i + 1)
            return fail("Nonsupported XML structure");
        const std::string_view tag = text.substr(i, end - i + 1);
        i = end + 1;
        const char second = tag[1];
        if (second == '!') {
            // A comment runs to "-->", whatever '>' it holds.
            if (tag.substr(0, 4) == "<!--" && tag.substr(tag.size() - 3) != "-->") {
                const size_t close = text.find("-->", i - tag.size() + 4);
                if (close == std::string_view::npos)
                    return fail("Nonsupported XML structure");
                i = close + 3;
            }
            error_ = "<!...> tag skipped";
            continue;
        }
        if (second == '?') {
            if (!header_.empty())
                return fail("Duplicate Header");
            header_.assign(tag.data(), static_cast<int>(tag.size()));
            continue;
        }
        if (second == '/') {
            if (!current)
                return fail("End tag without start tag");
            std::string_view name = tag.substr(2, tag.size() - 3);
            if (name != current->name())
                return fail("End tag does not match");
            current = current->parent();
            --depth;
            continue;
        }
        if (!((second >= 'A' && second <= 'Z') || (second >= 'a' && second <= 'z')))
            return fail("Nonsupported XML structure");
        const bool empty = tag[tag.size() - 2] == '/';
        size_t p = 1;
        while (p < tag.size() && !is_space(tag[p]) && tag[p] != '/' && tag[p] != '>')
            ++p;
        Node* node = new Node(std::string(tag.substr(1, p - 1)).c_str());
        auto failNode = [&](const char* message) {
            node->del();
            return fail(message);
        };
        for (;;) {
            while (p < tag.size() && is_space(tag[p]))
                ++p;
            if (p >= tag.size() || tag[p] == '/' || tag[p] == '>')
                break;
            size_t eq = p;
            char quote = 0;
            for (; eq < tag.size(); ++eq) {
                if (quote) {
                    if (tag[eq] == quote)
                        quote = 0;
                } else if (tag[eq] == '\'' || tag[eq] == '"') {
                    quote = tag[eq];
                } else if (tag[eq] == '=') {
                    break;
                }
            }
            if (eq >= tag.size())
                return failNode("Unassigned attribute");
            const std::string name(tag.substr(p, eq - p));
            if (eq + 1 >= tag.size() || (tag[eq + 1] != '\'' && tag[eq + 1] != '"'))
                return failNode("No string assigned to attribute");
            const char q = tag[eq + 1];
            const size_t close = tag.find(q, eq + 2);
            if (close == std::string_view::npos)
                return failNode("Unclosed string");
            const std::string value(tag.substr(eq + 2, close - eq - 2));
            if (!value.empty() && !node->setAttribute(name.c_str(), value.c_str()))
                return failNode("Cannot set attribute value");
            if (value.empty() && name.empty())
                return failNode("Cannot set attribute value");
            p = close + 1;
        }
        if (current) {
            if (current->text() && *current->text())
                return failNode("Illegal Text");
            current->appendChild(node);
        } else {
            // Further top-level elements stay on top.
            if (lastTop) {
                lastTop->setNext(node);
                node->setPrevious(lastTop);
            } else {
                first_ = node;
            }
            lastTop = node;
        }
        if (!empty) {
            if (++depth > max_depth)
                return fail("Nonsupported XML structure");
            current = node;
        }
    }
}

}  // namespace Xml
