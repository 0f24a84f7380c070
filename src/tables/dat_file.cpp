// The .dat document file: four sections of lines in the ANSI code page, written with CR LF, read with either
// line end. Lines are read whole up to the bound of files read whole; a line feed or carriage return inside a
// text or row is written as a blank (positions kept), and a text that would read as a key or a section header
// gets one leading blank, which the reader trims; rows within the declared count and legend lines are never
// taken for headers. So every file written here reads back as it was written.
#include "tables/document.h"
#include "tables/export_columns.h"

#include "tables/number_text.h"

#include "foundation/catalogue.h"
#include "foundation/log.h"
#include "foundation/whole_file.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr std::string_view kDef = "[BROWSE_DEF]";
constexpr std::string_view kLnCmds = "[BROWSE_LNCMDS]";
constexpr std::string_view kColTab = "[BROWSE_COLTAB]";
constexpr std::string_view kDataTab = "[BROWSE_DATATAB]";
constexpr std::string_view kHeaders[] = {kDef, kLnCmds, kColTab, kDataTab};
constexpr std::string_view kKeys[] = {"DSPL_VER=", "SQL=", "SQL64="};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsHeader(std::string_view line)
{
    for (std::string_view header : kHeaders)
        if (StartsWith(line, header))
            return true;
    return false;
}

