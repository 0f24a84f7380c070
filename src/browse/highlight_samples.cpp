#include "browse/highlight_samples.h"

#include <QStringList>

namespace browse {

QString JclSample()
{
    static const char* const kLines[] = {
        "//DEMOJOB  JOB (ACCT),'SAMPLE RUN',CLASS=A,MSGCLASS=X,NOTIFY=&SYSUID",
        "//*------------------------------------------------------------",
        "//DELETE   EXEC PGM=IDCAMS,COND=(04,LT),REGION=512K",
        "//SYSPRINT DD  SYSOUT=*",
        "//SYSIN    DD  *",
        "  DELETE ('DEMO.WORK.TEMP.LIST')",
        "  IF LASTCC = 8 THEN +",
        "      SET MAXCC = 0",
        "/*",
        "//*------------------------------------------------------------",
        "//* COPY THE INPUT TO A TEMPORARY DATA SET",
        "//*------------------------------------------------------------",
        "//COPY     EXEC PGM=IEBGENER,",
        "//             COND=(4,LT)",
        "//SYSUT1   DD  DSN=DEMO.INPUT.DATA,",
        "//             DISP=SHR",
        "//SYSUT2   DD  DSN=&&TEMP,",
        "//             DISP=(NEW,PASS),",
        "//             UNIT=SYSDA,",
        "//             SPACE=(CYL,(5,5),RLSE),",
        "//             DCB=(LRECL=80,BLKSIZE=0,RECFM=FB)",
        "//SYSPRINT DD  SYSOUT=*",
        "//SYSIN    DD  DUMMY",
        "//*------------------------------------------------------------",
        "//* SORT THE TEMPORARY DATA SET",
        "//*------------------------------------------------------------",
        "//SORT     EXEC PGM=SORT,COND=(04,LT)",
        "//SYSOUT   DD  SYSOUT=*",
        "//SORTIN   DD  DSN=&&TEMP,DISP=(OLD,PASS)",
        "//SORTOUT  DD  DSN=&&SORTED,DISP=(NEW,PASS),",
        "//             UNIT=SYSDA,SPACE=(CYL,(5,5),RLSE),",
        "//             DCB=*.SORTIN",
        "//SYSIN    DD  *",
        "  SORT FIELDS=(1,8,CH,A,9,4,CH,D)",
    };
    QStringList lines;
    for (const char* line : kLines)
        lines << QString::fromLatin1(line);
    return lines.join(QLatin1Char('\n'));
}

QString CobolSample()
{
    struct Line {
        const char* area;  // columns 1-6
        char indicator;  // column 7
        int column;  // where the text begins
        const char* text;
    };
    static const Line kLines[] = {
        {"", ' ', 2, "CBL APOST,LIST"},
        {"", ' ', 8, "IDENTIFICATION DIVISION."},
        {"", ' ', 8, "PROGRAM-ID.  DEMOPGM."},
        {"", '*', 8, "----- DEMONSTRATION OF THE COBOL COLOURS -----"},
        {"", ' ', 8, "ENVIRONMENT DIVISION."},
        {"", ' ', 8, "CONFIGURATION SECTION."},
        {"", ' ', 8, "SPECIAL-NAMES.      C01 IS TO-TOP-OF-PAGE."},
        {"", ' ', 8, "INPUT-OUTPUT SECTION."},
        {"", ' ', 8, "FILE-CONTROL."},
        {"", ' ', 12, "SELECT INFILE ASSIGN TO INFILE."},
        {"", ' ', 8, "DATA DIVISION."},
        {"", ' ', 8, "FILE SECTION."},
        {"", ' ', 8, "FD  INFILE"},
        {"", ' ', 16, "RECORD CONTAINS 80 CHARACTERS."},
        {"", ' ', 8, "01  INREC                    PIC X(80)."},
        {"", ' ', 8, "WORKING-STORAGE SECTION."},
        {"", ' ', 8, "01  WS-HEADER."},
        {"", ' ', 12, "05  FILLER  PIC X(10) VALUE 'ITEM NAME'."},
        {"", ' ', 12, "05  FILLER  PIC X(05) VALUE SPACES."},
        {"", ' ', 8, "01  WS-EOF                   PIC X VALUE 'N'."},
        {"", '*', 9, "SQL DECLARATION OF THE ITEM TABLE"},
        {"", ' ', 12, "EXEC SQL DECLARE ITEMS TABLE"},
        {"", ' ', 20, "(ITEMNO   CHAR(06)      NOT NULL,"},
        {"", ' ', 21, "PRICE    DECIMAL(7,2)  NOT NULL)"},
        {"", ' ', 12, "END-EXEC."},
        {"", ' ', 8, "PROCEDURE DIVISION."},
        {"", ' ', 8, "MAIN-START."},
        {"NOTE", ' ', 16, "DISPLAY 'THE PROGRAM STARTS AND READS ITS INPUT RECORDS F"},
        {"NOTE", '-', 12, "'ROM THE INPUT FILE'."},
        {"", ' ', 12, "OPEN INPUT INFILE."},
        {"", ' ', 12, "READ INFILE AT END MOVE 'Y' TO WS-EOF."},
        {"", ' ', 12, "CLOSE INFILE."},
        {"", ' ', 12, "GOBACK."},
    };
    QStringList lines;
    int sequence = 0;
    for (const Line& line : kLines) {
        sequence += 100;
        QString text = line.column <= 7 ? QString(line.column - 1, QLatin1Char(' '))
                                        : QString::fromLatin1(line.area).leftJustified(6, QLatin1Char(' ')) +
                QLatin1Char(line.indicator) + QString(line.column - 8, QLatin1Char(' '));
        text += QLatin1String(line.text);
        const bool numbered = *line.area != 0;
        text = text.leftJustified(72, QLatin1Char(' '), true) +
            QStringLiteral("%1").arg(numbered ? 0 : sequence, 8, 10, QLatin1Char('0'));
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace browse
