#pragma once
// The few settings the documents and writers read. The configuration fills this record at start-up; until
// then the defaults hold. A plain record keeps the tables free of the configuration's reader.

#include <QString>

struct TableSettings {
    char csvSeparator = ';';  // "csv" of the profile section "global"
    QString programVersion = QStringLiteral("1.0.0");  // the version text in the root of XML exports
};

TableSettings& TablesConfig();
