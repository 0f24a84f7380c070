#include "site_source_texts.h"

#include "site_sources.h"

#include <cstring>
#include <string>

namespace standin {

namespace {

std::vector<std::string> Split(const char* list)
{
    std::vector<std::string> items;
    std::string item;
    for (const char* c = list;; ++c) {
        if (*c == ',' || *c == 0) {
            if (!item.empty())
                items.push_back(item);
            item.clear();
            if (*c == 0)
                return items;
        } else {
            item += *c;
        }
    }
}

void Paragraph(Cobol& out, int n, const std::vector<std::string>& calls)
{
    const std::string name = "P" + std::to_string(1000 + n) + "-STEP";
    out.Line(name + ".");
    out.Line("    MOVE WS-AMOUNT TO WS-TOTAL(" + std::to_string(n % 9 + 1) + ")");
    out.Line("    ADD 1 TO WS-COUNT");
    if (n % 3 == 0) {
        out.Line(" CHECK THE LIMIT OF THIS STEP", '*');
        out.Line("    IF WS-COUNT > " + std::to_string(100 + n % 900) + " AND WS-FLAG = 'Y'");
        out.Line("        DISPLAY 'LIMIT REACHED IN STEP " + std::to_string(n) + "'");
        out.Line("    END-IF");
    }
    if (n % 4 == 1) {
        out.Line("    EXEC SQL");
        out.Line("        SELECT BALANCE INTO :WS-BALANCE FROM ACCOUNTS");
        out.Line("        WHERE ACCOUNT_NO = :WS-ACCOUNT");
        out.Line("    END-EXEC");
    }
    if (!calls.empty() && n % 5 == 2)
        out.Line("    CALL '" + calls[size_t(n) % calls.size()] + "' USING WS-RECORD WS-STATUS");
    out.Line("    PERFORM P" + std::to_string(1000 + n + 1) + "-STEP.");
}

std::vector<std::string> CobolText(const SourceMember& member)
{
    const std::string name = member.member;
    const std::vector<std::string> calls = Split(member.calls);
    const bool big = name == "BIGLEDGR";
    Cobol out(name);
    out.Line("IDENTIFICATION DIVISION.");
    out.Line("PROGRAM-ID.  " + name + ".");
    out.Line(" " + std::string(member.description), '*');
    out.Line("ENVIRONMENT DIVISION.");
    out.Line("INPUT-OUTPUT SECTION.");
    out.Line("FILE-CONTROL.");
    out.Line("    SELECT INFILE ASSIGN TO INFILE.");
    out.Line("DATA DIVISION.");
    out.Line("FILE SECTION.");
    out.Line("FD  INFILE");
    out.Line("        RECORD CONTAINS 80 CHARACTERS.");
    out.Line("01  INREC                    PIC X(80).");
    out.Line("WORKING-STORAGE SECTION.");
    out.Line("01  WS-RECORD.");
    out.Line("    05  WS-ACCOUNT           PIC 9(10).");
    out.Line("    05  WS-AMOUNT            PIC S9(13)V99 COMP-3.");
    out.Line("01  WS-TOTAL                 PIC S9(15)V99 OCCURS 9.");
    out.Line("01  WS-BALANCE               PIC S9(15)V99 COMP-3.");
    out.Line("01  WS-COUNT                 PIC 9(7) VALUE ZERO.");
    out.Line("01  WS-FLAG                  PIC X VALUE 'N'.");
    out.Line("01  WS-STATUS                PIC XX VALUE SPACES.");
    out.Line("    COPY " + name.substr(0, 3) + "COPY.");
    out.Line("PROCEDURE DIVISION.");
    out.Line("MAIN-START.");
    out.Line("    OPEN INPUT INFILE.");
    out.Line("    READ INFILE AT END MOVE 'Y' TO WS-FLAG.");
    const size_t target = big ? size_t(kBigMemberLines) - 3 : 120 + name.size() * 17;
    for (int n = 0; out.Size() < target - 12; ++n)
        Paragraph(out, n, calls);
    while (out.Size() < target)
        out.Line("    CONTINUE.");
    out.Line("    CLOSE INFILE.");
    out.Line("    GOBACK.");
    out.Line(" END OF " + name, '*');
    return out.Take();
}

std::vector<std::string> PliText(const SourceMember& member)
{
    const std::string name = member.member;
    std::vector<std::string> lines = {
        " /* " + std::string(member.description) + " */",
        " " + name + ": PROC OPTIONS(MAIN);",
        "   DCL (AMOUNT, TOTAL) DEC FIXED(15,2) INIT(0);",
        "   DCL COUNT BIN FIXED(31) INIT(0);",
        "   DCL NAME CHAR(30) VAR;",
        "   DCL INFILE FILE RECORD INPUT;",
        "   %INCLUDE " + name.substr(0, 3) + "INCL;",
        "   ON ENDFILE(INFILE) GOTO DONE;",
        "   OPEN FILE(INFILE);",
    };
    const std::vector<std::string> calls = Split(member.calls);
    for (int n = 0; n < 40; ++n) {
        lines.push_back("   READ FILE(INFILE) INTO(NAME);  /* RECORD " + std::to_string(n) + " */");
        lines.push_back("   TOTAL = TOTAL + AMOUNT * " + std::to_string(n % 7 + 1) + ";");
        if (!calls.empty() && n % 6 == 3)
            lines.push_back("   CALL " + calls[size_t(n) % calls.size()] + "(NAME, TOTAL);");
        if (n % 8 == 0)
            lines.push_back("   IF TOTAL > 1E6 THEN PUT SKIP LIST('TOTAL ABOVE LIMIT', TOTAL);");
    }
    lines.push_back(" DONE:");
    lines.push_back("   CLOSE FILE(INFILE);");
    lines.push_back(" END " + name + ";");
    return lines;
}

std::vector<std::string> JclText(const SourceMember& member)
{
    const std::string name = member.member;
    std::vector<std::string> lines = {
        "//" + Pad(name, 8) + " JOB (ACCT),'NIGHTLY RUN',CLASS=A,MSGCLASS=X,NOTIFY=&SYSUID",
        "//*------------------------------------------------------------",
        "//* " + std::string(member.description),
        "//*------------------------------------------------------------",
        "//JOBLIB   DD  DISP=SHR,DSN=PROD.LOADLIB",
    };
    int step = 0;
    for (const std::string& program : Split(member.calls)) {
        const std::string label = "STEP" + std::to_string(++step * 10);
        lines.push_back("//" + Pad(label, 8) + " EXEC PGM=" + program + ",COND=(4,LT),");
        lines.push_back("//             REGION=512K,PARM='RUN DATE=&DATE'");
        lines.push_back("//INFILE   DD  DSN=PROD." + program.substr(0, 3) + ".DAILY.INPUT,");
        lines.push_back("//             DISP=SHR");
        lines.push_back("//WORK     DD  DSN=&&TEMP" + std::to_string(step) + ",DISP=(NEW,PASS),");
        lines.push_back("//             UNIT=SYSDA,SPACE=(CYL,(5,5),RLSE)");
        lines.push_back("//SYSOUT   DD  SYSOUT=*");
        lines.push_back("//SYSIN    DD  *");
        lines.push_back("  OPTION RUNMODE=BATCH,CHECK=YES");
        lines.push_back("/*");
    }
    lines.push_back("//CHECK    IF (RC > 4) THEN");
    lines.push_back("//ALERT    EXEC PGM=IEBGENER");
    lines.push_back("//SYSUT1   DD  *,DLM=$$");
    lines.push_back("//* THIS LINE IS DATA, NOT A COMMENT");
    lines.push_back("RUN OF " + name + " ENDED WITH A WARNING");
    lines.push_back("$$");
    lines.push_back("//SYSUT2   DD  SYSOUT=(A,INTRDR)");
    lines.push_back("//         ENDIF");
    return lines;
}

}  // namespace

std::vector<std::string> SourceText(const SourceMember& member)
{
    if (std::strcmp(member.language, "COBOL") == 0)
        return CobolText(member);
    if (std::strcmp(member.language, "PLI") == 0)
        return PliText(member);
    return JclText(member);
}

}  // namespace standin
