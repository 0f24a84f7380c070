#pragma once
// The table that makes one explorer class serve COBOL and PL/I programs: the program columns, and per
// category its kind, name, picture, flag column and element text. An element's kind is its category's plus
// the language's element offset.

#include <QString>
#include <QStringList>

#include <vector>

struct SourceCategory {
    int kind;
    const char* name;  // item text, line command name, documents type
    int image;
    const char* flag;  // program column holding "Y" when the program has such rows
    // Element text: fields[0], or "%s (%s)" of two fields, or "%s, %s (%s)" of three; the last of two or three
    // is a source line, padded with "0" to the longest of the category.
    std::vector<const char*> fields;
    bool net;  // drawn as the call net; the others are tables
};

struct SourceLanguage {
    const char* explorerClass;
    const char* library;
    const char* program;
    std::vector<SourceCategory> categories;
    int elementOffset;
    const char* netClass;
    const char* gridClass;

    const SourceCategory* Category(int kind) const;
    // The category of an element kind.
    const SourceCategory* ElementCategory(int kind) const { return Category(kind - elementOffset); }
    QString GetCategoryName(int kind) const;
    // The program columns every row is read with.
    QStringList ProgramFields() const;
};

const SourceLanguage& CobolLanguage();
const SourceLanguage& Pl1Language();
// The language of an explorer class ("CExplorerCobol", "CExplorerPL1"), or none.
const SourceLanguage* SourceLanguageOf(const QString& explorerClass);
