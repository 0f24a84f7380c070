#include "site_program_texts.h"

#include "site_source_texts.h"
#include "site_writer.h"

#include <algorithm>
#include <cstdlib>

namespace sitegen {

namespace {

using standin::Cobol;

// What the generated work is about: each subject has four items in working storage.
const char* const kSubjects[] = {"BRANCH", "PRODUCT", "REGION", "CHANNEL", "SEGMENT", "RATE", "FEE", "TAX"};

// A template with its "%" filled by a subject.
std::string Fill(const char* pattern, const std::string& subject)
{
    std::string text = pattern;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + subject.size()))
        text.replace(at, 1, subject);
    return text;
}

const char* const kCobolStorage[] = {
    "01  WS-COUNTERS.",
    "    05  WS-READ-COUNT        PIC S9(7)  COMP-3 VALUE ZERO.",
    "    05  WS-WRITE-COUNT       PIC S9(7)  COMP-3 VALUE ZERO.",
    "01  WS-SWITCHES.",
    "    05  WS-EOF               PIC X      VALUE 'N'.",
    "    05  WS-OVER-LIMIT        PIC X      VALUE 'N'.",
    "01  WS-RECORD.",
    "    05  WS-ACCOUNT           PIC 9(10).",
    "    05  WS-AMOUNT            PIC S9(13)V99 COMP-3.",
    "    05  WS-CURRENCY          PIC X(3).",
    "01  WS-LAST-ACCOUNT          PIC 9(10)  VALUE ZERO.",
    "01  WS-TOTAL                 PIC S9(15)V99 COMP-3 VALUE ZERO.",
    "01  WS-BALANCE               PIC S9(15)V99 COMP-3 VALUE ZERO.",
    "01  WS-LIMIT                 PIC S9(13)V99 COMP-3 VALUE 50000.",
    "01  WS-STATUS                PIC XX     VALUE SPACES.",
    "01  WS-TIMESTAMP             PIC X(21).",
};

const char* const kPliStorage[] = {
    "   DCL COUNT                 BIN FIXED(31) INIT(0);",
    "   DCL (AMOUNT, LIMIT)       DEC FIXED(15,2) INIT(0);",
    "   DCL TOTAL                 DEC FIXED(17,2) INIT(0);",
    "   DCL BALANCE               DEC FIXED(17,2) INIT(0);",
    "   DCL (ACCOUNT, LAST_ACCOUNT) PIC '(10)9' INIT(0);",
    "   DCL STATUS                BIN FIXED(31) INIT(0);",
    "   DCL OVER_LIMIT            BIT(1) INIT('0'B);",
    "   DCL EOF                   BIT(1) INIT('0'B);",
    "   DCL RECORD                CHAR(200);",
};

// The further items of working storage, four per subject, each complete on its line, so that a copy may
// follow any of them.
const char* const kCobolItems[][2] = {{"01  WS-%-CODE", "PIC X(4)     VALUE SPACES."},
    {"01  WS-%-COUNT", "PIC S9(7)    COMP-3 VALUE ZERO."}, {"01  WS-%-TOTAL", "PIC S9(13)V99 COMP-3 VALUE ZERO."},
    {"01  WS-%-DATE", "PIC X(10)    VALUE SPACES."}};
const char* const kPliItems[][2] = {{"   DCL %_CODE", "CHAR(4) INIT('');"},
    {"   DCL %_COUNT", "BIN FIXED(31) INIT(0);"}, {"   DCL %_TOTAL", "DEC FIXED(15,2) INIT(0);"},
    {"   DCL %_DATE", "CHAR(10) INIT('');"}};
constexpr size_t kSubjectItems = 4 * std::size(kSubjects);

