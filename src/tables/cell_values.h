#pragma once
// The table grid's typed cell values: a short-lived value of one of eight kinds made from one cell, which
// formats itself in the column's FORMAT, compares itself with a value of its kind and copies itself. The grid
// class derives from TypedCells, so these are its nested CField kinds. Bulk work (painting, sorting,
// exporting) reads cells through ColumnFormat instead; both share the same readings and formatters.

#include "tables/column_format.h"

#include <QString>

#include <memory>
#include <string>

struct TypedCells {
    class CField {
    public:
        virtual ~CField() = default;
        virtual int GetType() const = 0;
        virtual QString Format() const = 0;
        // Negative, zero or positive; a value of another kind is traced and compares equal.
        virtual int Compare(const CField& other) const = 0;
        virtual std::unique_ptr<CField> Clone() const = 0;
        int m_bHasValue = 0;

    protected:
        // True when the other value is of this kind; traces "Incompatible types compared" otherwise.
        bool SameKind(const CField& other, const char* operation) const;
    };

    class CFieldString;
    class CFieldInt;
    class CFieldBigInt;
    class CFieldDate;
    class CFieldTime;
    class CFieldTimestamp;
    class CFieldFloat;
    class CFieldDecimal;

    // The value of one cell of a column, or none for a column of no supported kind.
    static std::unique_ptr<CField> MakeField(const ColumnFormat& column, std::string_view row);
};

class TypedCells::CFieldString : public CField {
public:
    int GetType() const override { return 1; }
    QString Format() const override { return m_strText; }
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldString>(*this); }
    QString m_strText;
};

class TypedCells::CFieldInt : public CField {
public:
    int GetType() const override { return 2; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldInt>(*this); }
    int32_t m_nValue = 0;
    int32_t m_nWidth = -1;
};

class TypedCells::CFieldBigInt : public CField {
public:
    int GetType() const override { return 3; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldBigInt>(*this); }
    int64_t m_nValue = 0;
    int32_t m_nWidth = -1;
};

class TypedCells::CFieldDate : public CField {
public:
    int GetType() const override { return 4; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldDate>(*this); }
    int32_t m_nValue = 0;  // YYYYMMDD
    int m_nFormat = 0;
};

class TypedCells::CFieldTime : public CField {
public:
    int GetType() const override { return 5; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldTime>(*this); }
    int32_t m_nValue = 0;  // HHMMSS
    int m_nFormat = 0;
};

class TypedCells::CFieldTimestamp : public CField {
public:
    int GetType() const override { return 6; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldTimestamp>(*this); }
    std::string m_strText;  // YYYYMMDDhhmmss and 0, 3 or 6 fraction digits
    int m_nFormat = 0;
};

class TypedCells::CFieldFloat : public CField {
public:
    int GetType() const override { return 7; }
    QString Format() const override;
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldFloat>(*this); }
    float m_fValue = 0;
    int m_nWidth = 0;
    int m_nPrecision = 0;
    bool m_bZeroFill = false;
};

class TypedCells::CFieldDecimal : public CField {
public:
    int GetType() const override { return 8; }
    QString Format() const override;
    // By value, exactly; a value without value counts as 0.
    int Compare(const CField& other) const override;
    std::unique_ptr<CField> Clone() const override { return std::make_unique<CFieldDecimal>(*this); }
    std::string m_strNumber;
    int m_nWidth = -1;
};
