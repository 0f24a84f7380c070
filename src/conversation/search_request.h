#pragma once
// A selection as it travels: condition rows per search field or an SQL text, with the dependency levels.
// Plain values; the filter page's own rows also own their controls (as QObjects, so that this layer stays
// free of widgets), and a copy never takes them.

#include "conversation/answers.h"

#include <QObject>

#include <array>
#include <list>
#include <map>

class CSearchElement {
public:
    enum Control { Value, Operator, Link, Label, FormatHint, RemoveMark, ColumnList, ControlCount };

    CSearchElement() = default;
    CSearchElement(const CSearchElement& other) { CopyFrom(other); }
    CSearchElement& operator=(const CSearchElement& other);
    virtual ~CSearchElement();

    DpnlColumn m_column;  // the search field's record, copied whole from the panel
    std::array<int, 5> m_controlIds {-1, -1, -1, -1, -1};
    std::array<QObject*, ControlCount> m_controls {};  // owned; only the filter page's rows have them
    QString m_strOperator;  // EQ NE GT GE LT LE EN NN EB NB EX NX SA IN
    QString m_strLink;  // "A", "O" or " " on a field's last row
    QString m_strValue;
    QString m_strConvertedValue;
    int m_nFormat = 0;
    int m_nType = 0;
    int m_nColumnIndex = -1;
    int m_nSignificantLength = 0;

private:
    void CopyFrom(const CSearchElement& other);
    void DestroyControls();
};

class CSearchRequest {
public:
    CSearchRequest() = default;
    CSearchRequest(const CSearchRequest&) = default;
    CSearchRequest& operator=(const CSearchRequest&) = default;
    virtual ~CSearchRequest() = default;

    bool IsSql() const { return !m_strSql.isEmpty(); }

    int m_nFreeSql = 0;
    int m_nLevels = 0;
    std::map<int, std::list<CSearchElement>> m_mapRows;  // search field number (from 1) -> its rows
    QString m_strSql;
    QString m_strChange;  // "SEL=[...],TAB=[...]" of a free SQL; never sent
    int m_nPredLevel = 0;
    int m_nSuccLevel = 0;
};

class CSearchSelection {
public:
    struct Row {
        QString oper;
        QString link;
        QString value;
    };
    virtual ~CSearchSelection() = default;
    QString m_strName;
    std::map<QString, std::list<Row>> m_mapFields;
    int m_nPredLevel = -1;
    int m_nSuccLevel = -1;
};

// Operator code and the text the user sees; an unknown one passes through unchanged.
QString OperatorText(const QString& code);
QString OperatorCode(const QString& text);
