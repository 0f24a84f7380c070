#pragma once
// The statements of the script language, one class per keyword or per keyword family. Each parses its
// argument once and runs against the four run managers; the server statements reach the server through the
// parser's host.

#include "batch/bif_cmd.h"
#include "batch/run_state.h"

#include "conversation/search_request.h"
#include "foundation/condition.h"
#include "foundation/secret_text.h"

#include <set>

// A statement whose own fields are copied by the implicit copy constructor.
template <class Self, BifKind K = BifKind::Other> class CBifCmdOf : public CBifCmd {
public:
    using CBifCmd::CBifCmd;
    BifKind Kind() const override { return K; }
    std::unique_ptr<CBifCmd> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

// Control flow.

class CBifCmdScan : public CBifCmdOf<CBifCmdScan, BifKind::Scan> {
public:
    using CBifCmdOf::CBifCmdOf;
    CBifCmdScan(const CBifCmdScan& other) : CBifCmdOf(other), m_strTitle(other.m_strTitle) { }
    bool Parse() override;
    void Reset() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strTitle;
    std::unique_ptr<CBifData> m_pSnapshot;
};

class CBifCmdIf : public CBifCmdOf<CBifCmdIf, BifKind::If> {
public:
    using CBifCmdOf::CBifCmdOf;
    CBifCmdIf(const CBifCmdIf& other)
        : CBifCmdOf(other), m_expression(other.m_expression), m_bCompiled(other.m_bCompiled)
    {
    }
    bool Parse() override;
    void Reset() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    CLogExpr m_expression;
    bool m_bCompiled = false;
    int m_nResult = 0;
};

class CBifCmdGoto : public CBifCmdOf<CBifCmdGoto, BifKind::Goto> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strLabel;
};

class CBifCmdExit : public CBifCmdOf<CBifCmdExit, BifKind::Exit> {
public:
    using CBifCmdOf::CBifCmdOf;
    CBifCmdExit(const CBifCmdExit& other) : CBifCmdOf(other) { }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    int m_nReached = 0;
};

class CBifCmdLoopCondition : public CBifCmdOf<CBifCmdLoopCondition> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strTitle;
    QString m_strColumn;
};

class CBifCmdSetTitle : public CBifCmdOf<CBifCmdSetTitle> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strTitle;
};

class CBifCmdLabel : public CBifCmdOf<CBifCmdLabel, BifKind::Label> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override { return true; }
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override { return true; }
};

// Run options and documents.

// stop_on_empty and use_runtime_variables: a Y/N flag of the option of the same name.
class CBifCmdFlagOption : public CBifCmdOf<CBifCmdFlagOption> {
public:
    CBifCmdFlagOption(CBifParser* parser, const QString& text, int line, int index, QString option)
        : CBifCmdOf(parser, text, line, index), m_strOption(std::move(option))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strOption;
    int m_nFlag = 0;
};

class CBifCmdCsvSeparator : public CBifCmdOf<CBifCmdCsvSeparator> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QChar m_cSeparator;
};

// max_data_rows and max_browse_rows: limits of the run's requests.
class CBifCmdLimit : public CBifCmdOf<CBifCmdLimit> {
public:
    CBifCmdLimit(CBifParser* parser, const QString& text, int line, int index, bool browse)
        : CBifCmdOf(parser, text, line, index), m_bBrowse(browse)
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    bool m_bBrowse;
    int m_nLimit = 0;
};

// close_on_empty, legend, logfile, and any unknown statement: a warning, and the statement is inert.
class CBifCmdRemoved : public CBifCmdOf<CBifCmdRemoved> {
public:
    CBifCmdRemoved(CBifParser* parser, const QString& text, int line, int index, QString keyword)
        : CBifCmdOf(parser, text, line, index), m_strKeyword(std::move(keyword))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override { return true; }
    QString m_strKeyword;  // empty: an unknown statement
};

class CBifCmdSeperator : public CBifCmdOf<CBifCmdSeperator> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override { return true; }
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
};

class CBifCmdOpenDocument : public CBifCmdOf<CBifCmdOpenDocument> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override { return true; }
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
};

class CBifCmdClose : public CBifCmdOf<CBifCmdClose> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strTarget;
};

// Logon.

class CBifCmdLogon : public CBifCmdOf<CBifCmdLogon> {
public:
    using CBifCmdOf::CBifCmdOf;
    // The three parts of a "file;user;password" value; false when the value is not of that form. The copies
    // made on the way are wiped.
    static bool SplitValue(const QString& value, QString& config, QString& user, QString& password);
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strConfig;
    QString m_strUser;
    // Masked from the parse on: a scan row or a goto run may log on again.
    SecretText m_password;
};

class CBifCmdPkiLogon : public CBifCmdOf<CBifCmdPkiLogon> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strConfig;
    int m_nKeyType = 0;
    QString m_strKeyName;
};

