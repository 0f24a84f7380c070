#pragma once
// INI files of sections and items held in memory for look-ups by name. The server side reads its
// parameters through it (duplicates are errors there); the XML configuration reader keeps every value of a
// name in order (list mode), so items of one name are chained.

#include "libnetcomm/libvanta/string.h"

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Ini {
public:
    enum DuplicateMode { keep_first = 0, keep_last = 1, duplicate_error = 2, keep_list = 3 };

    struct Item {
        String name;
        String value;
        // The next value of the same name in its section (list mode only).
        const Item* nextValue = nullptr;
    };

    class IniFileInfoList {
    public:
        class IniFileInfo {
        public:
            virtual ~IniFileInfo() = default;
            String path;
            std::time_t modified = 0;
        };
        virtual ~IniFileInfoList() = default;
        // Newest first.
        std::vector<IniFileInfo> files;
    };

    Ini(const char* path, int duplicateMode);
    virtual ~Ini();
    Ini(const Ini&) = delete;
    Ini& operator=(const Ini&) = delete;

    // Parses text, or the file at the path when text is null; starts empty. On failure errorText() says why
    // and what was parsed before the failing line stays.
    bool load(const char* text = nullptr);

    // Section "*" searches every section in order. The first item of the name, or null.
    const Item* find(const char* section, const char* item, bool caseSensitive = false) const;
    // The value, or fallback when the item is missing or empty.
    const char* value(const char* section, const char* item, const char* fallback, bool caseSensitive = false) const;

    const char* errorText() const { return error_.text(); }
    void clearError() { error_.clear(); }
    const IniFileInfoList& files() const { return files_; }

    struct Section {
        String name;
        std::vector<std::unique_ptr<Item>> items;
        // Lower-cased name to its first item, for the parse's duplicate test.
        std::map<std::string, Item*> byName;
    };
    const std::vector<std::unique_ptr<Section>>& sections() const { return sections_; }

private:
    bool loadFile(const char* path);
    bool parse(std::string_view text);
    bool parseLine(std::string_view line);
    bool parseItem(std::string_view line);
    bool fail(const char* reason);
    Section* section(std::string_view name);

    String path_;
    int line_ = 0;
    int mode_;
    int includeDepth_ = 0;
    std::vector<std::string> includeStack_;
    std::vector<std::unique_ptr<Section>> sections_;
    Section* current_ = nullptr;
    String error_;
    IniFileInfoList files_;
};
