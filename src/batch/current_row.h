#pragma once
// The typed fields of one row of a snapshot: the current scan row for conditions, selection values and file
// names, or any row for loop checks. Fields are named by the columns' headers. A field is made when it is
// first asked for: a scan's condition reads one or two of a row's columns.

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
    const CRecordData::CField* Field(const QString& name) const;
    // A condition's value: the export text of the field, named in any case with blanks as underscores.
    bool ConditionValue(const QString& name, QString& value) const;
    // The same field's whole number, the value its export text reads as; false for other kinds and names.
    bool ConditionNumber(const QString& name, int64_t& number) const;
    std::string_view Row() const { return m_row; }

private:
    const CTcpHPTPnl* m_table = nullptr;
    // The field of that column number, made on first use.
    const CRecordData::CField* Column(int number) const;
    // The field a condition names: exactly, else in any case with blanks as underscores, in column order.
    const CRecordData::CField* ConditionField(const QString& name) const;
    std::string_view m_row;
    bool m_built = false;
    mutable std::map<int, std::unique_ptr<CRecordData::CField>> m_fields;
};

// Column number -> header of a table description.
std::map<int, QString> ColumnNames(const CTcpHPTPnl& table);