// Selections.

class CBifCmdSelectionFile : public CBifCmdOf<CBifCmdSelectionFile> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Try();
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    CSearchSelection m_selection;
    std::set<QString> m_setRuntimeVariables;
};

class CBifCmdSqlSelectionFile : public CBifCmdOf<CBifCmdSqlSelectionFile> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Try();
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strDisplay;
    QString m_strSql;
};

class CBifCmdSql : public CBifCmdOf<CBifCmdSql> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strSql;
};

// Line commands.

// load_pred and load_succ.
class CBifCmdLevels : public CBifCmdOf<CBifCmdLevels> {
public:
    CBifCmdLevels(CBifParser* parser, const QString& text, int line, int index, QString option)
        : CBifCmdOf(parser, text, line, index), m_strOption(std::move(option))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strOption;
    int m_nLevels = 0;
};

// lncmd_exec (on every row of a stored result) and lncmd_exec_scan (on the current scan row).
class CBifCmdLnCmd : public CBifCmd {
public:
    CBifCmdLnCmd(CBifParser* parser, const QString& text, int line, int index, bool scan)
        : CBifCmd(parser, text, line, index), m_bScan(scan)
    {
    }
    CBifCmdLnCmd(const CBifCmdLnCmd& other) = default;
    BifKind Kind() const override { return m_bScan ? BifKind::LnCmdExecScan : BifKind::LnCmdExec; }
    std::unique_ptr<CBifCmd> Clone() const override;
    bool Parse() override;
    void Reset() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    bool m_bScan;
    QString m_strTitle;
    QString m_strCommand;
    int m_nLoop = 0;
};

// Output files.

class CBifCmdCreateFile : public CBifCmdOf<CBifCmdCreateFile> {
public:
    CBifCmdCreateFile(CBifParser* parser, const QString& text, int line, int index, QString format)
        : CBifCmdOf(parser, text, line, index), m_strFormat(std::move(format))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strFormat;
    QString m_strTemplate;
    std::set<QString> m_setColumns;
    bool m_bExternalCss = false;  // the header this statement last built links the css option's style sheet
    bool m_bOpenedHere = false;  // this run named the file itself

    // The header of a new file of the statement's format: HTML and XML have one.
    QString GetHeader(const CBifOptionManager& options);

private:
    bool Write(CBifData& snapshot, CBifOptionManager& options, CBifFileManager& files);
    bool WriteHtm(CBifData& snapshot, CBifOptionManager& options, ExportFile& file);
    bool WriteImage(CBifData& snapshot, CBifOptionManager& options, CBifFileManager& files);
    // The format's success message, or its failure error; the writer's reason goes to the trace.
    void Report(bool ok, const QString& error);
    // A write that succeeded fails when its bytes do not reach the disk; `error` then says why.
    static void Settle(bool& ok, QString& error, CBifFileManager& files);
};

// Options of the next image output.

class CBifCmdAnnotation : public CBifCmdOf<CBifCmdAnnotation> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strAnnotation;
    std::set<QString> m_setColumns;
};

class CBifCmdImageSize : public CBifCmdOf<CBifCmdImageSize> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strSize;  // "auto", "n%", "n" or "w,h"
};

// line_chart, pie_chart, vbar_chart and hbar_chart: the chart definition of the next picture of a table.
class CBifCmdChartName : public CBifCmdOf<CBifCmdChartName> {
public:
    CBifCmdChartName(CBifParser* parser, const QString& text, int line, int index, QString keyword)
        : CBifCmdOf(parser, text, line, index), m_strKeyword(std::move(keyword))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strKeyword;
    QString m_strChart;
};

// Options of the next table output.

// heading, arrange and arrange_distinct: a list of texts.
class CBifCmdListOption : public CBifCmdOf<CBifCmdListOption> {
public:
    CBifCmdListOption(CBifParser* parser, const QString& text, int line, int index, QString keyword)
        : CBifCmdOf(parser, text, line, index), m_strKeyword(std::move(keyword))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strKeyword;
    QStringList m_lstItems;
};

// table_style, table_color and css: one text for the rest of the run.
class CBifCmdTextOption : public CBifCmdOf<CBifCmdTextOption> {
public:
    CBifCmdTextOption(CBifParser* parser, const QString& text, int line, int index, QString keyword)
        : CBifCmdOf(parser, text, line, index), m_strKeyword(std::move(keyword))
    {
    }
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strKeyword;
    QString m_strValue;
};

class CBifCmdSort : public CBifCmdOf<CBifCmdSort> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QStringList m_lstKeys;  // sign and column
};

class CBifCmdLink : public CBifCmdOf<CBifCmdLink> {
public:
    using CBifCmdOf::CBifCmdOf;
    bool Parse() override;
    bool Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*) override;
    QString m_strFile;
    QString m_strColumn;
    QString m_strTarget;
};