// The declarations of a program: the fixed ones, then the subjects' items, then more of them.
struct Storage {
    bool pli;
    size_t done = 0;
    size_t Fixed() const { return pli ? std::size(kPliStorage) : std::size(kCobolStorage); }
    // Once every subject that the work names is declared.
    bool Complete() const { return done >= Fixed() + kSubjectItems; }
    std::string Next()
    {
        const size_t n = done++;
        if (n < Fixed())
            return pli ? kPliStorage[n] : kCobolStorage[n];
        const size_t item = n - Fixed();
        const std::string subject = kSubjects[item / 4 % std::size(kSubjects)] +
            (item < kSubjectItems ? std::string() : std::to_string(item / kSubjectItems + 1));
        const char* const* pattern = pli ? kPliItems[item % 4] : kCobolItems[item % 4];
        return standin::Pad(Fill(pattern[0], subject), 29) + pattern[1];
    }
};

// Work between the listed statements, one line each, so that a listed statement lands on its line.
const char* const kCobolWork[] = {
    "    ADD 1 TO WS-%-COUNT",
    "    ADD WS-AMOUNT TO WS-%-TOTAL",
    "    IF WS-%-COUNT > WS-LIMIT PERFORM 8000-ERROR END-IF",
    "    MOVE WS-ACCOUNT TO WS-LAST-ACCOUNT",
    "    MOVE WS-TIMESTAMP(1:10) TO WS-%-DATE",
    "    COMPUTE WS-TOTAL = WS-TOTAL + WS-%-TOTAL",
    "    IF WS-%-CODE = SPACES MOVE 'Y' TO WS-OVER-LIMIT END-IF",
    "    INITIALIZE WS-RECORD",
};

const char* const kPliWork[] = {
    "%_COUNT = %_COUNT + 1;",
    "%_TOTAL = %_TOTAL + AMOUNT;",
    "IF %_COUNT > LIMIT THEN CALL ERROR_EXIT(4);",
    "LAST_ACCOUNT = ACCOUNT;",
    "%_DATE = DATETIME();",
    "TOTAL = TOTAL + %_TOTAL;",
    "IF %_CODE = '' THEN OVER_LIMIT = '1'B;",
    "RECORD = '';",
};

// One line of work after the other: each template for one subject, then all of them for the next.
struct Work {
    const char* const* texts;
    size_t count;
    size_t done = 0;
    std::string Next()
    {
        const size_t n = done++;
        return Fill(texts[n % count], kSubjects[n / count % std::size(kSubjects)]);
    }
};

// What comes after the application in a file's name: its DD name.
std::string DdName(const std::string& file)
{
    const size_t start = file.find_first_of("-_") + 1;
    return file.substr(start, file.find_first_of("-_", start) - start);
}

// The files a program uses, each once, in the order of their first use.
std::vector<std::string> FilesOf(const ProgramSpec& program)
{
    std::vector<std::string> files;
    for (const ProgramUse& use : program.uses)
        if (use.kind == "FILE" && std::find(files.begin(), files.end(), use.name) == files.end())
            files.push_back(use.name);
    return files;
}

// Adds lines by `fill` until the next line is `line`.
template <class Out, class Add> void Reach(const Out& out, int line, Add fill)
{
    while (int(out.Size()) + 1 < line)
        fill();
}

// PL/I lines: the statement from column 2; none reaches beyond column 72.
struct PliLines {
    void Line(const std::string& text) { lines.push_back(" " + text); }
    size_t Size() const { return lines.size(); }
    std::vector<std::string> lines;
};

std::string CobolFileStatement(const ProgramUse& use)
{
    const std::string& file = use.name;
    if (use.action == "READ")
        return "    READ " + file + " AT END MOVE 'Y' TO WS-EOF";
    if (use.action == "WRITE")
        return "    WRITE " + file + "-REC";
    if (use.action == "REWRITE")
        return "    REWRITE " + file + "-REC";
    if (use.action == "OPEN")
        return "    OPEN " + use.extra + " " + file;
    return "    CLOSE " + file;
}

