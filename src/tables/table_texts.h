#pragma once
// The user texts of result documents, their files and exports, by name. Numbers are the string-table
// numbers that the texts had, kept for reference in tests and logs.

#include <QString>

enum class TableText {
    OpenFailed,  // 164
    SaveFailed,  // 165
    FileCantBeOpened,  // 159
    XlsxRowLimit,  // 700
    OneDbidOnly,  // 733
    SettingNotFound,  // 253
    TabularDiffers,  // 519
    TooManyGenerated,  // 520
    Export,  // 297
    HtmlFile,  // 348
    CsvFile,  // 392
    TxtFile,  // 156
    JsonFile,  // 723
    XmlFile,  // 516
    XlsxFile,  // 420
    Subtable,  // 176
    Expanded,
    Grouped,
    FieldFailed,  // 626
};

QString TableString(TableText id);
