#pragma once
// The answers of the server as the documents keep them. Each is a plain value type with a virtual
// destructor (documents hold them through pointers and delete them); rows are immutable bytes in one
// allocation each, because a million of them must stay small.

#include "foundation/ansi_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

// One column of a table description.
struct ColumnDescriptor {
    QString HEADER;
    int START = 0;  // from 1, in bytes of the row
    int LEN = 0;
    int PREC = 0;
    int TYPE = 0;  // DB2 type code 1 to 13
    int PLEN = 0;
    int FORMAT = 0;  // in use
    int FORMAT_RECEIVED = 0;  // as the server sent it
};

// The format a received one becomes under the date style "W" (locale forms); others stay.
int LocaleFormatOf(int format);
int FormatInUse(int received);

class CTcpHPTPnl {
public:
    virtual ~CTcpHPTPnl() = default;
    void AddColumn(const QString& header, int start, int len, int prec, int type, int plen, int format);
    // The longest row a record carries; a description past it fits no row.
    static constexpr int kLongestRow = 32000;
    // Whether some row can have the column: it lies inside the longest row, and its precision and print
    // length are no larger than such a row.
    static bool PossibleColumn(int64_t start, int64_t len, int64_t prec, int64_t plen);
    // The order of the .dat file; TRUE only when exactly COL_CNT column groups were read.
    bool FromList(const QStringList& lstDef, const QStringList& lstColTab);
    CTcpHPTPnl* Clone() const { return new CTcpHPTPnl(*this); }
    QString GetHtmlHeaderRow() const;
    const ColumnDescriptor* Column(int number) const;

    int DSPL_ID = 0;
    QString DSPL_NAME;
    QString HEADER;
    int FIX_COL = 0;
    int COL_CNT = 0;
    std::map<int, ColumnDescriptor> m_mapColumns;
};

// One search field of a display panel, as a search element copies it.
struct DpnlColumn {
    QString HEADER;
    int START = 0;
    int LEN = 0;
    int PREC = 0;
    int TYPE = 0;
    QString VAL;
    QString OPER;
    int FORMAT = 0;
    int FORMAT_RECEIVED = 0;
    int PLEN = 0;
};

class CTcpHPDpnl {
public:
    virtual ~CTcpHPDpnl() = default;
    QString HEADER;
    int COUNT = 0;
    std::map<int, DpnlColumn> m_mapColumns;  // numbered 1, 2, ... on arrival
};

class CTcpHPLnCmd {
public:
    struct LnCmd {
        QString name;  // 16 characters on the wire, trimmed
        QString text;  // 31 characters, trimmed; "*" keeps it out of menus
        int flag = 0;  // 1: takes one row only
    };
    virtual ~CTcpHPLnCmd() = default;
    bool FromList(const QStringList& lstLnCmds);
    QString GetCommandText(int number) const;
    CTcpHPLnCmd* Clone() const { return new CTcpHPLnCmd(*this); }
    std::map<int, LnCmd> m_mapCommands;
};

class CTcpHPSayLegend {
public:
    virtual ~CTcpHPSayLegend() = default;
    bool FromList(const QStringList& lstLegend);
    // The text of a column; a missing number reads (and is stored as) empty.
    QString& Text(int number) { return m_mapLegend[number]; }
    int Count() const { return static_cast<int>(m_mapLegend.size()); }
    CTcpHPSayLegend* Clone() const { return new CTcpHPSayLegend(*this); }
    std::map<int, QString> m_mapLegend;
};

class CTcpHPResultSql {
public:
    virtual ~CTcpHPResultSql() = default;
    bool FromList(const QString& strSql)
    {
        m_strSql = strSql;
        return true;
    }
    CTcpHPResultSql* Clone() const { return new CTcpHPResultSql(*this); }
    QString m_strSql;
};

// One fixed-width result row: its bytes live in the same allocation as the object.
class CTcpHPResultLine {
public:
    static std::unique_ptr<CTcpHPResultLine> FromString(std::string_view text);
    static std::unique_ptr<CTcpHPResultLine> FromString(const QByteArray& text)
    {
        return FromString(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    }
    virtual ~CTcpHPResultLine() = default;
    std::string_view View() const { return {Bytes(), m_length}; }
    // The bytes without a copy; valid while the row lives.
    QByteArray Text() const { return QByteArray::fromRawData(Bytes(), static_cast<qsizetype>(m_length)); }
    int Length() const { return static_cast<int>(m_length); }
    CTcpHPResultLine* Clone() const { return FromString(View()).release(); }
    static void operator delete(void* block);

private:
    explicit CTcpHPResultLine(uint32_t length) : m_length(length) { }
    const char* Bytes() const { return reinterpret_cast<const char*>(this + 1); }
    uint32_t m_length;
};
using ResultRows = std::vector<CTcpHPResultLine*>;
void DeleteRows(ResultRows& rows);

class CTcpHPSayVersion {
public:
    virtual ~CTcpHPSayVersion() = default;
    bool IsFreeSqlEnabled() const { return Value("FREESQL") == "Y"; }
    QString Value(const QString& key) const;
    std::map<QString, QString> m_mapValues;
};

class CTcpHPDsplNames {
public:
    struct _DSPL {
        int id = 0;
        QString name;
        int shown = 0;  // the record's third field "Y"
        int version = 0;
        QString text;
        QString shortcut;
        int position = 0;
    };
    virtual ~CTcpHPDsplNames() = default;
    std::map<int, QString> GetDisplayNames() const;
    std::map<QString, int> GetDisplayVersions() const;
    std::map<QString, QString> GetDisplayTexts() const;
    std::map<int, _DSPL> m_mapDisplays;
};

class CTcpHPSayBrowseDsn {
public:
    virtual ~CTcpHPSayBrowseDsn() = default;
    CTcpHPSayBrowseDsn* Clone() const { return new CTcpHPSayBrowseDsn(*this); }
    QString m_strDsn;
    QString m_strMember;
    int m_nStartLine = 0;
};

class CTcpHPLoadInfo {
public:
    virtual ~CTcpHPLoadInfo() = default;
    // Pairs of words "name YYYYMMDDHHMMSS"; false for an odd count or an unreadable stamp. An impossible
    // moment is kept as an invalid date-time.
    bool FromText(const QString& text);
    std::map<QString, QDateTime> m_mapLoadTimes;
};

class CTcpMsg {
public:
    struct Message {
        QString code;
        QString text;
    };
    void Add(const QString& code, const QString& text) { m_messages.push_back({code, text}); }
    // A code of five characters or more that does not begin with "UMRI" (information) is an error.
    bool HasErrors() const;
    bool IsEmpty() const { return m_messages.empty(); }
    void Clear() { m_messages.clear(); }
    QString Joined() const;
    std::vector<Message> m_messages;
};

// A text as the user sees and types it, in the bytes of the active table page, else Windows-1252 ('?' for what
// it lacks): what a request carries of typed texts and what files hold. The translation table turns those bytes
// into the host's.
QByteArray EncodeShownText(const QString& text);
// The way back: such bytes as text, as they stand (nothing reordered).
QString DecodeShownText(QByteArrayView bytes);
// Received bytes as the program shows them: through the active table page (Hebrew into reading order), else
// Windows-1252's.
QString ShownReceivedText(QByteArrayView bytes);
// The way back of the display conversion of received texts: a shown text in the bytes it would have come in
// (the table page's, Hebrew back in the host's visual order), Windows-1252's without a table page.
QByteArray ReceivedBytes(const QString& text);
