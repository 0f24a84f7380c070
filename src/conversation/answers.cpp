#include "conversation/answers.h"

#include "conversation/settings.h"
#include "foundation/received_text.h"

#include <QRegularExpression>

#include <cstdlib>
#include <cstring>
#include <new>

ConversationSettings& ConversationConfig()
{
    static ConversationSettings settings;
    return settings;
}

int LocaleFormatOf(int format)
{
    switch (format) {
    case 4:
    case 30:
        return 101;
    case 5:
    case 14:
    case 31:
        return 102;
    case 6:
    case 17:
    case 18:
        return 105;
    case 10:
    case 12:
    case 32:
    case 34:
        return 104;
    case 11:
    case 13:
    case 33:
    case 35:
        return 103;
    default:
        return format;
    }
}

int FormatInUse(int received) { return ConversationConfig().localeDates ? LocaleFormatOf(received) : received; }

void CTcpHPTPnl::AddColumn(const QString& header, int start, int len, int prec, int type, int plen, int format)
{
    int number = static_cast<int>(m_mapColumns.size()) + 1;
    m_mapColumns[number] = {header, start, len, prec, type, plen, FormatInUse(format), format};
}

namespace {

int ListNumber(const QString& text)
{
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

QString HtmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

bool CTcpHPTPnl::PossibleColumn(int64_t start, int64_t len, int64_t prec, int64_t plen)
{
    // Each value is bounded before the sum, so that no server's numbers can overflow it.
    return start >= 1 && start <= kLongestRow + 1 && len >= 0 && len <= kLongestRow && start - 1 + len <= kLongestRow &&
        prec >= 0 && prec <= kLongestRow && plen >= 0 && plen <= kLongestRow;
}

bool CTcpHPTPnl::FromList(const QStringList& lstDef, const QStringList& lstColTab)
{
    *this = CTcpHPTPnl();
    if (lstDef.size() != 7)
        return false;
    HEADER = lstDef[0].trimmed();
    DSPL_NAME = lstDef[1].trimmed();
    DSPL_ID = ListNumber(lstDef[2]);
    int rows = ListNumber(lstDef[3]);
    COL_CNT = ListNumber(lstDef[4]);
    FIX_COL = ListNumber(lstDef[5]);
    int last = ListNumber(lstDef[6]);
    if (DSPL_ID < 0 || rows < 0 || COL_CNT < 1 || FIX_COL < 0 || last < 0)
        return false;
    for (qsizetype at = 0; at + 8 <= lstColTab.size(); at += 8) {
        int plen = ListNumber(lstColTab[at]);
        QString header = lstColTab[at + 1].trimmed();
        int start = ListNumber(lstColTab[at + 2]);
        int len = ListNumber(lstColTab[at + 3]);
        int prec = ListNumber(lstColTab[at + 4]);
        int type = ListNumber(lstColTab[at + 5]);
        int unused = ListNumber(lstColTab[at + 6]);
        int format = ListNumber(lstColTab[at + 7]);
        if (plen < 0 || header.isEmpty() || start <= 0 || len <= 0 || prec < 0 || type <= 0 || unused < 0 ||
            format <= 0 || !PossibleColumn(start, len, prec, plen))
            return false;
        AddColumn(header, start, len, prec, type, plen, format);
    }
    return static_cast<int>(m_mapColumns.size()) == COL_CNT && lstColTab.size() == COL_CNT * 8;
}

QString CTcpHPTPnl::GetHtmlHeaderRow() const
{
    QString html = "<TR>\r\n";
    for (const auto& [number, column] : m_mapColumns)
        html += "<TH>" + HtmlEscaped(column.HEADER) + "</TH>\r\n";
    return html + "</TR>\r\n";
}

const ColumnDescriptor* CTcpHPTPnl::Column(int number) const
{
    auto found = m_mapColumns.find(number);
    return found == m_mapColumns.end() ? nullptr : &found->second;
}

bool CTcpHPLnCmd::FromList(const QStringList& lstLnCmds)
{
    m_mapCommands.clear();
    if (lstLnCmds.size() % 3 != 0)
        return false;
    for (qsizetype at = 0; at < lstLnCmds.size(); at += 3) {
        int flag = ListNumber(lstLnCmds[at + 2]);
        if (flag < 0)
            return false;
        int number = static_cast<int>(m_mapCommands.size()) + 1;
        m_mapCommands[number] = {lstLnCmds[at].trimmed(), lstLnCmds[at + 1].trimmed(), flag > 0 ? 1 : 0};
    }
    return true;
}

QString CTcpHPLnCmd::GetCommandText(int number) const
{
    auto found = m_mapCommands.find(number);
    return found == m_mapCommands.end() ? QString() : found->second.text;
}

bool CTcpHPSayLegend::FromList(const QStringList& lstLegend)
{
    m_mapLegend.clear();
    int number = 0;
    for (const QString& text : lstLegend)
        m_mapLegend[++number] = text;
    return true;
}

std::unique_ptr<CTcpHPResultLine> CTcpHPResultLine::FromString(std::string_view text)
{
    void* block = ::operator new(sizeof(CTcpHPResultLine) + text.size());
    auto* row = new (block) CTcpHPResultLine(static_cast<uint32_t>(text.size()));
    if (!text.empty())
        std::memcpy(static_cast<char*>(block) + sizeof(CTcpHPResultLine), text.data(), text.size());
    return std::unique_ptr<CTcpHPResultLine>(row);
}

void CTcpHPResultLine::operator delete(void* block) { ::operator delete(block); }

void DeleteRows(ResultRows& rows)
{
    for (CTcpHPResultLine* row : rows)
        delete row;
    rows.clear();
}

QString CTcpHPSayVersion::Value(const QString& key) const
{
    auto found = m_mapValues.find(key);
    return found == m_mapValues.end() ? QString() : found->second;
}

std::map<int, QString> CTcpHPDsplNames::GetDisplayNames() const
{
    std::map<int, QString> names;
    for (const auto& [id, display] : m_mapDisplays)
        names[id] = display.name;
    return names;
}

std::map<QString, int> CTcpHPDsplNames::GetDisplayVersions() const
{
    std::map<QString, int> versions;
    for (const auto& [id, display] : m_mapDisplays)
        versions.emplace(display.name, display.version);
    return versions;
}

std::map<QString, QString> CTcpHPDsplNames::GetDisplayTexts() const
{
    std::map<QString, QString> texts;
    for (const auto& [id, display] : m_mapDisplays)
        texts.emplace(display.name, display.text);
    return texts;
}

bool CTcpHPLoadInfo::FromText(const QString& text)
{
    m_mapLoadTimes.clear();
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    if (words.size() % 2 != 0)
        return false;
    static const QRegularExpression stamp("^\\d{14}$");
    for (qsizetype at = 0; at < words.size(); at += 2) {
        const QString& digits = words[at + 1];
        if (!stamp.match(digits).hasMatch()) {
            m_mapLoadTimes.clear();
            return false;
        }
        QDate date(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
        QTime time(digits.mid(8, 2).toInt(), digits.mid(10, 2).toInt(), digits.mid(12, 2).toInt());
        m_mapLoadTimes[words[at]] = QDateTime(date, time);
    }
    return true;
}

bool CTcpMsg::HasErrors() const
{
    for (const Message& message : m_messages)
        if (message.code.size() >= 5 && !message.code.startsWith("UMRI"))
            return true;
    return false;
}

QString CTcpMsg::Joined() const
{
    QStringList lines;
    for (const Message& message : m_messages)
        lines << (message.code.isEmpty() ? message.text : message.code + " " + message.text);
    return lines.join("\n");
}

namespace {

// The bytes of the table page's conversion, else Windows-1252's; and the same way back.
QByteArray TablePageOrAnsi(const QString& text, bool (*encode)(const QString&, QByteArray&))
{
    QByteArray bytes;
    if (!encode(text, bytes))
        bytes = EncodeAnsi(text);
    return bytes;
}

QString TablePageOrAnsi(QByteArrayView bytes, bool (*decode)(QByteArrayView, QString&))
{
    QString text;
    if (!decode(bytes, text))
        DecodeAnsi(bytes, text);
    return text;
}

}  // namespace

QByteArray EncodeShownText(const QString& text) { return TablePageOrAnsi(text, CQoTools::TablePageBytes); }

QString DecodeShownText(QByteArrayView bytes) { return TablePageOrAnsi(bytes, CQoTools::TablePageText); }

QString ShownReceivedText(QByteArrayView bytes) { return TablePageOrAnsi(bytes, CQoTools::ConvertReceivedBytes); }

QByteArray ReceivedBytes(const QString& text) { return TablePageOrAnsi(text, CQoTools::ReceivedBytesOf); }
