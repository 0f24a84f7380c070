#include "tables/cell_values.h"

#include "tables/cell_text.h"
#include "tables/number_text.h"
#include "tables/text_collation.h"

#include "foundation/log.h"

#include <typeinfo>

namespace {

QString Latin(const std::string& text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

template <class T> int Order(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

// Case-insensitive text order; a prefix is smaller.
int CompareNoCase(const std::string& a, const std::string& b)
{
    const unsigned char* lower = CellLowerTable();
    const size_t n = std::min(a.size(), b.size());
    for (size_t at = 0; at < n; ++at) {
        const unsigned char x = lower[static_cast<unsigned char>(a[at])], y = lower[static_cast<unsigned char>(b[at])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return Order(a.size(), b.size());
}

}  // namespace

bool TypedCells::CField::SameKind(const CField& other, const char* operation) const
{
    if (other.GetType() == GetType())
        return true;
    CLog::Process().Trace(QStringLiteral("Incompatible types compared"), "TabGridCtrlVirt", operation, __LINE__);
    return false;
}

std::unique_ptr<TypedCells::CField> TypedCells::MakeField(const ColumnFormat& column, std::string_view row)
{
    const std::string_view cell = column.Cut(row);
    int64_t whole = 0;
    switch (column.kind) {
    case CellKind::String: {
        auto field = std::make_unique<CFieldString>();
        field->m_strText = DecodeCellText(cell);
        field->m_bHasValue = 1;
        return field;
    }
    case CellKind::Int: {
        auto field = std::make_unique<CFieldInt>();
        field->m_bHasValue = CellInt(column, cell, whole);
        field->m_nValue = int32_t(whole);
        field->m_nWidth = column.width;
        return field;
    }
    case CellKind::BigInt: {
        auto field = std::make_unique<CFieldBigInt>();
        field->m_bHasValue = CellInt(column, cell, whole);
        field->m_nValue = whole;
        field->m_nWidth = column.width;
        return field;
    }
    case CellKind::Date: {
        auto field = std::make_unique<CFieldDate>();
        field->m_bHasValue = CellInt(column, cell, whole);
        field->m_nValue = int32_t(whole);
        field->m_nFormat = column.format;
        return field;
    }
    case CellKind::Time: {
        auto field = std::make_unique<CFieldTime>();
        field->m_bHasValue = CellInt(column, cell, whole);
        field->m_nValue = int32_t(whole);
        field->m_nFormat = column.format;
        return field;
    }
    case CellKind::Timestamp: {
        auto field = std::make_unique<CFieldTimestamp>();
        field->m_bHasValue = CellTimestamp(cell, field->m_strText, column.format);
        field->m_nFormat = column.format;
        return field;
    }
    case CellKind::Float: {
        auto field = std::make_unique<CFieldFloat>();
        field->m_bHasValue = CellFloat(cell, field->m_fValue);
        field->m_nWidth = column.width;
        field->m_nPrecision = column.prec;
        field->m_bZeroFill = column.zeroFill;
        return field;
    }
    case CellKind::Decimal: {
        auto field = std::make_unique<CFieldDecimal>();
        field->m_bHasValue = CellDecimal(cell, field->m_strNumber);
        field->m_nWidth = column.width;
        return field;
    }
    case CellKind::None:
        break;
    }
    return nullptr;
}

int TypedCells::CFieldString::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldString::Compare"))
        return 0;
    return TextCollation::Compare(m_strText, static_cast<const CFieldString&>(other).m_strText);
}

QString TypedCells::CFieldInt::Format() const
{
    return m_bHasValue ? Latin(FormatIntValue(m_nValue, m_nWidth)) : QString();
}

int TypedCells::CFieldInt::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldInt::Compare"))
        return 0;
    return Order(m_nValue, static_cast<const CFieldInt&>(other).m_nValue);
}

QString TypedCells::CFieldBigInt::Format() const
{
    return m_bHasValue ? Latin(FormatIntValue(m_nValue, m_nWidth)) : QString();
}

int TypedCells::CFieldBigInt::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldBigInt::Compare"))
        return 0;
    return Order(m_nValue, static_cast<const CFieldBigInt&>(other).m_nValue);
}

QString TypedCells::CFieldDate::Format() const
{
    return m_bHasValue ? Latin(FormatDateValueText(m_nValue, m_nFormat)) : QString();
}

int TypedCells::CFieldDate::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldDate::Compare"))
        return 0;
    return Order(m_nValue, static_cast<const CFieldDate&>(other).m_nValue);
}

QString TypedCells::CFieldTime::Format() const
{
    return m_bHasValue ? Latin(FormatTimeValue(m_nValue, m_nFormat)) : QString();
}

int TypedCells::CFieldTime::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldTime::Compare"))
        return 0;
    return Order(m_nValue, static_cast<const CFieldTime&>(other).m_nValue);
}

QString TypedCells::CFieldTimestamp::Format() const
{
    return m_bHasValue ? Latin(FormatTimestampText(m_strText, m_nFormat)) : QString();
}

int TypedCells::CFieldTimestamp::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldTimestamp::Compare"))
        return 0;
    return CompareNoCase(m_strText, static_cast<const CFieldTimestamp&>(other).m_strText);
}

QString TypedCells::CFieldFloat::Format() const
{
    return m_bHasValue ? Latin(FormatFloatValue(m_fValue, m_nWidth, m_nPrecision, m_bZeroFill)) : QString();
}

int TypedCells::CFieldFloat::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldFloat::Compare"))
        return 0;
    return Order(m_fValue, static_cast<const CFieldFloat&>(other).m_fValue);
}

QString TypedCells::CFieldDecimal::Format() const
{
    return m_bHasValue ? Latin(FormatDecimalNumber(m_strNumber, m_nWidth)) : QString();
}

int TypedCells::CFieldDecimal::Compare(const CField& other) const
{
    if (!SameKind(other, "CTabGridCtrlVirt::CFieldDecimal::Compare"))
        return 0;
    return CompareDecimalNumbers(m_strNumber, static_cast<const CFieldDecimal&>(other).m_strNumber);
}
