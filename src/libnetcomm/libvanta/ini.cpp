#include "libnetcomm/libvanta/ini.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return result;
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool same(const char* a, const char* b, bool caseSensitive)
{
    return caseSensitive ? std::string_view(a ? a : "") == std::string_view(b ? b : "")
                         : String::compareNoCase(a, b) == 0;
}

// An include chain deeper than this is taken for a cycle the path test missed (links, relative paths).
const int max_include_depth = 32;

}  // namespace

Ini::Ini(const char* path, int duplicateMode) : path_(path), mode_(duplicateMode) { }

Ini::~Ini() = default;

bool Ini::fail(const char* reason)
{
    String text;
    text.format("%s (%d): %s\n", path_.str(), line_, reason);
    error_ = text;
    return false;
}

bool Ini::load(const char* text)
{
    sections_.clear();
    current_ = nullptr;
    files_.files.clear();
    includeStack_.clear();
    line_ = 0;
    if (text)
        return parse(text);
    return loadFile(path_.str());
}

bool Ini::loadFile(const char* path)
{
    String content;
    std::time_t modified = 0;
    const String saved = path_;
    const int savedLine = line_;
    path_ = path;
    line_ = 0;
    if (!content.readFile(path, true, &modified)) {
        fail("file not found");
        path_ = saved;
        line_ = savedLine;
        return false;
    }
    IniFileInfoList::IniFileInfo info;
    info.path = path;
    info.modified = modified;
    files_.files.insert(files_.files.begin(), info);
    includeStack_.emplace_back(path);
    const bool ok = parse(content.view());
    includeStack_.pop_back();
    path_ = saved;
    line_ = savedLine;
    return ok;
}

bool Ini::parse(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    line_ = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!parseLine(line))
            return false;
    }
    return true;
}

Ini::Section* Ini::section(std::string_view name)
{
    for (auto& s : sections_)
        if (String::compareNoCase(s->name.str(), std::string(name).c_str()) == 0)
            return s.get();
    auto created = std::make_unique<Section>();
    created->name.assign(name.data(), static_cast<int>(name.size()));
    sections_.push_back(std::move(created));
    return sections_.back().get();
}

bool Ini::parseLine(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
        line.remove_prefix(1);
    if (line.empty() || line.front() == '#' || line.front() == '*' || line.front() == ';')
        return true;
    if (line.substr(0, 2) == "--" || line.substr(0, 2) == "//")
        return true;
    if (line.front() == '[') {
        const size_t close = line.find(']');
        if (close == std::string_view::npos)
            return fail("unclosed section name");
        current_ = section(trim(line.substr(1, close - 1)));
        return true;
    }
    return parseItem(line);
}

bool Ini::parseItem(std::string_view line)
{
    if (!current_)
        current_ = section("");
    const size_t equal = line.find('=');
    if (equal == std::string_view::npos)
        return fail("no assignment");
    const std::string_view name = trim(line.substr(0, equal));
    if (name.empty())
        return fail("empty item name");
    std::string_view rest = trim(line.substr(equal + 1));
    std::string value;
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        const char quote = rest.front();
        size_t i = 1;
        for (; i < rest.size(); ++i) {
            if (rest[i] == quote) {
                if (i + 1 < rest.size() && rest[i + 1] == quote) {
                    value += quote;
                    ++i;
                    continue;
                }
                break;
            }
            value += rest[i];
        }
        rest.remove_prefix(i < rest.size() ? i + 1 : rest.size());
    } else {
        const size_t stop = rest.find_first_of(" \t#");
        value = std::string(rest.substr(0, stop));
        rest.remove_prefix(stop == std::string_view::npos ? rest.size() : stop);
    }
    rest = trim(rest);
    if (!rest.empty() && rest.front() != '#' && rest.front() != '\r')
        return fail("illegal trailing characters");

    if (String::compareNoCase(std::string(name).c_str(), "__INCLUDE__") == 0) {
        if (value.empty())
            return fail("empty path for inclusion");
        // A file that includes itself, directly or through others, would never end.
        if (std::find(includeStack_.begin(), includeStack_.end(), value) != includeStack_.end() ||
            includeStack_.size() >= static_cast<size_t>(max_include_depth))
            return fail("recursive inclusion");
        const int savedLine = line_;
        const bool ok = loadFile(value.c_str());
        line_ = savedLine;
        return ok;
    }

    const std::string key = lower(name);
    auto found = current_->byName.find(key);
    if (found != current_->byName.end()) {
        Item* first = found->second;
        switch (mode_) {
        case keep_first:
            return true;
        case keep_last:
            first->value.assign(value.data(), static_cast<int>(value.size()));
            return true;
        case duplicate_error:
            return fail("duplicate item or section");
        default: {
            auto item = std::make_unique<Item>();
            item->name.assign(name.data(), static_cast<int>(name.size()));
            item->value.assign(value.data(), static_cast<int>(value.size()));
            Item* last = first;
            while (last->nextValue)
                last = const_cast<Item*>(last->nextValue);
            last->nextValue = item.get();
            current_->items.push_back(std::move(item));
            return true;
        }
        }
    }
    auto item = std::make_unique<Item>();
    item->name.assign(name.data(), static_cast<int>(name.size()));
    item->value.assign(value.data(), static_cast<int>(value.size()));
    current_->byName.emplace(key, item.get());
    current_->items.push_back(std::move(item));
    return true;
}

const Ini::Item* Ini::find(const char* section, const char* item, bool caseSensitive) const
{
    const bool any = section && section[0] == '*' && section[1] == '\0';
    for (const auto& s : sections_) {
        if (!any && !same(s->name.str(), section, caseSensitive))
            continue;
        for (const auto& i : s->items)
            if (same(i->name.str(), item, caseSensitive))
                return i.get();
        if (!any)
            return nullptr;
    }
    return nullptr;
}

const char* Ini::value(const char* section, const char* item, const char* fallback, bool caseSensitive) const
{
    const Item* found = find(section, item, caseSensitive);
    return found && !found->value.empty() ? found->value.str() : fallback;
}
