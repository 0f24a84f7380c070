#include "explorers/source_categories.h"

// Pictures of the application's list.
namespace {
constexpr int kDb2 = 5, kFile = 8, kCopy = 9, kProc = 10, kCall = 11, kCics = 12;
}  // namespace

const SourceLanguage& CobolLanguage()
{
    static const SourceLanguage cobol {"CExplorerCobol", "CB0MAINLIB", "CB0MAINPGM",
        {
            {5, "CICS", kCics, "CB0HASCICSROWS", {"CB7ACTION", "CB7SRCLINE"}, false},
            {6, "CALL", kCall, "CB0HASCALLROWS", {"MSPSUBPGM"}, true},
            {7, "COPY", kCopy, "CB0HASCOPYROWS", {"CB1INCMEM"}, false},
            {8, "FILE", kFile, "CB0HASFILEUROWS", {"CB4FILENAME30", "CB4ACTION", "CB4SRCLINE"}, false},
            {9, "DB2", kDb2, "CB0HASDB2ROWS", {"CB6OBJECT", "CB6ACTION", "CB6SRCLINE"}, false},
        },
        5, "CNetCtrlExpCobol", "CTabGridCtrlVirtExpCobol"};
    return cobol;
}

const SourceLanguage& Pl1Language()
{
    static const SourceLanguage pl1 {"CExplorerPL1", "PL0MAINLIB", "PL0MAINPGM",
        {
            {5, "CICS", kCics, "PL0HASCICSROWS", {"PL7ACTION", "PL7SRCLINE"}, false},
            {6, "PROC", kProc, "PL0HASPROCROWS", {"PL3PROCNAME"}, false},
            {7, "CALL", kCall, "PL0HASCALLROWS", {"MSPSUBPGM"}, true},
            {8, "INCLUDE", kCopy, "PL0HASINCLROWS", {"PL1INCMEM"}, false},
            {9, "FILE", kFile, "PL0HASFILEUROWS", {"PL4FILENAME", "PL4ACTION", "PL4SRCLINE"}, false},
            {10, "DB2", kDb2, "PL0HASDB2ROWS", {"PL6OBJECT", "PL6ACTION", "PL6SRCLINE"}, false},
        },
        6, "CNetCtrlExpPL1", "CTabGridCtrlVirtExpPL1"};
    return pl1;
}

const SourceLanguage* SourceLanguageOf(const QString& explorerClass)
{
    for (const SourceLanguage* language : {&CobolLanguage(), &Pl1Language()})
        if (explorerClass == QLatin1String(language->explorerClass))
            return language;
    return nullptr;
}

const SourceCategory* SourceLanguage::Category(int kind) const
{
    for (const SourceCategory& category : categories)
        if (category.kind == kind)
            return &category;
    return nullptr;
}

QString SourceLanguage::GetCategoryName(int kind) const
{
    const SourceCategory* category = Category(kind);
    return category ? QLatin1String(category->name) : QString();
}

QStringList SourceLanguage::ProgramFields() const
{
    QStringList fields {
        QStringLiteral("UMRDATCLIENT"), QStringLiteral("UMRDATENV"), QLatin1String(library), QLatin1String(program)};
    for (const SourceCategory& category : categories)
        fields << QLatin1String(category.flag);
    return fields;
}
