#pragma once
// The result document behind every result window: one server answer (table description, line commands,
// legend, SQL and rows), the values needed to run it again, and its .dat file. Views never own answer data;
// they read the document as a ResultSource. The static writers take the parts rather than a document, so
// the grid's export and the scripts call them with whatever they hold; they return their errors and leave
// boxes to the callers.

#include "tables/export_file.h"
#include "tables/result_source.h"

#include "conversation/requests.h"
#include "conversation/search_request.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

using RowSpan = std::span<const CTcpHPResultLine* const>;
using HeaderNames = std::map<QString, QString>;  // a column's HEADER -> the name to print instead
using LoadInfo = std::map<QString, QDateTime>;
using LnCmdRequest = requests::LineCommand;

// What the .dat reader fills and opening a file moves into a document.
struct DocumentParts {
    std::unique_ptr<CTcpHPTPnl> m_pTcpHPTPnl;
    std::unique_ptr<CTcpHPLnCmd> m_pTcpHPLnCmd;
    std::unique_ptr<CTcpHPSayLegend> m_pTcpHPSayLegend;
    std::unique_ptr<CTcpHPResultSql> m_pTcpHPResultSql;  // none when the file's SQL is empty
    SharedRows m_pLines;
    int m_bSqlModified = 0;
    int m_bNoDisplay = 0;  // the file's table description has a display id below 1
    int m_nDisplayVersion = 0;
};

// One cell of the table as a vector: its display text and whether its column is right-aligned.
struct TableCell {
    QString text;
    bool right = false;
};
using TableRows = std::vector<std::vector<TableCell>>;

// How the XLSX writer measures texts for its column widths, passed in so the writer needs no window.
struct TextMeasure {
    std::function<int(const QString&)> width;  // pixels of a text; none: 7 a character
    int widestCharacter = 0;  // pixels of the widest character: texts that can't widen a column are skipped
};

class CQorinDocTab : public ResultSource {
public:
    CQorinDocTab() = default;
    CQorinDocTab(const CQorinDocTab&) = delete;
    CQorinDocTab& operator=(const CQorinDocTab&) = delete;

    // Fills a new document once; it takes the parts over (the SQL may be none).
    void SetData(std::unique_ptr<CTcpHPLnCmd> lnCmd, std::unique_ptr<CTcpHPResultSql> sql,
        std::unique_ptr<CTcpHPSayLegend> legend, std::unique_ptr<CTcpHPTPnl> table, SharedRows rows, LoadInfo loadInfo,
        int displayVersion, int sqlModified);
    // Reads a .dat file; on failure logs 6005 and shows string 164 once, and the document stays empty.
    bool OnOpenDocument(const QString& path);
    // Writes the .dat file through the safe-file writer; on failure logs 6005 or 6006 and shows string 165
    // once, and the old file is left as it was.
    bool OnSaveDocument(const QString& path);
    // Replaces the rows: the special grids rewrite them before they are shown.
    void ReplaceRows(SharedRows rows) { m_pLines = std::move(rows); }

    const CTcpHPTPnl* GetTPnl() const override { return m_pTcpHPTPnl.get(); }
    const CTcpHPSayLegend* GetLegend() const override { return m_pTcpHPSayLegend.get(); }
    const CTcpHPLnCmd* GetLnCmd() const override { return m_pTcpHPLnCmd.get(); }
    const SharedRows& GetLines() const override { return m_pLines; }
    int GetDisplayVersion() const override { return m_nDisplayVersion; }
    const CTcpHPResultSql* GetResultSql() const override { return m_pTcpHPResultSql.get(); }
    int GetSqlModified() const override { return m_bSqlModified; }
    int HasNoDisplay() const override { return m_bNoDisplay; }

    // The display text of one cell; false (traced "Failed to get the record data") for a column whose
    // TYPE can't be read.
    static bool GetCellText(std::string_view row, const ColumnDescriptor& column, QString& text);
    // One width per column in ascending number: the longest of the HEADER and every display text.
    static bool GetColumnsWidth(const CTcpHPTPnl* table, RowSpan rows, std::vector<int>& widths);
    // A row of headers, then one row per result row, every column in ascending number.
    static bool GetAsVector(const CTcpHPTPnl* table, RowSpan rows, TableRows& out);

    // The .dat file (the document file format).
    static bool WriteDat(ExportFile& file, const CTcpHPTPnl* table, const CTcpHPLnCmd* lnCmd,
        const CTcpHPSayLegend* legend, const CTcpHPResultSql* sql, RowSpan rows, int displayVersion, QString& error);
    static bool ParseDocument(const QString& path, DocumentParts& parts, QString& error);
    // ParseDocument reporting a failure as opening a document does (6005 logged, string 164 shown once).
    static bool ReadDocument(const QString& path, DocumentParts& parts);

    // The TXT export's lines (headers, a dash line, the rows; columns padded to their widest text and joined
    // by " | "), each handed to `line` without its end; copying rows as text uses them too.
    static bool TextTableLines(const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
        const HeaderNames* names, bool distinct, const std::function<void(std::string_view)>& line, QString& error);
    // Table writers; `columns` are column numbers in output order.
    static bool WriteTxt(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
        const HeaderNames* names, bool distinct, QString& error);
    static bool WriteCsv(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
        const HeaderNames* names, bool distinct, char separator, QString& error);
    static bool WriteHtm(
        ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns, QString& error);
    // One table element; the caller writes the declaration and the root around it.
    static bool WriteXml(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const QString& title, QString& error);
    static bool WriteJson(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
        bool distinct, QString& error);
    // Creates the workbook through the safe-file writer; `notice` receives string 700 when the rows were cut
    // at the sheet's limit.
    static bool WriteXls(const QString& path, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
        const QString& title, const HeaderNames* names, bool distinct, const TextMeasure& measure, QString& error,
        QString* notice);

    std::unique_ptr<LnCmdRequest> m_pLnCmdRequest;
    std::unique_ptr<CSearchRequest> m_pSearchRequest;
    std::unique_ptr<CTcpHPTPnl> m_pTcpHPTPnl;
    std::unique_ptr<CTcpHPLnCmd> m_pTcpHPLnCmd;
    std::unique_ptr<CTcpHPSayLegend> m_pTcpHPSayLegend;
    std::unique_ptr<CTcpHPResultSql> m_pTcpHPResultSql;
    SharedRows m_pLines;
    int m_nDisplayVersion = 0;
    int m_bSqlModified = 0;
    // Set by opening a document file whose table belongs to no display, and handed on to what is made of it.
    int m_bNoDisplay = 0;
    LoadInfo m_mapLoadInfo;
    QString m_strTitle;
};

// A new document of clones of the source's parts holding these rows (shared, not copied): subtables, expanded
// groups and sub-nets. It keeps the source's flags.
std::shared_ptr<CQorinDocTab> DocumentOfRows(const CQorinDocTab& source, SharedRows rows, const QString& title);
