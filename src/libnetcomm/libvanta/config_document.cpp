// The configuration reader: "ini" children of the root name INI files under a hook prefix; every attribute
// value that begins with a hook is replaced by the INI value it names, which may multiply, drop or split its
// element.

#include "libnetcomm/libvanta/xml.h"

#include <cstring>
#include <string>

namespace Xml {

namespace {

// A value that keeps resolving to a reference would never end; the load fails after this many passes.
const int max_passes = 100;

std::string trim(std::string text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::vector<std::string> split(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < text.size()) {
        i = text.find_first_not_of(delimiters, i);
        if (i == std::string::npos)
            break;
        const size_t end = text.find_first_of(delimiters, i);
        parts.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? text.size() : end;
    }
    return parts;
}

}  // namespace

struct ConfigDocument::ItemOptions {
    std::string fallback;
    std::string duplicate = "last";
    std::string splitNames;
    std::string splitDelimiters = ":";
};

ConfigDocument::ConfigDocument(const char* sourceName, const char* star)
    : source_(sourceName ? sourceName : ""), star_(star ? star : "*")
{
    const std::string name(source_.view());
    const size_t slash = name.rfind('/');
    String cwd;
    cwd.workingDirectory();
    if (slash == std::string::npos)
        baseDir_ = cwd.str();
    else if (name[0] == '/')
        baseDir_ = name.substr(0, slash == 0 ? 1 : slash).c_str();
    else
        baseDir_ = (std::string(cwd.str()) + "/" + name.substr(0, slash)).c_str();
}

ConfigDocument::~ConfigDocument() { hooks_.clear(); }

void ConfigDocument::addError(const char* text)
{
    if (errorRead_) {
        configError_.clear();
        errorRead_ = false;
    }
    configError_ += text;
}

const char* ConfigDocument::errorText()
{
    errorRead_ = true;
    return configError_.str();
}

bool ConfigDocument::load(const char* text)
{
    String content;
    if (!text) {
        if (!content.readFile(source_.str(), true)) {
            String message;
            message.format("Cannot read %s\n", source_.str());
            addError(message.str());
            return false;
        }
        text = content.str();
    }
    error_.clear();
    hooks_.clear();
    Document::clear();
    if (!parse(text)) {
        String message;
        message.format("XML parse (%s) failed: %s\n", source_.str(), error_.str());
        addError(message.str());
        return false;
    }
    Node* top = root();
    if (!top || std::strcmp(top->name(), "talvora") != 0) {
        String message;
        message.format("No Talvora XML file (%s)\n", source_.str());
        addError(message.str());
        return false;
    }
    loadHooks();
    for (Node* child = top->firstChild(); child; child = child->next())
        markTree(child);
    bool ok = true;
    top->setFirstChild(resolveChain(top->firstChild(), ok));
    for (Node* child = top->firstChild(); child; child = child->next())
        child->setParent(top);
    if (!ok) {
        String message;
        message.format("Unresolvable reference in %s\n", source_.str());
        addError(message.str());
    }
    return ok;
}

void ConfigDocument::loadHooks()
{
    for (Node* child = root()->firstChild(); child; child = child->next()) {
        if (std::strcmp(child->name(), "ini") != 0)
            continue;
        Hook hook;
        hook.element = child;
        hook.name = child->value("hook");
        String path;
        path.replaceAll(child->decodedValue("path"), "*", star_.str());
        std::string resolved(path.view());
        if (!resolved.empty() && resolved[0] != '/')
            resolved = std::string(baseDir_.view()) + "/" + resolved;
        hook.ini = std::make_unique<Ini>(resolved.c_str(), Ini::keep_list);
        hook.ini->load();
        hooks_.insert(hooks_.begin(), std::move(hook));
    }
}

bool ConfigDocument::markAttributes(Node* node)
{
    bool marked = false;
    for (Attribute* a = node->firstAttribute(); a; a = a->next) {
        a->mark = 0;
        for (const Hook& hook : hooks_) {
            if (std::strncmp(a->value.str(), hook.name.str(), static_cast<size_t>(hook.name.length())) == 0) {
                a->mark = refers_to_hook;
                marked = true;
                break;
            }
        }
    }
    return marked;
}

void ConfigDocument::markTree(Node* node)
{
    if (std::strcmp(node->name(), "ini") == 0)
        return;
    if (markAttributes(node)) {
        node->setMarks(node->marks() | refers_to_hook);
        for (Node* up = node->parent(); up && up != root(); up = up->parent())
            up->setMarks(up->marks() | descendant_refers);
    }
    for (Node* child = node->firstChild(); child; child = child->next())
        markTree(child);
}

void ConfigDocument::itemOptions(const Hook& hook, const char* reference, ItemOptions& options)
{
    for (Node* item = hook.element->firstChild(); item; item = item->next()) {
        if (std::strcmp(item->value("name"), reference) != 0)
            continue;
        options.fallback = item->value("default");
        const std::string duplicate = item->value("duplicate");
        for (const char* mode : {"first", "last", "error", "list"})
            if (String::compareNoCase(duplicate.c_str(), mode) == 0)
                options.duplicate = mode;
        options.splitNames = item->value("split");
        const std::string delimiters = item->value("splitDelim");
        if (!delimiters.empty())
            options.splitDelimiters = delimiters;
        return;
    }
}

std::vector<Node*> ConfigDocument::resolveReference(Node* element, Attribute* attribute, const Hook& hook)
{
    const std::string attributeName(attribute->name.view());
    const std::string reference(attribute->value.str() + hook.name.length());
    std::string section;
    std::string item;
    if (!reference.empty() && reference[0] == '[') {
        const size_t close = reference.find(']');
        if (close == std::string::npos) {
            Node* copy = element->copy();
            copy->removeAttribute(copy->findAttribute(attributeName.c_str()));
            markAttributes(copy);
            return {copy};
        }
        section = trim(reference.substr(1, close - 1));
        item = trim(reference.substr(close + 1));
    } else {
        item = trim(reference);
    }
    ItemOptions options;
    itemOptions(hook, reference.c_str(), options);
    std::vector<std::string> values;
    for (const Ini::Item* found = hook.ini->find(section.c_str(), item.c_str()); found; found = found->nextValue)
        values.emplace_back(found->value.view());
    if (values.empty()) {
        if (options.fallback.empty())
            return {};
        values.push_back(options.fallback);
    } else if (options.duplicate == "first" || options.duplicate == "error") {
        values.resize(1);
    } else if (options.duplicate == "last") {
        values.erase(values.begin(), values.end() - 1);
    }
    std::vector<Node*> copies;
    for (std::string value : values) {
        if (value.empty())
            value = options.fallback;
        Node* copy = element->copy();
        if (options.splitNames.empty()) {
            copy->setAttribute(attributeName.c_str(), value.c_str());
        } else {
            copy->removeAttribute(copy->findAttribute(attributeName.c_str()));
            const auto names = split(options.splitNames, options.splitDelimiters);
            const auto parts = split(value, options.splitDelimiters);
            for (size_t n = 0; n < names.size(); ++n)
                copy->setAttribute(names[n].c_str(), n < parts.size() ? parts[n].c_str() : nullptr);
        }
        markAttributes(copy);
        copies.push_back(copy);
    }
    return copies;
}

Node* ConfigDocument::resolveChain(Node* first, bool& ok)
{
    for (Node* node = first; node; node = node->next()) {
        if (node->marks() & descendant_refers) {
            node->setFirstChild(resolveChain(node->firstChild(), ok));
            for (Node* child = node->firstChild(); child; child = child->next())
                child->setParent(node);
            node->setMarks(node->marks() & refers_to_hook);
        }
    }
    std::vector<Node*> chain;
    for (Node* node = first; node; node = node->next())
        chain.push_back(node);
    for (int pass = 0;; ++pass) {
        bool any = false;
        std::vector<Node*> next;
        for (Node* node : chain) {
            if (!(node->marks() & refers_to_hook)) {
                next.push_back(node);
                continue;
            }
            if (pass >= max_passes) {
                ok = false;
                node->setMarks(node->marks() & ~refers_to_hook);
                next.push_back(node);
                continue;
            }
            Attribute* target = nullptr;
            const Hook* hook = nullptr;
            for (Attribute* a = node->firstAttribute(); a && !target; a = a->next) {
                for (const Hook& h : hooks_) {
                    if (std::strncmp(a->value.str(), h.name.str(), static_cast<size_t>(h.name.length())) == 0) {
                        target = a;
                        hook = &h;
                        break;
                    }
                }
            }
            if (!target) {
                node->setMarks(node->marks() & ~refers_to_hook);
                markAttributes(node);
                next.push_back(node);
                continue;
            }
            any = true;
            for (Node* copy : resolveReference(node, target, *hook)) {
                copy->setMarks(
                    markAttributesMarked(copy) ? (copy->marks() | refers_to_hook) : (copy->marks() & ~refers_to_hook));
                next.push_back(copy);
            }
            node->setNext(nullptr);
            node->del();
        }
        chain.swap(next);
        if (!any)
            break;
    }
    Node* previous = nullptr;
    for (Node* node : chain) {
        node->setPrevious(previous);
        node->setNext(nullptr);
        if (previous)
            previous->setNext(node);
        previous = node;
    }
    return chain.empty() ? nullptr : chain.front();
}

bool ConfigDocument::markAttributesMarked(Node* node)
{
    for (Attribute* a = node->firstAttribute(); a; a = a->next)
        if (a->mark)
            return true;
    return false;
}

}  // namespace Xml
