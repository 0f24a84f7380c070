#pragma once
// The texts that the selection side shows, by name. The catalogue numbers of the log stay with the log.

#include <QString>

enum class SelText {
    ValueWithoutOperator,  // 126
    LinkMissing,  // 127
    SqlEmpty,  // 133
    GenerateSqlFailed,  // 132
    NameEmpty,  // 141
    FilterExists,  // 142
    SelectItem,  // 144
    OneItemOnly,  // 145
    SqlExists,  // 146
    WildcardWithRange,  // 147
    InvalidValue,  // 151
    FileNotOpened,  // 159
    LevelsMissing,  // 192
    InSelectionInFile,  // 278
    ServerForbidsFreeSql,  // 372
    SelectionFileFilter,  // 381
    CreateSelectionFile,  // 382
    SelectionFileFailed,  // 383
    SqlFileFilter,  // 384
    CreateSqlFile,  // 385
    SqlFileFailed,  // 386
    FreeSqlDisabled,  // 393
    OneSelectAllOnly,  // 417
    ShortcutNameEmpty,  // 514
    ShortcutExists,  // 515
    NoInSelectionColumn,  // 658
    InSelectionValueIncompatible,  // 659
    TooManyInSelectionValues,  // 660
    AllFiles,  // 157
    Field,  // 689
    Operator,  // 690
    Value,  // 153
    LogicalOperator,  // 691
};

QString SelectionText(SelText id);
