#include "conversation/search_request.h"

#include <utility>

namespace {

constexpr std::pair<const char*, const char*> kOperators[] = {
    {"EQ", "="},
    {"NE", "<>"},
    {"GT", ">"},
    {"GE", ">="},
    {"LT", "<"},
    {"LE", "<="},
    {"EN", "IS NULL"},
    {"NN", "NOT NULL"},
    {"EB", "IS EMPTY"},
    {"NB", "NOT EMPTY"},
    {"EX", "EXIST"},
    {"NX", "NOT EXIST"},
    {"SA", "SELECT ALL"},
    {"IN", "IN SELECTION"},
};

}  // namespace

QString OperatorText(const QString& code)
{
    for (const auto& [wire, shown] : kOperators)
        if (code == QLatin1String(wire))
            return QString::fromLatin1(shown);
    return code;
}

QString OperatorCode(const QString& text)
{
    for (const auto& [wire, shown] : kOperators)
        if (text == QLatin1String(shown))
            return QString::fromLatin1(wire);
    return text;
}

CSearchElement& CSearchElement::operator=(const CSearchElement& other)
{
    if (this != &other) {
        DestroyControls();
        CopyFrom(other);
    }
    return *this;
}

CSearchElement::~CSearchElement() { DestroyControls(); }

void CSearchElement::CopyFrom(const CSearchElement& other)
{
    m_column = other.m_column;
    m_controlIds = other.m_controlIds;
    m_controls = {};
    m_strOperator = other.m_strOperator;
    m_strLink = other.m_strLink;
    m_strValue = other.m_strValue;
    m_strConvertedValue = other.m_strConvertedValue;
    m_nFormat = other.m_nFormat;
    m_nType = other.m_nType;
    m_nColumnIndex = other.m_nColumnIndex;
    m_nSignificantLength = other.m_nSignificantLength;
}

void CSearchElement::DestroyControls()
{
    for (QObject*& control : m_controls) {
        delete control;
        control = nullptr;
    }
}
