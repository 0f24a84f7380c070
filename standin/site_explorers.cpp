// The source explorers' part of the sample site: the bank's COBOL and PL/I programs with their calls, copies or
// includes, procedures, files, DB2 and CICS use, and every job's JCL with steps, DD statements and data sets,
// with the flow of data through them. The displays are those the explorers open, and their line commands fetch
// a program's categories; the data-flow display answers data requests by field numbers.
#include "site_program_texts.h"
#include "site_sources.h"
#include "site_writer.h"

#include <algorithm>

namespace sitegen {

namespace {

const char* const kApps[] = {"PAY", "LDG", "CRD", "LON", "DEP", "STM", "RSK", "AML", "FXR", "SEC", "DWH", "ARC"};
constexpr int kJobsPerApp = 250;  // as the batch site's jobs
constexpr int kCobolPerApp = 40;
constexpr int kPl1Apps = 4;  // RSK, AML, FXR and SEC run PL/I as well
constexpr int kPl1PerApp = 25;
const char* const kUtilities[] = {"DATEUTIL", "ERRLOG", "DBACCESS", "MQPUT", "CALCINT"};
const char* const kTables[] = {"ACCOUNT", "CUSTOMER", "BOOKING", "LIMITS", "RATES", "POSITION"};
const char* const kSqlVerbs[] = {"SELECT", "UPDATE", "INSERT", "DELETE", "FETCH"};
const char* const kCicsVerbs[] = {"READ", "WRITE", "LINK", "SEND MAP", "RECEIVE MAP", "RETURN", "XCTL"};
const char* const kFileVerbs[] = {"READ", "WRITE", "REWRITE", "OPEN", "CLOSE"};
const char* const kMethods[] = {"CALL", "LINK", "XCTL", "FETCH"};
const char* const kCopies[] = {"ACCREC", "CUSTREC", "DATEWS", "ERRWS", "SQLCA", "DFHAID", "LINKAREA"};

void Schema(Db& db)
{
    db.exec(R"(
CREATE TABLE src_programs(lang TEXT NOT NULL, client TEXT NOT NULL, env TEXT NOT NULL, pgm TEXT NOT NULL,
                          lib TEXT NOT NULL, uses_db2 TEXT, uses_cics TEXT, uses_dli TEXT, uses_call TEXT,
                          uses_dynsql TEXT, luser TEXT, ldate TEXT, ltime TEXT, system TEXT, module TEXT,
                          has_copy TEXT, has_call TEXT, has_proc TEXT, has_fileu TEXT, has_filed TEXT, has_db2 TEXT,
                          has_cics TEXT, has_dli TEXT, has_vard TEXT, has_cmnt TEXT);
CREATE TABLE src_calls(root TEXT NOT NULL, client TEXT, env TEXT, mainpgm TEXT, subpgm TEXT, subenv TEXT, info TEXT,
                       maindsn TEXT, found TEXT, level TEXT, maintype TEXT, subtype TEXT, mainmem TEXT, submem TEXT,
                       subdsn TEXT, method TEXT);
CREATE INDEX src_calls_root ON src_calls(root);
CREATE TABLE src_uses(kind TEXT NOT NULL, lang TEXT NOT NULL, client TEXT, env TEXT, pgm TEXT, lib TEXT,
                      name TEXT, action TEXT, extra1 TEXT, extra2 TEXT, extra3 TEXT, line INTEGER, srclib TEXT);
CREATE INDEX src_uses_pgm ON src_uses(pgm, kind);
CREATE TABLE jcl_dds(client TEXT, env TEXT, job TEXT, pgm TEXT, dd TEXT, dsn TEXT, disp TEXT, concat TEXT,
                     step TEXT, dcb TEXT, unit TEXT, lib TEXT, member TEXT, dsmember TEXT);
CREATE INDEX jcl_dds_job ON jcl_dds(job);
CREATE TABLE jcl_flow(client TEXT, env TEXT, sys TEXT, pred TEXT, succ TEXT, type TEXT, member TEXT, job TEXT,
                      pgm TEXT, step TEXT, dd TEXT, dsn TEXT, dsmember TEXT, disp TEXT, obj TEXT, db2acc TEXT,
                      imsproc TEXT, lib TEXT);
CREATE INDEX jcl_flow_member ON jcl_flow(member);
CREATE VIEW v_srccob AS SELECT client AS umrdatclient, env AS umrdatenv, pgm AS cb0mainpgm, lib AS cb0mainlib,
  uses_db2 AS cb0usesdb2, uses_cics AS cb0usescics, uses_dli AS cb0usesdli, uses_call AS cb0usescall,
  uses_dynsql AS cb0usesdynsql, luser AS cb0luser, ldate AS cb0ldate, ltime AS cb0ltime, system AS systemcobol,
  module AS cb0modulename, has_copy AS cb0hascopyrows, has_call AS cb0hascallrows, has_fileu AS cb0hasfilerows,
  has_fileu AS cb0hasfileurows, has_filed AS cb0hasfiledrows, has_db2 AS cb0hasdb2rows, has_cics AS cb0hascicsrows,
  has_dli AS cb0hasdlirows, has_vard AS cb0hasvardrows, has_cmnt AS cb0hascmntrows FROM src_programs WHERE lang = 'COBOL';
CREATE VIEW v_srcpl1 AS SELECT client AS umrdatclient, env AS umrdatenv, pgm AS pl0mainpgm, lib AS pl0mainlib,
  uses_db2 AS pl0usesdb2, uses_cics AS pl0usescics, uses_dli AS pl0usesdli, uses_call AS pl0usescall,
  uses_dynsql AS pl0usesdynsql, luser AS pl0luser, ldate AS pl0ldate, ltime AS pl0ltime, system AS systempl1,
  module AS pl0modulename, has_copy AS pl0hasinclrows, has_call AS pl0hascallrows, has_proc AS pl0hasprocrows,
  has_fileu AS pl0hasfileurows, has_filed AS pl0hasfiledrows, has_db2 AS pl0hasdb2rows, has_cics AS pl0hascicsrows,
  has_dli AS pl0hasdlirows, has_vard AS pl0hasvardrows, 'N' AS pl0usesfetch FROM src_programs WHERE lang = 'PLI';
CREATE VIEW v_srcxcall AS SELECT root AS msproot, client AS umrdatclient, env AS umrdatenv, mainpgm AS mspmainpgm,
  subpgm AS mspsubpgm, subenv AS mspsubdatenv, info AS mspsubdatinfo, maindsn AS mspmaindsn, found AS mspfound,
  level AS mspcalllevel, maintype AS mspmainsrctype, subtype AS mspsubsrctype, mainmem AS mspmainmem,
  submem AS mspsubsrcmem, subdsn AS mspsubsrcdsn, method AS mspcallmethod FROM src_calls;
CREATE VIEW v_jcl AS SELECT client AS umrdatclient, env AS umrdatenv, job AS ddfjn, pgm AS ddfpgmn, dd AS ddfddn,
  dsn AS ddfdsn, disp AS ddfdisp, concat AS "ddfcc#", step AS "ddfstep#", dcb AS ddfdcb, unit AS ddfunit,
  lib AS ddflib, member AS ddfmemb, dsmember AS ddfdsmember FROM jcl_dds;
CREATE VIEW v_jclflow AS SELECT client AS umrdatclient, env AS umrdatenv, sys AS flosysid, pred AS flopredkey,
  succ AS flosucckey, type AS flowlinktyp, member AS flomembername, job AS flojobname, pgm AS flopgmname,
  step AS flowstepno, dd AS floddname, dsn AS flodsname, dsmember AS flodsmember, disp AS flodisp, obj AS floobjname,
  db2acc AS flodb2acc, imsproc AS floimsproc, lib AS flolibkey FROM jcl_flow;
)");
    // One view per category display: the common use columns under each display's names.
    struct UseView {
        const char* view;
        const char* kind;
        const char* lang;
        const char* columns;  // the select list after client and environment
    };
    const UseView views[] = {
        {"v_cobcics", "CICS", "COBOL",
            "action AS cb7action, extra1 AS cb7parmname, extra2 AS cb7variable, extra3 AS cb7value, pgm AS cb7mainpgm, "
            "lib AS cb7mainlib, pgm AS cb7sourcemem, line AS cb7srcline, srclib AS cb7sourcelib, "
            "'ZOS1' AS systemcobol, pgm AS cb7modulename"},
        {"v_cobcopy", "COPY", "COBOL",
            "name AS cb1incmem, pgm AS cb1sourcemem, pgm AS cb1mainpgm, extra1 AS cb1nestlevel, 'Y' AS cb1found, "
            "srclib AS cb1copylib, lib AS cb1mainlib, extra2 AS cb1copyrepl, line AS cb1srcline, "
            "lib AS cb1sourcelib, 'ZOS1' AS systemcobol"},
        {"v_cobfile", "FILE", "COBOL",
            "name AS cb4filename30, action AS cb4action, pgm AS cb4mainpgm, extra1 AS cb4usage, lib AS cb4mainlib, "
            "pgm AS cb4sourcemem, line AS cb4srcline, lib AS cb4sourcelib, 'ZOS1' AS systemcobol"},
        {"v_cobdb2", "DB2", "COBOL",
            "name AS cb6object, action AS cb6action, pgm AS cb6mainpgm, extra1 AS cb6qual2, 'TABLE' AS cb6objecttype, "
            "'DB2P' AS cb6qual1, lib AS cb6mainlib, pgm AS cb6sourcemem, line AS cb6srcline, lib AS cb6sourcelib, "
            "'ZOS1' AS systemcobol"},
        {"v_plicics", "CICS", "PLI",
            "action AS pl7action, extra1 AS pl7parmname, extra2 AS pl7variable, extra3 AS pl7value, pgm AS pl7mainpgm, "
            "lib AS pl7mainlib, pgm AS pl7sourcemem, '' AS pl7macro, line AS pl7srcline, pgm AS pl7modulename, "
            "srclib AS pl7sourcelib, 'ZOS1' AS systempl1"},
        {"v_plidb2", "DB2", "PLI",
            "name AS pl6object, action AS pl6action, pgm AS pl6mainpgm, extra1 AS pl6qual2, 'TABLE' AS pl6objecttype, "
            "'DB2P' AS pl6qual1, lib AS pl6mainlib, pgm AS pl6sourcemem, '' AS pl6macro, line AS pl6srcline, "
            "lib AS pl6sourcelib, 'ZOS1' AS systempl1"},
        {"v_pliincl", "COPY", "PLI",
            "name AS pl1incmem, pgm AS pl1sourcemem, pgm AS pl1mainpgm, extra1 AS pl1incnestlvl, 'Y' AS pl1found, "
            "srclib AS pl1includelib, lib AS pl1mainlib, '' AS pl1macro, line AS pl1srcline, lib AS pl1sourcelib, "
            "'ZOS1' AS systempl1"},
        {"v_pliproc", "PROC", "PLI",
            "name AS pl3procname, extra1 AS pl3numargs, pgm AS pl3sourcemem, pgm AS pl3mainpgm, 'N' AS pl3usesdb2, "
            "'N' AS pl3usesdynsql, 'N' AS pl3usescics, 'N' AS pl3usesdli, 'N' AS pl3usesfetch, "
            "extra2 AS pl3callssub, extra3 AS pl3ismain, action AS pl3isfunction, 'Y' AS pl3isexternal, "
            "'N' AS pl3isrecursive, 'Y' AS pl3isreentrant, lib AS pl3mainlib, '' AS pl3macro, line AS pl3srcline, "
            "lib AS pl3sourcelib, 'ZOS1' AS systempl1"},
        {"v_plifile", "FILE", "PLI",
            "name AS pl4filename, action AS pl4action, pgm AS pl4mainpgm, extra1 AS pl4usage, lib AS pl4mainlib, "
            "pgm AS pl4sourcemem, '' AS pl4macro, line AS pl4srcline, lib AS pl4sourcelib, 'ZOS1' AS systempl1"},
    };
    for (const UseView& v : views)
        db.exec(std::string("CREATE VIEW ") + v.view + " AS SELECT client AS umrdatclient, env AS umrdatenv, " +
            v.columns + " FROM src_uses WHERE kind = '" + v.kind + "' AND lang = '" + v.lang + "'");
}

// A column of text, searchable or not.
Column T(const char* name, int length, const char* legend, int searchable = 0)
{
    return {name, 4, length, 0, 1, searchable, legend};
}

// A source line: an integer, shown without padding.
Column L(const char* name, const char* legend) { return {name, 2, 6, 0, 2, 0, legend}; }

void Catalogue(Db& db)
{
    const Column client = T("UMRDATCLIENT", 4, "Client", 1), env = T("UMRDATENV", 4, "Environment", 1);
    std::vector<Column> cobol {client, env, T("CB0MAINPGM", 8, "Main Program", 1), T("CB0MAINLIB", 20, "Main Lib", 1),
        T("CB0USESDB2", 1, "EXEC SQL (Y/N)"), T("CB0USESCICS", 1, "EXEC CICS (Y/N)"),
        T("CB0USESDLI", 1, "EXEC DLI (Y/N)"), T("CB0USESCALL", 1, "Uses CALL (Y/N)"),
        T("CB0USESDYNSQL", 1, "Dynamic SQL (Y/N)"), T("CB0LUSER", 8, "Last Update User", 1),
        {"CB0LDATE", 8, 8, 0, 5, 1, "Last Update Date"}, {"CB0LTIME", 9, 6, 0, 8, 0, "Last Update Time"},
        T("SYSTEMCOBOL", 4, "System"), T("CB0MODULENAME", 8, "Load Module", 1)};
    const char* const cobolFlags[][2] = {{"CB0HASCOPYROWS", "Copy Data (Y/N)"}, {"CB0HASCALLROWS", "Call Data (Y/N)"},
        {"CB0HASFILEROWS", "File Data (Y/N)"}, {"CB0HASFILEUROWS", "File Use Data(Y/N)"},
        {"CB0HASFILEDROWS", "File Def. Data(Y/N)"}, {"CB0HASDB2ROWS", "DB2 Data (Y/N)"},
        {"CB0HASCICSROWS", "CICS Data (Y/N)"}, {"CB0HASDLIROWS", "IMS/DLI Data (Y/N)"},
        {"CB0HASVARDROWS", "Variable Data (Y/N)"}, {"CB0HASCMNTROWS", "Comment Data (Y/N)"}};
    for (const auto& flag : cobolFlags)
        cobol.push_back(T(flag[0], 1, flag[1]));
    Display(db, 500, "GRAPHSRCCOB", "Sources - COBOL - Explorer", 2, "v_srccob", cobol);
    std::vector<Column> pl1 {client, env, T("PL0MAINPGM", 8, "Main Program", 1), T("PL0MAINLIB", 20, "Main Lib", 1),
        T("PL0USESDB2", 1, "Uses EXEC SQL (Y/N)"), T("PL0USESCICS", 1, "Uses EXEC CICS(Y/N)"),
        T("PL0USESDLI", 1, "Uses EXEC DLI (Y/N)"), T("PL0USESCALL", 1, "Uses CALL     (Y/N)"),
        T("PL0USESDYNSQL", 1, "Dynamic SQL   (Y/N)"), T("PL0LUSER", 8, "Last Update User", 1),
        {"PL0LDATE", 8, 8, 0, 5, 1, "Last Update Date"}, {"PL0LTIME", 9, 6, 0, 8, 0, "Last Update Time"},
        T("SYSTEMPL1", 4, "System"), T("PL0MODULENAME", 8, "Load Module", 1)};
    const char* const pl1Flags[][2] = {{"PL0HASINCLROWS", "HasIncludeRows(Y/N)"},
        {"PL0HASCALLROWS", "HasCallRows   (Y/N)"}, {"PL0HASPROCROWS", "HasProcRows   (Y/N)"},
        {"PL0HASFILEUROWS", "HasFileURows  (Y/N)"}, {"PL0HASFILEDROWS", "HasFileDRows  (Y/N)"},
        {"PL0HASDB2ROWS", "HasDB2Rows    (Y/N)"}, {"PL0HASCICSROWS", "HasCICSRows   (Y/N)"},
        {"PL0HASDLIROWS", "HasDLIRows    (Y/N)"}, {"PL0HASVARDROWS", "HasVarDRows   (Y/N)"},
        {"PL0USESFETCH", "UsesFetch     (Y/N)"}};
    for (const auto& flag : pl1Flags)
        pl1.push_back(T(flag[0], 1, flag[1]));
    Display(db, 501, "GRAPHSRCPL1", "Sources - PL/I - Explorer", 2, "v_srcpl1", pl1);
    Display(db, 502, "GRAPHJCL", "JCL - Explorer", 2, "v_jcl",
        {client, env, T("DDFJN", 8, "Jobname", 1), T("DDFPGMN", 8, "Program Name", 1), T("DDFDDN", 8, "DD-Name", 1),
            T("DDFDSN", 44, "Dataset Name", 1), T("DDFDISP", 16, "Disposition"), T("DDFCC#", 3, "Concat-Number"),
            T("DDFSTEP#", 3, "Stepnumber"), T("DDFDCB", 12, "DCB"), T("DDFUNIT", 6, "UNIT"),
            T("DDFLIB", 20, "JCL-Lib", 1), T("DDFMEMB", 8, "Member", 1), T("DDFDSMEMBER", 8, "Member/Generation")});
    Display(db, 413, "GRAPHDATAFLOW", "JCL - Data Flowchart", 2, "v_jclflow",
        {client, env, T("FLOSYSID", 4, "System"), T("FLOPREDKEY", 44, "Predecessor"), T("FLOSUCCKEY", 44, "Successor"),
            T("FLOWLINKTYP", 8, "Link type"), T("FLOMEMBERNAME", 8, "JCL member", 1), T("FLOJOBNAME", 8, "Job name", 1),
            T("FLOPGMNAME", 8, "Program"), T("FLOWSTEPNO", 3, "Step"), T("FLODDNAME", 8, "DD name"),
            T("FLODSNAME", 44, "Data set", 1), T("FLODSMEMBER", 8, "Member"), T("FLODISP", 16, "Disposition"),
            T("FLOOBJNAME", 20, "Table / database"), T("FLODB2ACC", 8, "DB2 access"), T("FLOIMSPROC", 4, "PROCOPT"),
            T("FLOLIBKEY", 20, "JCL library", 1)});
    Display(db, 414, "GRAPHEXPLCALL", "Sources - Explore Calls", 3, "v_srcxcall",
        {client, env, T("MSPMAINPGM", 8, "MainModule", 1), T("MSPSUBPGM", 8, "Program", 1),
            T("MSPSUBDATENV", 4, "Sub-Environment"), T("MSPSUBDATINFO", 8, "SubInfo"),
            T("MSPMAINDSN", 20, "MainSrcLib"), T("MSPFOUND", 1, "SubSrc Avail. Y/N"),
            T("MSPCALLLEVEL", 2, "Call Level"), T("MSPMAINSRCTYPE", 8, "MainLanguage"),
            T("MSPSUBSRCTYPE", 8, "SubLanguage"), T("MSPMAINMEM", 8, "MainSrcMem"), T("MSPSUBSRCMEM", 8, "SubSrcMem"),
            T("MSPSUBSRCDSN", 20, "SubSrcLib"), T("MSPCALLMETHOD", 8, "Type of Call")});
    Display(db, 510, "GRAPHSRCCOBCICS", "Sources - COBOL - CICS Access", 2, "v_cobcics",
        {client, env, T("CB7ACTION", 12, "Command"), T("CB7PARMNAME", 8, "Parameter"), T("CB7VARIABLE", 16, "Variable"),
            T("CB7VALUE", 16, "Value"), T("CB7MAINPGM", 8, "Main Program"), T("CB7MAINLIB", 20, "Main Lib"),
            T("CB7SOURCEMEM", 8, "Source Member"), L("CB7SRCLINE", "Line"), T("CB7SOURCELIB", 20, "Source Lib"),
            T("SYSTEMCOBOL", 4, "System"), T("CB7MODULENAME", 8, "Load Module")});
    Display(db, 511, "GRAPHSRCCOBCOPY", "Sources - COBOL - COPY", 0, "v_cobcopy",
        {client, env, T("CB1INCMEM", 8, "COPY Member"), T("CB1SOURCEMEM", 8, "Source Member"),
            T("CB1MAINPGM", 8, "Main Program"), T("CB1NESTLEVEL", 2, "Nesting Level"), T("CB1FOUND", 1, "Found (Y/N)"),
            T("CB1COPYLIB", 20, "COPY Lib"), T("CB1MAINLIB", 20, "Main Lib"), T("CB1COPYREPL", 1, "Replacing (Y/N)"),
            L("CB1SRCLINE", "Line"), T("CB1SOURCELIB", 20, "Source Lib"), T("SYSTEMCOBOL", 4, "System")});
    Display(db, 512, "GRAPHSRCCOBFILE", "Sources - COBOL - File Access", 0, "v_cobfile",
        {client, env, T("CB4FILENAME30", 30, "File Name (intern.)"), T("CB4ACTION", 8, "Access"),
            T("CB4MAINPGM", 8, "Main Program"), T("CB4USAGE", 8, "INPUT/OUTPUT/..."), T("CB4MAINLIB", 20, "Main Lib"),
            T("CB4SOURCEMEM", 8, "Source Member"), L("CB4SRCLINE", "Line"), T("CB4SOURCELIB", 20, "Source Lib"),
            T("SYSTEMCOBOL", 4, "System")});
    Display(db, 513, "GRAPHSRCCOBDB2", "Sources - COBOL - DB2 Access", 1, "v_cobdb2",
        {client, env, T("CB6OBJECT", 18, "Object"), T("CB6ACTION", 8, "Statement"), T("CB6MAINPGM", 8, "Main Program"),
            T("CB6QUAL2", 8, "Prefix"), T("CB6OBJECTTYPE", 8, "Object Type"), T("CB6QUAL1", 4, "SubSys"),
            T("CB6MAINLIB", 20, "Main Lib"), T("CB6SOURCEMEM", 8, "Source Member"), L("CB6SRCLINE", "Line"),
            T("CB6SOURCELIB", 20, "Source Lib"), T("SYSTEMCOBOL", 4, "System")});
    Display(db, 520, "GRAPHSRCPL1CICS", "Sources - PL/I - CICS Access", 1, "v_plicics",
        {client, env, T("PL7ACTION", 12, "Command"), T("PL7PARMNAME", 8, "Parameter"), T("PL7VARIABLE", 16, "Variable"),
            T("PL7VALUE", 16, "Value"), T("PL7MAINPGM", 8, "Main Program"), T("PL7MAINLIB", 20, "Main Lib"),
            T("PL7SOURCEMEM", 8, "Source Member"), T("PL7MACRO", 8, "Prepro-Macro"), L("PL7SRCLINE", "Line"),
            T("PL7MODULENAME", 8, "Load Module"), T("PL7SOURCELIB", 20, "Source Lib"), T("SYSTEMPL1", 4, "System")});
    Display(db, 521, "GRAPHSRCPL1DB2", "Sources - PL/I - DB2 Access", 1, "v_plidb2",
        {client, env, T("PL6OBJECT", 18, "Object"), T("PL6ACTION", 8, "Statement"), T("PL6MAINPGM", 8, "Main Program"),
            T("PL6QUAL2", 8, "Prefix"), T("PL6OBJECTTYPE", 8, "Object Type"), T("PL6QUAL1", 4, "SubSys"),
            T("PL6MAINLIB", 20, "Main Lib"), T("PL6SOURCEMEM", 8, "Source Member"), T("PL6MACRO", 8, "Prepro-Macro"),
            L("PL6SRCLINE", "Line"), T("PL6SOURCELIB", 20, "Source Lib"), T("SYSTEMPL1", 4, "System")});
    Display(db, 522, "GRAPHSRCPL1INCL", "Sources - PL/I - Include", 0, "v_pliincl",
        {client, env, T("PL1INCMEM", 8, "Include Member"), T("PL1SOURCEMEM", 8, "Source Member"),
            T("PL1MAINPGM", 8, "Main Program"), T("PL1INCNESTLVL", 2, "Nesting Level"), T("PL1FOUND", 1, "Found (Y/N)"),
            T("PL1INCLUDELIB", 20, "Include Lib"), T("PL1MAINLIB", 20, "Main Lib"), T("PL1MACRO", 8, "Prepro-Macro"),
            L("PL1SRCLINE", "Line"), T("PL1SOURCELIB", 20, "Source Lib"), T("SYSTEMPL1", 4, "System")});
    std::vector<Column> proc {client, env, T("PL3PROCNAME", 16, "Function/Procedure"),
        T("PL3NUMARGS", 2, "Number of Parms"), T("PL3SOURCEMEM", 8, "Source Member"),
        T("PL3MAINPGM", 8, "Main Program")};
    const char* const procFlags[][2] = {{"PL3USESDB2", "DB2 (Y/N)"}, {"PL3USESDYNSQL", "Dynamic SQL (Y/N)"},
        {"PL3USESCICS", "CICS (Y/N)"}, {"PL3USESDLI", "DLI (Y/N)"}, {"PL3USESFETCH", "Uses Fetch (Y/N)"},
        {"PL3CALLSSUB", "Calls Sub Prgs. (Y/N)"}, {"PL3ISMAIN", "Is Main (Y/N)"},
        {"PL3ISFUNCTION", "Is Function (Y/N)"}, {"PL3ISEXTERNAL", "Is External (Y/N)"},
        {"PL3ISRECURSIVE", "Is Recursive (Y/N)"}, {"PL3ISREENTRANT", "Is Reentrant (Y/N)"}};
    for (const auto& flag : procFlags)
        proc.push_back(T(flag[0], 1, flag[1]));
    for (const Column& column : {T("PL3MAINLIB", 20, "Main Lib"), T("PL3MACRO", 8, "Prepro-Macro"),
             L("PL3SRCLINE", "Line"), T("PL3SOURCELIB", 20, "Source Lib"), T("SYSTEMPL1", 4, "System")})
        proc.push_back(column);
    Display(db, 523, "GRAPHSRCPL1PROC", "Sources - PL/I - Procedures/Functions", 0, "v_pliproc", proc);
    Display(db, 524, "GRAPHSRCPL1FILE", "Sources - PL/I - File Access", 0, "v_plifile",
        {client, env, T("PL4FILENAME", 30, "File Name (intern.)"), T("PL4ACTION", 8, "Access"),
            T("PL4MAINPGM", 8, "Main Program"), T("PL4USAGE", 8, "Method"), T("PL4MAINLIB", 20, "Main Lib"),
            T("PL4SOURCEMEM", 8, "Source Member"), T("PL4MACRO", 8, "Prepro-Macro"), L("PL4SRCLINE", "Line"),
            T("PL4SOURCELIB", 20, "Source Lib"), T("SYSTEMPL1", 4, "System")});

    // The explorers' line commands: a category on the program's first row, keyed by program and library.
    LineCommands(db,
        {
            {500, 1, "CALL", "Explore - Calls", 1, 414, "msproot = ? AND umrdatenv = ?", "3,2", 0, 0},
            {500, 2, "COPY", "Explore - COPY members", 1, 511, "cb1mainpgm = ? AND cb1mainlib = ?", "3,4", 0, 0},
            {500, 3, "FILE", "Explore - File access", 1, 512, "cb4mainpgm = ? AND cb4mainlib = ?", "3,4", 0, 0},
            {500, 4, "DB2", "Explore - DB2 access", 1, 513, "cb6mainpgm = ? AND cb6mainlib = ?", "3,4", 0, 0},
            {500, 5, "CICS", "Explore - CICS access", 1, 510, "cb7mainpgm = ? AND cb7mainlib = ?", "3,4", 0, 0},
            {500, 6, "BROWSE", "Browse source", 1, 260, "dsn = ? AND member = ?", "4,3", 1, 0},
            {501, 1, "CALL", "Explore - Calls", 1, 414, "msproot = ? AND umrdatenv = ?", "3,2", 0, 0},
            {501, 2, "INCLUDE", "Explore - Includes", 1, 522, "pl1mainpgm = ? AND pl1mainlib = ?", "3,4", 0, 0},
            {501, 3, "PROC", "Explore - Procedures", 1, 523, "pl3mainpgm = ? AND pl3mainlib = ?", "3,4", 0, 0},
            {501, 4, "FILE", "Explore - File access", 1, 524, "pl4mainpgm = ? AND pl4mainlib = ?", "3,4", 0, 0},
            {501, 5, "DB2", "Explore - DB2 access", 1, 521, "pl6mainpgm = ? AND pl6mainlib = ?", "3,4", 0, 0},
            {501, 6, "CICS", "Explore - CICS access", 1, 520, "pl7mainpgm = ? AND pl7mainlib = ?", "3,4", 0, 0},
            {501, 7, "BROWSE", "Browse source", 1, 260, "dsn = ? AND member = ?", "4,3", 1, 0},
            {502, 1, "BROWSE", "Browse JCL", 1, 260, "dsn = ? AND member = ?", "12,13", 1, 0},
            {502, 2, "RUNS", "Run times", 0, 110, "jobname = ?", "3", 0, 0},
            {513, 1, "BROWSE", "Browse source", 1, 260, "dsn = ? AND member = ?", "9,10", 1, 0},
            {511, 1, "BROWSE", "Browse COPY member", 1, 260, "dsn = ? AND member = ?", "8,3", 1, 0},
        });
}

std::string Yes(bool flag) { return flag ? "Y" : "N"; }

struct ProgramData {
    std::string lang, env, name, lib;
};

void Programs(Db& db, Random& random, std::vector<ProgramData>& programs)
{
    Insert program(db, "INSERT INTO src_programs VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert call(db, "INSERT INTO src_calls VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert use(db, "INSERT INTO src_uses VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert source(db, "INSERT INTO sources VALUES(?,?,?,?)");
    for (int app = 0; app < 12; ++app) {
        const std::string code = kApps[app];
        for (const bool pli : {false, true}) {
            if (pli && (app < 6 || app >= 6 + kPl1Apps))
                continue;
            const std::string lang = pli ? "PLI" : "COBOL";
            const int count = pli ? kPl1PerApp : kCobolPerApp;
            const std::string lib = "PROD." + code + (pli ? ".PLI" : ".COBOL");
            // The members whose text the browse shows lead their library under their own names.
            std::vector<const standin::SourceMember*> named;
            for (const standin::SourceMember& member : standin::kSourceMembers)
                if (lib == member.library)
                    named.push_back(&member);
            for (int n = 0; n < count; ++n) {
                const standin::SourceMember* member = size_t(n) < named.size() ? named[size_t(n)] : nullptr;
                const std::string name = member ? member->member : code + (pli ? "L" : "C") + Digits(n * 10 + 10, 4);
                // Cards and loans keep a test copy of their first programs in the TEST environment.
                const std::string env = !pli && (app == 2 || app == 3) && n < 6 && random.below(2) ? "TEST" : "PROD";
                const bool db2 = random.below(2) == 0, cics = random.below(4) == 0;
                // Such a member calls what its text calls.
                std::vector<std::string> subs;
                if (member) {
                    std::string list = member->calls;
                    for (size_t at = 0; !list.empty() && at != std::string::npos;) {
                        const size_t comma = list.find(',', at);
                        subs.push_back(list.substr(at, comma == std::string::npos ? comma : comma - at));
                        at = comma == std::string::npos ? comma : comma + 1;
                    }
                } else if (random.below(10) < 7) {
                    for (int k = 0, total = 1 + random.below(4); k < total; ++k)
                        subs.push_back(random.below(3) == 0
                                ? std::string(kUtilities[random.below(5)])
                                : code + (pli ? "L" : "C") + Digits(random.below(count) * 10 + 10, 4));
                }
                const bool calls = !subs.empty();
                const bool files = random.below(10) < 6, copies = random.below(10) < 9, procs = pli;
                program.text(lang).text("C01").text(env).text(name).text(lib).text(Yes(db2)).text(Yes(cics));
                program.text("N").text(Yes(calls)).text(Yes(db2 && random.below(5) == 0));
                ProgramSpec spec {pli, name, code, "DEV" + Digits(random.below(40), 3), {}, {}};
                program.text(spec.author);
                program.text("20" + Digits(20 + random.below(7), 2) + Digits(1 + random.below(12), 2) +
                    Digits(1 + random.below(28), 2));
                program.text(Digits(random.below(24), 2) + Digits(random.below(60), 2) + "00").text("ZOS1").text(name);
                program.text(Yes(copies)).text(Yes(calls)).text(Yes(procs)).text(Yes(files)).text(Yes(files));
                program.text(Yes(db2)).text(Yes(cics)).text("N").text("N").text("N").run();
                programs.push_back({lang, env, name, lib});
                const std::string type = pli ? "PL/I" : "COBOL";
                if (calls) {
                    call.text(name).text("C01").text(env).text("").text(name).text(env).text("").text(lib).text("Y");
                    call.text("0").text("").text(type).text("").text(name).text(lib).text("").run();
                    for (const std::string& sub : subs) {
                        const bool utility =
                            std::find(std::begin(kUtilities), std::end(kUtilities), sub) != std::end(kUtilities);
                        const char* method = utility ? "CALL" : kMethods[random.below(4)];
                        spec.calls.push_back(sub);
                        call.text(name).text("C01").text(env).text(name).text(sub).text(utility ? "PROD" : env);
                        call.text("")
                            .text(lib)
                            .text(utility ? "N" : "Y")
                            .text("1")
                            .text(type)
                            .text(utility ? "ASM" : type);
                        call.text(name).text(sub).text(utility ? "" : lib).text(method).run();
                        if (utility && std::string(sub) != "ERRLOG") {
                            call.text(name).text("C01").text(env).text(sub).text("ERRLOG").text("PROD").text("");
                            call.text("").text("N").text("2").text("ASM").text("ASM").text(sub).text("ERRLOG").text("");
                            call.text("CALL").run();
                        }
                    }
                }
                auto addUse = [&](const char* kind, const std::string& what, const std::string& action,
                                  const std::string& e1, const std::string& e2, const std::string& e3, int line,
                                  const std::string& srclib) {
                    use.text(kind).text(lang).text("C01").text(env).text(name).text(lib).text(what).text(action);
                    use.text(e1).text(e2).text(e3).number(line).text(srclib).run();
                    const std::string kindName = kind;
                    const std::string& extra = kindName == "CICS" ? e2 : e1;
                    spec.uses.push_back({kindName, line, what, action, extra});
                };
                // Names as the program's language writes them.
                const std::string dash = pli ? "_" : "-";
                int line = 40 + random.below(60);
                if (copies)
                    for (int c = 0, k = 1 + random.below(4); c < k; ++c, line += 1 + random.below(30))
                        addUse("COPY", kCopies[random.below(7)], "", "1", "N", "", line, "PROD." + code + ".COPYLIB");
                if (files)
                    for (int f = 0, k = 1 + random.below(3); f < k; ++f, line += 5 + random.below(200)) {
                        const std::string file = code + dash +
                            (f == 0          ? "INPUT"
                                    : f == 1 ? "OUTPUT"
                                             : "REPORT") +
                            dash + "FILE";
                        addUse(
                            "FILE", file, kFileVerbs[random.below(5)], f == 0 ? "INPUT" : "OUTPUT", "", "", line, "");
                    }
                if (db2)
                    for (int d = 0, k = 1 + random.below(5); d < k; ++d, line += 3 + random.below(400))
                        addUse("DB2", std::string(kTables[random.below(6)]), kSqlVerbs[random.below(5)], code + "DB",
                            "", "", line, "");
                if (cics)
                    for (int c = 0, k = 1 + random.below(4); c < k; ++c, line += 2 + random.below(300))
                        addUse("CICS", "", kCicsVerbs[random.below(7)], "FILE", "WS" + dash + code + dash + "REC",
                            "'" + code + "FILE'", line, "");
                if (procs)
                    for (int p = 0, k = 1 + random.below(4); p < k; ++p, line += 20 + random.below(300))
                        // The main procedure opens the text.
                        addUse("PROC", p == 0 ? name : code + "_STEP" + std::to_string(p), p % 2 ? "Y" : "N",
                            std::to_string(random.below(4)), Yes(random.below(2)), Yes(p == 0), p == 0 ? 2 : line, "");
                // Every program the explorer lists can be browsed; the named members have their texts already.
                if (!member) {
                    std::stable_sort(spec.uses.begin(), spec.uses.end(),
                        [](const ProgramUse& a, const ProgramUse& b) { return a.line < b.line; });
                    int at = 0;
                    for (const std::string& text : ProgramText(spec))
                        source.text(lib).text(name).number(++at).text(text).run();
                }
            }
        }
        for (const char* copy : kCopies) {
            int at = 0;
            for (const std::string& text : CopyText(copy, code))
                source.text("PROD." + code + ".COPYLIB").text(copy).number(++at).text(text).run();
        }
    }
}

struct Dd {
    std::string name, dsn, disp, dsmember;
    int concat = 1;
};

struct Step {
    std::string program;
    std::vector<Dd> dds;
};

// Every job's JCL: two to four steps over the application's programs and utilities; the text replaces the
// one-step member of the batch site, so that a browse shows what the explorer lists.
void Jobs(Db& db, Random& random, const std::vector<ProgramData>& programs)
{
    Insert dd(db, "INSERT INTO jcl_dds VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert flow(db, "INSERT INTO jcl_flow VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert source(db, "INSERT INTO sources VALUES(?,?,?,?)");
    Insert clear(db, "DELETE FROM sources WHERE dsn = ?");
    for (int app = 0; app < 12; ++app) {
        const std::string code = kApps[app];
        const std::string lib = "PROD." + code + ".JCL", load = "PROD." + code + ".LOADLIB";
        clear.text(lib).run();
        std::vector<std::string> own;
        for (const ProgramData& p : programs)
            if (p.lib.compare(5, 3, code) == 0 && p.lang == "COBOL")
                own.push_back(p.name);
        for (int n = 0; n < kJobsPerApp; ++n) {
            const std::string job = code + "N" + Digits(n * 4 + 10, 4);
            const bool joblib = random.below(3) == 0;
            std::vector<Step> steps;
            std::string previous = "PROD." + code + ".DAILY.INPUT";
            for (int s = 0, count = 2 + random.below(3); s < count; ++s) {
                Step step;
                const int what = random.below(4);
                step.program = what == 0       ? "SORT"
                    : what == 1 || own.empty() ? "IEBGENER"
                                               : own[size_t(random.below(int(own.size())))];
                if (!joblib) {
                    step.dds.push_back({"STEPLIB", load, "SHR", ""});
                    if (random.below(4) == 0)
                        step.dds.push_back({"STEPLIB", "PROD.COMMON.LOADLIB", "SHR", "", 2});
                }
                const std::string output = s + 1 == count
                    ? "PROD." + code + "." + job + ".RESULT"
                    : (random.below(2) ? "&&TEMP" + std::to_string(s + 1)
                                       : "PROD." + code + "." + job + ".S" + Digits(s + 1, 2));
                if (step.program == "SORT") {
                    step.dds.push_back({"SORTIN", previous, "SHR", ""});
                    step.dds.push_back({"SORTOUT", output, output[0] == '&' ? "NEW,PASS" : "NEW,CATLG,DELETE", ""});
                    step.dds.push_back({"SYSIN", "PROD." + code + ".PARMLIB", "SHR", "SORT" + Digits(n % 50, 2)});
                } else if (step.program == "IEBGENER") {
                    step.dds.push_back({"SYSUT1", previous, "SHR", ""});
                    step.dds.push_back({"SYSUT2", output, output[0] == '&' ? "NEW,PASS" : "NEW,CATLG,DELETE", ""});
                } else {
                    step.dds.push_back({"INPUT", previous, previous[0] == '&' ? "OLD,DELETE" : "SHR", ""});
                    if (random.below(3) == 0)
                        step.dds.push_back({"MASTER", "PROD." + code + ".MASTER", "SHR", ""});
                    step.dds.push_back({"OUTPUT", output, output[0] == '&' ? "NEW,PASS" : "NEW,CATLG,DELETE", ""});
                }
                previous = output;
                steps.push_back(std::move(step));
            }
            // The member's text.
            std::vector<std::string> lines {"//" + job + " JOB (" + code + "),'" + code + "OPS',CLASS=A,MSGCLASS=X"};
            if (joblib)
                lines.push_back("//JOBLIB   DD DISP=SHR,DSN=" + load);
            auto pad = [](std::string text, size_t width) {
                text.resize(std::max(width, text.size()), ' ');
                return text;
            };
            for (size_t s = 0; s < steps.size(); ++s) {
                lines.push_back(pad("//STEP" + Digits(int(s + 1) * 10, 3), 11) + "EXEC PGM=" + steps[s].program);
                for (const Dd& d : steps[s].dds) {
                    const std::string dsn = d.dsn + (d.dsmember.empty() ? "" : "(" + d.dsmember + ")");
                    const std::string disp = d.disp.find(',') == std::string::npos ? d.disp : "(" + d.disp + ")";
                    lines.push_back(pad(d.concat > 1 ? "//" : "//" + d.name, 11) + "DD DISP=" + disp + ",DSN=" + dsn);
                }
                lines.push_back("//SYSOUT   DD SYSOUT=*");
            }
            int at = 0;
            for (const std::string& text : lines)
                source.text(lib).text(job).number(++at).text(text).run();
            // The explorer's rows and the flow records.
            auto ddRow = [&](const std::string& step, const std::string& program, const Dd& d) {
                dd.text("C01").text("PROD").text(job).text(program).text(d.name).text(d.dsn).text(d.disp);
                dd.text(std::to_string(d.concat)).text(step).text(d.dsn[0] == '&' ? "" : "RECFM=FB,LRECL=80");
                dd.text("SYSDA").text(lib).text(job).text(d.dsmember).run();
            };
            auto flowRow = [&](const std::string& pred, const std::string& succ, const char* type,
                               const std::string& step, const std::string& program, const Dd* d) {
                flow.text("C01").text("PROD").text("SYS1").text(pred).text(succ).text(type).text(job).text(job);
                flow.text(program).text(step).text(d ? d->name : "").text(d ? d->dsn : "").text(d ? d->dsmember : "");
                flow.text(d ? d->disp : "").text("").text("").text("").text(lib).run();
            };
            if (joblib)
                ddRow("0", "", {"JOBLIB", load, "SHR", ""});
            std::vector<std::string> made;
            for (size_t s = 0; s < steps.size(); ++s) {
                const std::string number = std::to_string(s + 1);
                const std::string key = job + ".STEP" + Digits(int(s + 1) * 10, 3);
                flowRow("", key, "STP--STP", number, steps[s].program, nullptr);
                for (const Dd& d : steps[s].dds) {
                    ddRow(number, steps[s].program, d);
                    if (d.name == "STEPLIB")
                        continue;
                    if (d.disp.rfind("NEW", 0) == 0) {
                        flowRow(key, d.dsn, "DSN--DSN", number, steps[s].program, &d);
                        made.push_back(d.dsn);
                    } else {
                        if (std::find(made.begin(), made.end(), d.dsn) == made.end()) {
                            flowRow("", d.dsn, "DSN--DSN", "0", "", &d);
                            made.push_back(d.dsn);
                        }
                        flowRow(d.dsn, key, "STP--DSN", number, steps[s].program, &d);
                    }
                }
                if (steps[s].program.size() == 8 && steps[s].program.compare(3, 1, "C") == 0 && s % 2 == 0)
                    flow.text("C01")
                        .text("PROD")
                        .text("SYS1")
                        .text(key)
                        .text(code + "DB.ACCOUNT")
                        .text("DB2--DB2")
                        .text(job)
                        .text(job)
                        .text(steps[s].program)
                        .text(number)
                        .text("")
                        .text("")
                        .text("")
                        .text("")
                        .text(code + "DB.ACCOUNT")
                        .text("UPDATE")
                        .text("")
                        .text(lib)
                        .run();
            }
        }
    }
}

}  // namespace

void ExplorerSite(Db& db)
{
    Schema(db);
    Catalogue(db);
    Random random;
    std::vector<ProgramData> programs;
    Programs(db, random, programs);
    Jobs(db, random, programs);
}

}  // namespace sitegen