std::vector<std::string> CobolSql(const ProgramUse& use)
{
    const std::string table = use.extra + "." + use.name;
    if (use.action == "SELECT")
        return {"    EXEC SQL SELECT BALANCE INTO :WS-BALANCE FROM " + table,
            "             WHERE ACCOUNT_NO = :WS-ACCOUNT", "    END-EXEC"};
    if (use.action == "UPDATE")
        return {"    EXEC SQL UPDATE " + table + " SET BALANCE = :WS-BALANCE",
            "             WHERE ACCOUNT_NO = :WS-ACCOUNT", "    END-EXEC"};
    if (use.action == "INSERT")
        return {"    EXEC SQL INSERT INTO " + table, "             VALUES (:WS-ACCOUNT, :WS-AMOUNT, CURRENT DATE)",
            "    END-EXEC"};
    if (use.action == "DELETE")
        return {"    EXEC SQL DELETE FROM " + table, "             WHERE ACCOUNT_NO = :WS-ACCOUNT", "    END-EXEC"};
    return {"    EXEC SQL FETCH C-" + use.name + " INTO :WS-ACCOUNT, :WS-BALANCE",
        "             -- CURSOR OVER " + table, "    END-EXEC"};
}

std::vector<std::string> CobolCics(const ProgramUse& use, const std::string& application)
{
    const std::string file = "FILE('" + application + "FILE')";
    if (use.action == "READ" || use.action == "WRITE")
        return {"    EXEC CICS " + use.action + " " + file + " INTO(" + use.extra + ")",
            "              RIDFLD(WS-ACCOUNT) RESP(WS-RESP) END-EXEC"};
    if (use.action == "LINK" || use.action == "XCTL")
        return {"    EXEC CICS " + use.action + " PROGRAM('" + application + "MENU')",
            "              COMMAREA(" + use.extra + ") END-EXEC"};
    if (use.action == "SEND MAP" || use.action == "RECEIVE MAP")
        return {"    EXEC CICS " + use.action + "('" + application + "M01') MAPSET('" + application + "S01')",
            "              " + std::string(use.action == "SEND MAP" ? "FROM(" : "INTO(") + use.extra + ") END-EXEC"};
    return {
        "    EXEC CICS RETURN TRANSID('" + application + "T')", "              COMMAREA(" + use.extra + ") END-EXEC"};
}

std::vector<std::string> CobolProgram(const ProgramSpec& p)
{
    Cobol out(p.name);
    Work work {kCobolWork, std::size(kCobolWork)};
    const std::vector<std::string> files = FilesOf(p);
    out.Line("IDENTIFICATION DIVISION.");
    out.Line("PROGRAM-ID.    " + p.name + ".");
    out.Line("AUTHOR.        " + p.author + ".");
    out.Line(" " + p.application + " BATCH PROCESSING - " + p.name, '*');
    out.Line("ENVIRONMENT DIVISION.");
    out.Line("CONFIGURATION SECTION.");
    out.Line("SOURCE-COMPUTER. IBM-ZOS.");
    out.Line("INPUT-OUTPUT SECTION.");
    out.Line("FILE-CONTROL.");
    for (const std::string& file : files)
        out.Line("    SELECT " + file + " ASSIGN TO " + DdName(file) + ".");
    out.Line("DATA DIVISION.");
    out.Line("FILE SECTION.");
    for (const std::string& file : files) {
        out.Line("FD  " + file + " RECORDING MODE IS F.");
        out.Line("01  " + file + "-REC PIC X(200).");
    }
    out.Line("WORKING-STORAGE SECTION.");
    Storage stored {false};
    const auto storage = [&] { out.Line(stored.Next()); };
    auto use = p.uses.begin();
    for (; use != p.uses.end() && use->kind == "COPY"; ++use) {
        Reach(out, use->line, storage);
        out.Line("    COPY " + use->name + ".");
    }
    while (!stored.Complete())
        storage();
    out.Line(standin::Pad("01  WS-" + p.application + "-REC", 29) + "PIC X(200).");
    out.Line(standin::Pad("01  WS-RESP", 29) + "PIC S9(8)  COMP.");
    out.Line("PROCEDURE DIVISION.");
    out.Line("0000-MAIN.");
    out.Line("    PERFORM 2000-PROCESS UNTIL WS-EOF = 'Y'");
    out.Line("    PERFORM 9000-END");
    out.Line("    GOBACK.");
    out.Line("2000-PROCESS.");
    int paragraph = 2000;
    int target = 0;  // the line the work leads up to
    // Work, in paragraphs of about sixteen lines.
    const auto worked = [&] {
        if (work.done % 16 == 15 && target - int(out.Size()) > 3) {
            out.Line("    PERFORM " + std::to_string(paragraph + 10) + "-STEP.");
            paragraph += 10;
            out.Line(std::to_string(paragraph) + "-STEP.");
        }
        out.Line(work.Next());
    };
    for (; use != p.uses.end(); ++use) {
        target = use->line;
        Reach(out, use->line, worked);
        std::vector<std::string> statement;
        if (use->kind == "FILE")
            statement = {CobolFileStatement(*use)};
        else if (use->kind == "DB2")
            statement = CobolSql(*use);
        else
            statement = CobolCics(*use, p.application);
        for (const std::string& text : statement)
            out.Line(text);
    }
    target = 0;
    for (size_t n = 0; n < p.calls.size() || out.Size() < 90; ++n) {
        if (n < p.calls.size())
            out.Line("    CALL '" + p.calls[n] + "' USING WS-RECORD WS-STATUS");
        worked();
    }
    out.Line("    CONTINUE.");
    out.Line("8000-ERROR.");
    out.Line("    DISPLAY '" + p.name + " ERROR, STATUS ' WS-STATUS");
    out.Line("    MOVE 12 TO RETURN-CODE.");
    out.Line("9000-END.");
    for (const std::string& file : files)
        out.Line("    CLOSE " + file);
    out.Line("    DISPLAY '" + p.name + " ENDED, RECORDS READ ' WS-READ-COUNT.");
    return out.Take();
}