// The bytes of one line: CR and LF inside become blanks.
std::string LineBytes(std::string_view bytes)
{
    std::string line(bytes);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

// A text line that the reader trims: a blank in front when it would read as a header or, in the first
// section, as a key.
std::string GuardedText(const QString& text, bool keys)
{
    std::string line = LineBytes(EncodeAnsi(text).toStdString());
    bool guard = IsHeader(line);
    if (keys)
        for (std::string_view key : kKeys)
            guard = guard || StartsWith(line, key);
    return guard ? " " + line : line;
}

std::string Number(int value) { return std::to_string(value); }

// "%d" of a trimmed text: its leading number, -1 when there is none.
int ReadNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    int64_t value = 0;
    if (!ScanLeadingInt(std::string_view(bytes.constData(), size_t(bytes.size())), value))
        return -1;
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

QString Text(std::string_view bytes) { return DecodeAnsi(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

}  // namespace

bool CQorinDocTab::WriteDat(ExportFile& file, const CTcpHPTPnl* table, const CTcpHPLnCmd* lnCmd,
    const CTcpHPSayLegend* legend, const CTcpHPResultSql* sql, RowSpan rows, int displayVersion, QString& error)
{
    CLog::Process().Trace(QString(), "QorinDocTab", "CQorinDocTab::WriteDat", __LINE__);
    if (!table || !lnCmd || !legend) {
        error = QStringLiteral("pTcpHPTPnl or pTcpHPLnCmd or pTcpHPSayLegend or pLines is NULL");
        return false;
    }
    if (legend->Count() != int(table->m_mapColumns.size())) {
        error = QStringLiteral("a size of the legend differs from a size of TPnl");
        return false;
    }
    file.Line(kDef);
    file.Line("DSPL_VER=" + Number(displayVersion));
    const QString sqlText = sql ? sql->m_strSql : QString();
    if (sqlText.contains(QLatin1Char('\n')))
        file.Line("SQL64=" + EncodeAnsi(sqlText).toBase64().toStdString());
    else
        file.Line("SQL=" + LineBytes(EncodeAnsi(sqlText).toStdString()));
    file.Line(GuardedText(table->HEADER, true));
    file.Line(GuardedText(table->DSPL_NAME, true));
    file.Line(Number(table->DSPL_ID));
    file.Line(std::to_string(rows.size()));
    file.Line(Number(int(table->m_mapColumns.size())));
    file.Line(Number(table->FIX_COL));
    file.Line("0");
    file.Line(kLnCmds);
    for (const auto& [number, command] : lnCmd->m_mapCommands) {
        file.Line(GuardedText(command.name, false));
        file.Line(GuardedText(command.text, false));
        file.Line(command.flag ? "1" : "0");
    }
    file.Line(kColTab);
    for (const auto& [number, column] : table->m_mapColumns) {
        auto text = legend->m_mapLegend.find(number);
        if (text == legend->m_mapLegend.end()) {
            error = QStringLiteral("An exception while saving document");
            return false;
        }
        file.Line(Number(column.PLEN));
        file.Line(GuardedText(column.HEADER, false));
        file.Line(Number(column.START));
        file.Line(Number(column.LEN));
        file.Line(Number(column.PREC));
        file.Line(Number(column.TYPE));
        file.Line("0");
        file.Line(Number(column.FORMAT_RECEIVED));
        file.Line(LineBytes(EncodeAnsi(text->second).toStdString()));
    }
    file.Line(kDataTab);
    for (const CTcpHPResultLine* row : rows) {
        const std::string_view bytes = row->View();
        if (bytes.find_first_of("\r\n") == std::string_view::npos)
            file.Line(bytes);
        else
            file.Line(LineBytes(bytes));
    }
    return FinishWrite(file, error, "writing to DAT file succeeded", "CQorinDocTab::WriteDat");
}

namespace {

// The lines of the document file, collected by section.
struct DatReader {
    enum class Section { None, Def, LnCmds, ColTab, DataTab };
    Section section = Section::None;
    int counter = 0;
    QStringList def, lnCmds, colTab, legend;
    QString version, sql;
    ResultRows rows;
    int declaredRows = -1;

    ~DatReader() { DeleteRows(rows); }

    void Take(std::string_view line)
    {
        const bool inDeclaredRows =
            section == Section::DataTab && declaredRows >= 0 && int64_t(rows.size()) < int64_t(declaredRows);
        // Every ninth line of the columns is a legend text, which is kept untrimmed and so can't be guarded.
        const bool legendLine = section == Section::ColTab && (counter + 1) % 9 == 0;
        if (!inDeclaredRows && !legendLine && IsHeader(line)) {
            section = StartsWith(line, kDef) ? Section::Def
                : StartsWith(line, kLnCmds)  ? Section::LnCmds
                : StartsWith(line, kColTab)  ? Section::ColTab
                                             : Section::DataTab;
            counter = 0;
            if (section == Section::DataTab && def.size() >= 4)
                declaredRows = ReadNumber(def[3]);
            return;
        }
        ++counter;
        switch (section) {
        case Section::None:
            return;
        case Section::Def:
            if (StartsWith(line, "DSPL_VER="))
                version = Text(line.substr(9)).trimmed();
            else if (StartsWith(line, "SQL="))
                sql = Text(line.substr(4)).trimmed();
            else if (StartsWith(line, "SQL64=")) {
                const std::string_view rest = line.substr(6);
                sql = DecodeAnsi(QByteArray::fromBase64(QByteArray(rest.data(), qsizetype(rest.size())).trimmed()))
                          .trimmed();
            } else
                def << Text(line);
            return;
        case Section::LnCmds:
            lnCmds << Text(line);
            return;
        case Section::ColTab:
            (counter % 9 == 0 ? legend : colTab) << Text(line);
            return;
        case Section::DataTab:
            rows.push_back(CTcpHPResultLine::FromString(line).release());
            return;
        }
    }
};

bool ReadLines(QFile& file, DatReader& reader)
{
    constexpr qint64 kChunk = 1 << 20;
    std::string pending;
    QByteArray chunk;
    for (;;) {
        chunk = file.read(kChunk);
        if (chunk.isEmpty())
            break;
        std::string_view data(chunk.constData(), size_t(chunk.size()));
        size_t at = 0;
        for (size_t end; (end = data.find('\n', at)) != std::string_view::npos; at = end + 1) {
            std::string_view piece = data.substr(at, end - at);
            if (!pending.empty()) {
                pending.append(piece);
                piece = pending;
            }
            if (!piece.empty() && piece.back() == '\r')
                piece.remove_suffix(1);
            reader.Take(piece);
            pending.clear();
        }
        pending.append(data.substr(at));
        // A document may be long, a line of it not: a device without line ends would fill the memory.
        if (qint64(pending.size()) > CQoTools::kWholeFileLimit)
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    if (!pending.empty()) {
        std::string_view piece = pending;
        if (piece.back() == '\r')
            piece.remove_suffix(1);
        reader.Take(piece);
    }
    return true;
}

}  // namespace

bool CQorinDocTab::ParseDocument(const QString& path, DocumentParts& parts, QString& error)
{
    CLog::Process().Trace(QString(), "QorinDocTab", "CQorinDocTab::ParseDocument", __LINE__);
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Failed to open file: ") + path;
            return false;
        }
        DatReader reader;
        if (!ReadLines(file, reader)) {
            error = QStringLiteral("Failed to read file: ") + path;
            return false;
        }
        if (reader.def.size() != 7) {
            error = QStringLiteral("Wrong number of records in [BROWSE_DEF] section");
            return false;
        }
        parts.m_pTcpHPTPnl = std::make_unique<CTcpHPTPnl>();
        parts.m_pTcpHPLnCmd = std::make_unique<CTcpHPLnCmd>();
        parts.m_pTcpHPSayLegend = std::make_unique<CTcpHPSayLegend>();
        if (!reader.sql.isEmpty())
            parts.m_pTcpHPResultSql = std::make_unique<CTcpHPResultSql>();
        if (reader.colTab.size() / 8 != reader.legend.size()) {
            error = QStringLiteral("lstLegend.size () != lstColTab.size () / 8");
            return false;
        }
        if (!parts.m_pTcpHPTPnl->FromList(reader.def, reader.colTab)) {
            error = QStringLiteral("failed: m_pTcpHPTPnl->FromList (lstDef, lstColTab)");
            return false;
        }
        if (!parts.m_pTcpHPLnCmd->FromList(reader.lnCmds)) {
            error = QStringLiteral("failed: m_pTcpHPLnCmd->FromList (lstLnCmds)");
            return false;
        }
        for (qsizetype at = 0; at < reader.legend.size(); ++at)
            if (reader.legend[at].isEmpty())
                if (const ColumnDescriptor* column = parts.m_pTcpHPTPnl->Column(int(at) + 1))
                    reader.legend[at] = column->HEADER;
        parts.m_pTcpHPSayLegend->FromList(reader.legend);
        if (parts.m_pTcpHPResultSql)
            parts.m_pTcpHPResultSql->FromList(reader.sql);
        if (reader.declaredRows >= 0 && int64_t(reader.rows.size()) != int64_t(reader.declaredRows))
            CLog::Process().Warning(QStringLiteral("%1: the file declares %2 rows and holds %3")
                                        .arg(path)
                                        .arg(reader.declaredRows)
                                        .arg(reader.rows.size()));
        parts.m_pLines = SharedRows(std::move(reader.rows));
        parts.m_bSqlModified = parts.m_pTcpHPTPnl->DSPL_ID < 1 ? 1 : 0;
        parts.m_bNoDisplay = parts.m_bSqlModified;
        parts.m_nDisplayVersion = reader.version.isEmpty() ? 0 : ReadNumber(reader.version);
    } catch (const std::exception&) {
        error = QStringLiteral("An exception while opening document");
        return false;
    }
    LogMessage(1009, {path});
    return true;
}
