#pragma once
// The typed fields of one row of a snapshot: the current scan row for conditions, selection values and file
// names, or any row for loop checks. Fields are named by the columns' headers.

#include "batch/bif_parser.h"
#include "batch/run_state.h"

#include "conversation/record_data.h"

class CurrentRow {
public:
    // The current scan row of the parser's run.
    explicit CurrentRow(const CBifParser& parser);
    // A row of a snapshot, cut by that description.
    CurrentRow(const CTcpHPTPnl* table, std::string_view row);

    bool Available() const { return m_table != nullptr; }
    bool Build();
    // The field of exactly that name, or none.
    const CRecordData::CField* Field(const QString& name) const { return m_record.GetField(name, 0); }
    // A condition's value: the export text of the field, named in any case with blanks as underscores.
    bool ConditionValue(const QString& name, QString& value) const;
    std::string_view Row() const { return m_row; }

private:
    const CTcpHPTPnl* m_table = nullptr;
    std::string_view m_row;
    CRecordData m_record;
};

// Column number -> header of a table description.
std::map<int, QString> ColumnNames(const CTcpHPTPnl& table);