std::vector<std::string> PliStatement(const ProgramUse& use, const std::string& application)
{
    if (use.kind == "FILE") {
        if (use.action == "READ")
            return {"READ FILE(" + use.name + ") INTO(RECORD);"};
        if (use.action == "WRITE" || use.action == "REWRITE")
            return {use.action + " FILE(" + use.name + ") FROM(RECORD);"};
        if (use.action == "OPEN")
            return {"OPEN FILE(" + use.name + ") " + use.extra + ";"};
        return {"CLOSE FILE(" + use.name + ");"};
    }
    if (use.kind == "DB2") {
        const std::string table = use.extra + "." + use.name;
        if (use.action == "SELECT" || use.action == "FETCH")
            return {"EXEC SQL SELECT BALANCE INTO :BALANCE FROM " + table, "         WHERE ACCOUNT_NO = :ACCOUNT;",
                "IF SQLCODE ^= 0 THEN CALL ERROR_EXIT(SQLCODE);"};
        if (use.action == "UPDATE")
            return {"EXEC SQL UPDATE " + table + " SET BALANCE = :BALANCE", "         WHERE ACCOUNT_NO = :ACCOUNT;",
                "IF SQLCODE ^= 0 THEN CALL ERROR_EXIT(SQLCODE);"};
        if (use.action == "INSERT")
            return {"EXEC SQL INSERT INTO " + table, "         VALUES (:ACCOUNT, :AMOUNT, CURRENT DATE);",
                "IF SQLCODE ^= 0 THEN CALL ERROR_EXIT(SQLCODE);"};
        return {"EXEC SQL DELETE FROM " + table, "         WHERE ACCOUNT_NO = :ACCOUNT;",
            "IF SQLCODE ^= 0 THEN CALL ERROR_EXIT(SQLCODE);"};
    }
    const std::string target = use.action == "LINK" || use.action == "XCTL"
        ? " PROGRAM('" + application + "MENU') COMMAREA(" + use.extra + ");"
        : use.action == "RETURN" ? " TRANSID('" + application + "T');"
                                 : " FILE('" + application + "FILE') INTO(" + use.extra + ");";
    const std::string verb = use.action == "SEND MAP" || use.action == "RECEIVE MAP" ? "SEND TEXT" : use.action;
    return {"EXEC CICS " + verb + target, "IF RESP ^= 0 THEN CALL ERROR_EXIT(RESP);"};
}

