#pragma once
// One result row as typed fields, for nets, charts, scripts and conditions. The field kind follows the
// column's DB2 type; the display text follows its format type. Cells are cut by START and LEN from the
// 8-bit row; a row that ends early gives empty cells, so every column has a field and HTML rows match
// their header.

#include "conversation/answers.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <optional>

class CRecordData {
public:
    class CField {
    public:
        virtual ~CField() = default;
        // The display text in the column's format.
        virtual QString GetText() const = 0;
        // The cell form: what Create takes back, also for sorting and grouping.
        virtual QString GetSortText() const = 0;
        // Conditions and exports: whole numbers zero-padded to the column length, all else in quotes.
        virtual QString GetExportText() const;
        // A date-time (invalid when the value is not a possible moment); false for kinds without one.
        virtual bool GetDate(QDateTime& date) const;
        // A span in days; false for kinds without one.
        virtual bool GetTime(double& days) const;
        virtual std::unique_ptr<CField> Clone() const = 0;
        // Same kind only: negative, zero or positive. A value sorts after no value.
        virtual int Compare(const CField& other) const = 0;
        // Sets the value from a cell text; false when the text does not fit the kind.
        virtual bool Create(const QString& text) = 0;
        // The same from the cell's bytes in the ANSI code page: the common cells are read without a text.
        virtual bool CreateFromCell(QByteArrayView cell) { return Create(DecodeAnsi(cell)); }
        // A whole number as conditions read its export text; false for other kinds.
        virtual bool GetWhole(int64_t& /*value*/) const { return false; }
        bool HasValue() const { return m_hasValue; }

        int m_nType = 0;  // the DB2 type code: the kind byte
        int m_nFormat = 1;  // format type in use
        int m_nLen = 0;
        int m_nPrec = 0;
        int m_nPlen = 0;

    protected:
        bool m_hasValue = false;
    };

    class CIntField;
    class CBigIntField;
    class CFloatField;
    class CDecimalField;
    class CDateField;
    class CTimeField;
    class CTimestampField;
    class CStringField;

    CRecordData() = default;
    CRecordData(const CRecordData& other);
    CRecordData& operator=(const CRecordData& other);
    virtual ~CRecordData() = default;

    // Builds one field per column of the table; names come from the map (column number -> name), else
    // "NEW_FIELD (n)". FALSE with a trace line for type 12 or a type outside 1 to 13.
    static bool Create(CRecordData& record, QByteArrayView row, const CTcpHPTPnl& table,
        const std::map<int, QString>& names, bool convert);
    // A field of the column's kind, or none for an unsupported or unknown type.
    static std::unique_ptr<CField> MakeField(const ColumnDescriptor& column);
    // A field of the column's kind holding its cell of the row (empty when the row ends early or the text
    // does not fit the kind); none for an unsupported or unknown type.
    static std::unique_ptr<CField> MakeCell(QByteArrayView row, int number, const ColumnDescriptor& column);

    // flag 0: exact name; 1: any case, a blank matching an underscore.
    CField* GetField(const QString& name, int flag = 0) const;
    // The column number GetField(name) reads, or -1.
    int NumberOf(const QString& name) const;
    CField* GetFieldByIndex(int column) const;
    // A copy of the field under the next column number.
    void AddField(const QString& name, const CField& field);
    bool IsLess(const CRecordData& other) const;
    QString GetHtmlRow() const;
    void Clear();
    int FieldCount() const { return static_cast<int>(m_fields.size()); }

private:
    // Reads a row into the fields the last row of the same columns left, keeping names and look-up: a chart
    // of a million rows builds one record after the other. False, untouched, when the columns differ.
    bool Refill(QByteArrayView row, const CTcpHPTPnl& table, const std::map<int, QString>& names);

    std::map<int, std::unique_ptr<CField>> m_fields;  // by column number
    std::map<int, QString> m_names;  // column number -> name
    std::map<QString, int> m_byName;  // name -> first column of that name
};

// Text of a date and time in a format type, by the foundation's formatters; fraction 0 (none),
// 3000000 + milliseconds or 6000000 + microseconds.
QString FormatDateTimeText(int format, const QDate& date, const QTime& time, int fraction);

// The field kinds. Integers keep a value that may be changed in place.
class CRecordData::CIntField : public CField {
public:
    QString GetText() const override;
    QString GetSortText() const override;
    QString GetExportText() const override;
    bool GetTime(double& days) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CIntField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    bool CreateFromCell(QByteArrayView cell) override;
    bool GetWhole(int64_t& value) const override
    {
        value = m_value;
        return true;
    }
    void SetValue(int32_t value)
    {
        m_value = value;
        m_hasValue = true;
    }
    int32_t m_value = 0;
};

class CRecordData::CBigIntField : public CField {
public:
    QString GetText() const override;
    QString GetSortText() const override;
    QString GetExportText() const override;
    bool GetTime(double& days) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CBigIntField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    bool CreateFromCell(QByteArrayView cell) override;
    bool GetWhole(int64_t& value) const override
    {
        value = m_value;
        return true;
    }
    int64_t m_value = 0;
};

class CRecordData::CFloatField : public CField {
public:
    QString GetText() const override;
    QString GetSortText() const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFloatField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    float m_value = 0;
};

class CRecordData::CDecimalField : public CField {
public:
    QString GetText() const override { return m_text; }
    QString GetSortText() const override { return m_text; }
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CDecimalField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    QString m_text;  // sign, digits, explicit "."
};

// Date, time and timestamp share one value: a date, a time of day and a fraction in microseconds.
class CRecordData::CTimestampField : public CField {
public:
    QString GetText() const override;
    QString GetSortText() const override { return m_digits; }
    QString GetExportText() const override;
    bool GetDate(QDateTime& date) const override;
    bool GetTime(double& days) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CTimestampField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    bool CreateFromCell(QByteArrayView cell) override;

    QDate m_date;
    QTime m_time;
    int m_fraction = 0;  // 0, 3000000 + milliseconds or 6000000 + microseconds
    QString m_digits;

protected:
    // Reads m_digits, already trimmed.
    bool ReadDigits();
    // What the digits of this kind are: a date, a time, or both.
    virtual bool HasDatePart() const { return true; }
    virtual bool HasTimePart() const { return true; }
};

class CRecordData::CDateField : public CTimestampField {
public:
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CDateField>(*this); }

protected:
    bool HasTimePart() const override { return false; }
};

class CRecordData::CTimeField : public CTimestampField {
public:
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CTimeField>(*this); }

protected:
    bool HasDatePart() const override { return false; }
};

// Text for the text formats 1, 15 and 16; for a date or time format the cell's digits as that format says.
class CRecordData::CStringField : public CField {
public:
    QString GetText() const override;
    QString GetSortText() const override { return m_text; }
    QString GetExportText() const override;
    bool GetDate(QDateTime& date) const override;
    bool GetTime(double& days) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CStringField>(*this); }
    int Compare(const CField& other) const override;
    bool Create(const QString& text) override;
    bool CreateFromCell(QByteArrayView cell) override;
    QString m_text;
};
