#pragma once
// One table per record of the definition and settings files. A row names an XML attribute, the record's
// field behind it, how its text is read and written, its range, and the uses it takes part in: reading the
// embedded definitions, reading and writing the user's settings, merging the user's values into a definition,
// and comparing two records. Every road walks the same rows, so an attribute is described exactly once.

#include "foundation/condition.h"
#include "foundation/keywords.h"
#include "foundation/node_layout.h"

#include <QString>
#include <QStringList>

#include <climits>
#include <set>
#include <span>
#include <utility>
#include <variant>
#include <vector>

class CXmlSection;
class CXmlTag;

namespace cfg {

// A column and its caption; the caption may be empty. Written "COLUMN:Caption", joined by ";".
using ColumnPairs = std::vector<std::pair<QString, QString>>;

enum class Kind {
    Int,  // decimal, within the row's range
    Colour,  // colour keyword or red;green;blue
    ColourOrNone,  // a colour, or "transparent" (-1)
    ColourAuto,  // also "auto" (-2)
    ColourAny,  // also "auto" and "transparent" (-1)
    Font,  // face,size[,styles]
    Text,
    Char,  // exactly one character
    Keyword,  // a word of the row's keyword table
    Columns,  // ";"-separated column names
    Pairs,  // ";"-separated COLUMN:Caption pairs
    Layout,  // a node layout; with known columns every field must be one
    Expression,  // a condition; with known columns every name must be one
};

enum Use : unsigned {
    Definition = 1,  // read from the embedded definitions
    User = 2,  // read from and written to the user's settings, and merged into a definition
    Required = 4,  // must be present where it is read
};

struct Keywords {
    bool (*read)(const QString& text, int& code) = nullptr;
    QString (*write)(int code) = nullptr;
};

using Field = std::variant<int*, QChar*, QString*, LogFont*, QStringList*, ColumnPairs*, CNodeLayout*, CLogExpr*>;
using ConstField = std::variant<const int*, const QChar*, const QString*, const LogFont*, const QStringList*,
    const ColumnPairs*, const CNodeLayout*, const CLogExpr*>;

// What a row says, without its record type.
struct Spec {
    const char* name;
    Kind kind;
    unsigned uses;
    int low;
    int high;
    Keywords keywords;
    const char* group;
};

template <class R> struct Attr {
    using Member = std::variant<int R::*, QChar R::*, QString R::*, LogFont R::*, QStringList R::*, ColumnPairs R::*,
        CNodeLayout R::*, CLogExpr R::*>;
    const char* name;
    Kind kind;
    Member member;
    unsigned uses = Definition | User;
    int low = INT_MIN;
    int high = INT_MAX;
    Keywords keywords = {};
    const char* group = nullptr;  // the option group that can lock it (user settings only)

    Spec spec() const { return {name, kind, uses, low, high, keywords, group}; }
    Field field(R& record) const
    {
        return std::visit([&record](auto m) -> Field { return &(record.*m); }, member);
    }
    ConstField field(const R& record) const
    {
        return std::visit([&record](auto m) -> ConstField { return &(record.*m); }, member);
    }
};

// How reading goes: which names layouts and expressions may use, and whether a bad value is a fault (the
// definitions) or is skipped, keeping the field as it was (the settings files).
struct ReadContext {
    const std::set<QString>* columns = nullptr;
    bool strict = false;
    // Option groups the administrator locked: their rows are not read (from the user's file).
    const std::set<QString>* locked = nullptr;
    QString error;  // the first fault, for the trace
    bool IsLocked(const char* group) const { return group && locked && locked->count(QLatin1String(group)); }
};

// The field-level work, shared by every table.
bool ReadField(const Spec& spec, Field field, const QString& text, ReadContext& context);
QString WriteField(const Spec& spec, ConstField field);
// A colour whose kind has no word for "none" and that holds none (-1, left to the program): it is written as
// no attribute, so that it reads back the same.
bool WrittenAsAbsent(const Spec& spec, ConstField field);
void CopyField(Field to, ConstField from);
bool EqualField(ConstField a, ConstField b);
// The attribute's text, or nothing when the tag lacks it.
bool TagValue(const CXmlTag& tag, const char* name, QString& value);
void AddValue(CXmlSection& section, const char* name, const QString& value);

// The font text that reads back to the same weight: a plain font of weight 400 says so.
QString FontText(const LogFont& font);
// Arial 10, weight 400, the default character set: the default of every font of the files.
LogFont DefaultFont();

// Reads every row of `use` that the tag carries; false on the first fault when the context is strict, or when
// a required attribute is missing.
template <class R>
bool ReadAttrs(const CXmlTag& tag, R& record, std::span<const Attr<R>> table, unsigned use, ReadContext& context)
{
    for (const Attr<R>& row : table) {
        if (!(row.uses & use) || context.IsLocked(row.group))
            continue;
        QString text;
        if (!TagValue(tag, row.name, text)) {
            if (row.uses & Required) {
                context.error = QStringLiteral("Missing attribute ") + QLatin1String(row.name);
                return false;
            }
            continue;
        }
        if (!ReadField(row.spec(), row.field(record), text, context) && context.strict)
            return false;
    }
    return true;
}

template <class R> void WriteAttrs(CXmlSection& section, const R& record, std::span<const Attr<R>> table, unsigned use)
{
    for (const Attr<R>& row : table)
        if ((row.uses & use) && !WrittenAsAbsent(row.spec(), row.field(record)))
            AddValue(section, row.name, WriteField(row.spec(), row.field(record)));
}

template <class R> void MergeAttrs(R& into, const R& from, std::span<const Attr<R>> table, unsigned use)
{
    for (const Attr<R>& row : table)
        if (row.uses & use)
            CopyField(row.field(into), row.field(from));
}

template <class R> bool EqualAttrs(const R& a, const R& b, std::span<const Attr<R>> table)
{
    for (const Attr<R>& row : table)
        if (!EqualField(row.field(a), row.field(b)))
            return false;
    return true;
}

}  // namespace cfg