std::vector<std::string> PliProgram(const ProgramSpec& p)
{
    PliLines out;
    Work work {kPliWork, std::size(kPliWork)};
    const auto worked = [&] { out.Line("   " + work.Next()); };
    out.Line("/* " + p.application + " BATCH PROCESSING - " + p.name + " (" + p.author + ") */");
    out.Line(p.name + ": PROC OPTIONS(MAIN) REORDER;");
    const std::vector<std::string> files = FilesOf(p);
    for (const std::string& file : files)
        out.Line("   DCL " + file + " FILE RECORD " + (DdName(file) == "INPUT" ? "INPUT" : "OUTPUT") + ";");
    Storage stored {true};
    const auto storage = [&] { out.Line(stored.Next()); };
    // The main procedure is the second line.
    auto use = p.uses.begin();
    while (use != p.uses.end() && use->kind == "PROC" && use->name == p.name)
        ++use;
    for (; use != p.uses.end() && use->kind == "COPY"; ++use) {
        Reach(out, use->line, storage);
        out.Line("   %INCLUDE " + use->name + ";");
    }
    while (!stored.Complete())
        storage();
    out.Line("   DCL WS_" + p.application + "_REC CHAR(200);");
    out.Line("   DCL RESP BIN FIXED(31) INIT(0);");
    out.Line("   ON ENDFILE(SYSIN) EOF = '1'B;");
    const auto endMain = [&] {
        for (const std::string& call : p.calls)
            out.Line("   CALL " + call + "(RECORD, STATUS);");
        while (out.Size() < 60)
            worked();
        out.Line("   PUT SKIP LIST('" + p.name + " ENDED', COUNT);");
        out.Line("   RETURN;");
    };
    const ProgramUse* procedure = nullptr;  // the internal procedure being written
    const auto endProcedure = [&] {
        out.Line(procedure->action == "Y" ? "   RETURN(TOTAL);" : "   RETURN;");
        out.Line("   END " + procedure->name + ";");
    };
    for (; use != p.uses.end(); ++use) {
        if (use->kind != "PROC") {
            Reach(out, use->line, worked);
            for (const std::string& text : PliStatement(*use, p.application))
                out.Line("   " + text);
            continue;
        }
        if (procedure)
            endProcedure();
        else
            endMain();
        Reach(out, use->line, worked);
        // An internal procedure: its arguments and, for a function, its result.
        std::string parameters;
        for (int n = 0; n < std::max(1, std::atoi(use->extra.c_str())); ++n)
            parameters += (n ? ", P" : "P") + std::to_string(n + 1);
        out.Line(
            use->name + ": PROC(" + parameters + ")" + (use->action == "Y" ? " RETURNS(DEC FIXED(17,2))" : "") + ";");
        out.Line("   DCL (" + parameters + ") DEC FIXED(15,2);");
        procedure = &*use;
    }
    if (procedure) {
        worked();
        endProcedure();
    } else {
        endMain();
    }
    out.Line("ERROR_EXIT: PROC(CODE);");
    out.Line("   DCL CODE BIN FIXED(31);");
    out.Line("   PUT SKIP LIST('" + p.name + " ERROR', CODE);");
    out.Line("   CALL PLIRETC(12);");
    out.Line("   END ERROR_EXIT;");
    out.Line("END " + p.name + ";");
    return std::move(out.lines);
}

}  // namespace

std::vector<std::string> ProgramText(const ProgramSpec& program)
{
    return program.pli ? PliProgram(program) : CobolProgram(program);
}

std::vector<std::string> CopyText(const std::string& member, const std::string& application)
{
    Cobol out(member);
    const auto lines = [&](std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            out.Line(text);
    };
    if (member == "SQLCA") {
        out.Line(" SQL COMMUNICATION AREA", '*');
        lines({"01  SQLCA.", "    05  SQLCAID              PIC X(8).", "    05  SQLCABC              PIC S9(9) COMP-4.",
            "    05  SQLCODE              PIC S9(9) COMP-4.", "    05  SQLERRM.",
            "        49  SQLERRML         PIC S9(4) COMP-4.", "        49  SQLERRMC         PIC X(70).",
            "    05  SQLERRP              PIC X(8).", "    05  SQLERRD              OCCURS 6 TIMES PIC S9(9) COMP-4.",
            "    05  SQLWARN.", "        10  SQLWARN0         PIC X.", "        10  SQLWARN1         PIC X.",
            "        10  SQLWARN2         PIC X.", "        10  SQLWARN3         PIC X.",
            "    05  SQLSTATE             PIC X(5)."});
        return out.Take();
    }
    if (member == "DFHAID") {
        out.Line(" ATTENTION IDENTIFIERS OF CICS", '*');
        lines({"01  DFHAID.", "    02  DFHNULL   PIC X  VALUE IS X'00'.", "    02  DFHENTER  PIC X  VALUE IS QUOTE.",
            "    02  DFHCLEAR  PIC X  VALUE IS '_'.", "    02  DFHPA1    PIC X  VALUE IS '%'.",
            "    02  DFHPA2    PIC X  VALUE IS '>'.", "    02  DFHPF1    PIC X  VALUE IS '1'.",
            "    02  DFHPF2    PIC X  VALUE IS '2'.", "    02  DFHPF3    PIC X  VALUE IS '3'.",
            "    02  DFHPF7    PIC X  VALUE IS '7'.", "    02  DFHPF8    PIC X  VALUE IS '8'.",
            "    02  DFHPF12   PIC X  VALUE IS '@'."});
        return out.Take();
    }
    out.Line(" " + member + " - COPY MEMBER OF " + application, '*');
    if (member == "ACCREC")
        lines({"01  ACC-RECORD.", "    05  ACC-NUMBER           PIC 9(10).", "    05  ACC-BRANCH           PIC 9(4).",
            "    05  ACC-TYPE             PIC X(2).", "        88  ACC-CURRENT      VALUE 'CU'.",
            "        88  ACC-SAVINGS      VALUE 'SA'.", "    05  ACC-CURRENCY         PIC X(3).",
            "    05  ACC-BALANCE          PIC S9(13)V99 COMP-3.", "    05  ACC-LIMIT            PIC S9(13)V99 COMP-3.",
            "    05  ACC-OPENED           PIC X(10).", "    05  ACC-STATUS           PIC X.",
            "        88  ACC-ACTIVE       VALUE 'A'.", "        88  ACC-CLOSED       VALUE 'C'."});
    else if (member == "CUSTREC")
        lines({"01  CUST-RECORD.", "    05  CUST-ID              PIC 9(10).", "    05  CUST-NAME            PIC X(40).",
            "    05  CUST-ADDRESS.", "        10  CUST-STREET      PIC X(30).",
            "        10  CUST-CITY        PIC X(25).", "        10  CUST-POSTCODE    PIC X(8).",
            "    05  CUST-COUNTRY         PIC X(2).", "    05  CUST-SEGMENT         PIC X(2).",
            "    05  CUST-SINCE           PIC X(10)."});
    else if (member == "DATEWS")
        lines({"01  WS-DATE-FIELDS.", "    05  WS-CURRENT-DATE.", "        10  WS-CURR-YEAR     PIC 9(4).",
            "        10  WS-CURR-MONTH    PIC 9(2).", "        10  WS-CURR-DAY      PIC 9(2).",
            "    05  WS-CURRENT-TIME      PIC 9(8).", "    05  WS-RUN-DATE          PIC X(10).",
            "    05  WS-DAYS-IN-MONTH     PIC 9(2) OCCURS 12 TIMES."});
    else if (member == "ERRWS")
        lines({"01  ERR-AREA.", "    05  ERR-PROGRAM          PIC X(8).", "    05  ERR-PARAGRAPH        PIC X(30).",
            "    05  ERR-CODE             PIC S9(4) COMP.", "    05  ERR-SQLCODE          PIC S9(9) COMP.",
            "    05  ERR-TEXT             PIC X(80)."});
    else
        lines({"01  LINK-AREA.", "    05  LINK-FUNCTION        PIC X(8).",
            "    05  LINK-RETURN-CODE     PIC S9(4) COMP.", "    05  LINK-ACCOUNT         PIC 9(10).",
            "    05  LINK-AMOUNT          PIC S9(13)V99 COMP-3.", "    05  LINK-DATA            PIC X(200)."});
    return out.Take();
}

}  // namespace sitegen
