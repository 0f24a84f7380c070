// Writes the sample site: a bank's nightly batch with a few thousand jobs in applications, their
// dependencies, a week of runs, their JCL, and the catalogue of displays over it. Deterministic: the same
// build gives the same file. Usage: standin-sitegen OUT.db
#include "site_sources.h"
#include "site_timebars.h"
#include "site_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace sitegen;

namespace {

struct Application {
    const char* code;
    const char* name;
    const char* owner;
};

constexpr Application kApplications[] = {
    {"PAY", "Payments", "PAYOPS"},
    {"LDG", "General ledger", "FINOPS"},
    {"CRD", "Cards", "CRDOPS"},
    {"LON", "Loans", "LONOPS"},
    {"DEP", "Deposits", "DEPOPS"},
    {"STM", "Statements", "CUSOPS"},
    {"RSK", "Risk reporting", "RSKOPS"},
    {"AML", "Anti money laundering", "CMPOPS"},
    {"FXR", "Foreign exchange", "TRDOPS"},
    {"SEC", "Securities", "TRDOPS"},
    {"DWH", "Data warehouse load", "DWHOPS"},
    {"ARC", "Archiving", "SYSOPS"},
};

constexpr const char* kSteps[] = {"EXTRACT", "SORT", "MERGE", "POST", "BALANCE", "REPORT", "UNLOAD", "LOAD", "RECON",
    "BACKUP", "PURGE", "PRINT", "TRANSMIT", "VALIDATE", "AGGREGATE"};

std::string Stamp(int day, int seconds)
{
    // Nights of 2026-12-14 onwards; seconds may run past midnight.
    int days = day + seconds / 86400;
    seconds %= 86400;
    return "202612" + Digits(14 + days, 2) + Digits(seconds / 3600, 2) + Digits(seconds / 60 % 60, 2) +
        Digits(seconds % 60, 2);
}

void Schema(Db& db)
{
    db.exec(R"(
CREATE TABLE displays(id INTEGER PRIMARY KEY, name TEXT NOT NULL, text TEXT NOT NULL, version INTEGER NOT NULL,
                      source TEXT NOT NULL);
CREATE TABLE display_columns(display INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,
                             type INTEGER NOT NULL, length INTEGER NOT NULL, precision INTEGER NOT NULL,
                             format INTEGER NOT NULL, searchable INTEGER NOT NULL, PRIMARY KEY(display, position));
CREATE TABLE legends(display INTEGER NOT NULL, position INTEGER NOT NULL, text TEXT NOT NULL,
                     PRIMARY KEY(display, position));
CREATE TABLE display_levels(display INTEGER PRIMARY KEY, key_column TEXT NOT NULL, links TEXT NOT NULL,
                            pred_column TEXT NOT NULL, succ_column TEXT NOT NULL);
CREATE TABLE line_commands(display INTEGER NOT NULL, number INTEGER NOT NULL, name TEXT NOT NULL,
                           text TEXT NOT NULL, one_row INTEGER NOT NULL, result_display INTEGER,
                           condition TEXT, keys TEXT, browse INTEGER NOT NULL DEFAULT 0,
                           zos_logon INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(display, number));
CREATE TABLE applications(code TEXT PRIMARY KEY, name TEXT NOT NULL, owner TEXT NOT NULL);
CREATE TABLE jobs(jobname TEXT PRIMARY KEY, application TEXT NOT NULL, step TEXT NOT NULL, description TEXT NOT NULL,
                  owner TEXT NOT NULL, jcllib TEXT NOT NULL, member TEXT NOT NULL, class TEXT NOT NULL,
                  priority INTEGER NOT NULL, plan_start TEXT NOT NULL, avg_seconds INTEGER NOT NULL,
                  created TEXT NOT NULL, critical TEXT NOT NULL);
CREATE TABLE dependencies(pred_job TEXT NOT NULL, succ_job TEXT NOT NULL, kind TEXT NOT NULL,
                          PRIMARY KEY(pred_job, succ_job));
CREATE INDEX dependencies_succ ON dependencies(succ_job);
CREATE TABLE runs(jobname TEXT NOT NULL, run_date TEXT NOT NULL, start_time TEXT NOT NULL, end_stamp TEXT NOT NULL,
                  start_stamp TEXT NOT NULL, seconds INTEGER NOT NULL, cpu REAL NOT NULL, rc INTEGER,
                  status TEXT NOT NULL, records INTEGER NOT NULL, amount TEXT NOT NULL);
CREATE INDEX runs_job ON runs(jobname);
CREATE TABLE sources(dsn TEXT NOT NULL, member TEXT NOT NULL, line INTEGER NOT NULL, text TEXT NOT NULL,
                     PRIMARY KEY(dsn, member, line));
CREATE TABLE load_info(name TEXT PRIMARY KEY, stamp TEXT NOT NULL);
CREATE VIEW v_jobs AS
  SELECT j.jobname, j.application, a.name AS appname, j.description, j.owner, j.class, j.priority, j.plan_start,
         j.avg_seconds, j.jcllib, j.member, j.created, j.critical,
         printf('%02d%02d%02d', j.avg_seconds / 3600, j.avg_seconds / 60 % 60, j.avg_seconds % 60) AS avg_run
  FROM jobs j JOIN applications a ON a.code = j.application;
CREATE VIEW v_runs AS
  SELECT r.jobname, j.application, r.run_date, r.start_time, r.start_stamp, r.end_stamp, r.seconds, r.cpu, r.rc,
         r.status, r.records, r.amount,
         printf('%02d%02d%02d', r.seconds / 3600, r.seconds / 60 % 60, r.seconds % 60) AS run_time
  FROM runs r JOIN jobs j ON j.jobname = r.jobname;
CREATE VIEW v_dependencies AS
  SELECT d.pred_job, p.application AS pred_app, d.succ_job, s.application AS succ_app, d.kind
  FROM dependencies d JOIN jobs p ON p.jobname = d.pred_job JOIN jobs s ON s.jobname = d.succ_job;
CREATE VIEW v_sources AS SELECT dsn, member, line, text FROM sources;
-- The job net in the universal netplan's columns: one row per job and predecessor, a start job once without.
CREATE VIEW v_jobnet AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'BATCH' AS unisystem, pred AS unipred, j.jobname AS unisucc,
         CASE kind WHEN 'COND' THEN 'LINK-DASHED' ELSE 'LINK-SOLID' END AS unilink,
         CASE WHEN j.critical = 'Y' THEN 'IF' WHEN j.class = 'B' THEN 'ROUNDED-RECT' WHEN j.class = 'C'
              THEN 'PARALLELOGRAM' WHEN j.class = 'P' THEN 'OVAL' ELSE 'RECT' END AS unisymbol,
         j.application AS unifield01, substr(j.plan_start, 1, 2) || ':' || substr(j.plan_start, 3, 2) AS unifield02,
         j.description AS unifield03, j.owner AS unifield04, j.class AS unifield05, '' AS unifield06,
         '' AS unifield07, '' AS unifield08, '' AS unifield09, '' AS unifield10
  FROM jobs j JOIN (SELECT succ_job AS job, pred_job AS pred, kind FROM dependencies
                    UNION ALL SELECT jobname, '', '' FROM jobs
                    WHERE jobname NOT IN (SELECT succ_job FROM dependencies)) d ON d.job = j.jobname;
-- A long history, made on the fly: 1,200,000 rows without storing them.
CREATE VIEW v_history AS
  WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1199999)
  SELECT printf('%07d', i + 1) AS seqno, j.jobname, j.application,
         printf('202%d%02d%02d', 4 + i / 400000, 1 + (i / 33333) % 12, 1 + (i / 1111) % 28) AS run_date,
         (i * 37) % 7200 + 5 AS seconds
  FROM n CROSS JOIN jobs j WHERE j.rowid = 1 + i % 3000;
)");
}

void Catalogue(Db& db)
{
    // Type codes: 1, 2 integer, 3 float, 4, 5, 6, 11 text, 7 decimal, 8 date, 9 time, 10 timestamp, 13 big.
    Display(db, 100, "OPCJOBS", "Batch - Jobs - Job overview", 1, "v_jobs",
        {{"JOBNAME", 4, 8, 0, 1, 1, "Job name"}, {"APPLICATION", 4, 3, 0, 1, 1, "Application"},
            {"APPNAME", 5, 24, 0, 16, 0, "Application name"}, {"DESCRIPTION", 5, 40, 0, 16, 1, "Description"},
            {"OWNER", 4, 8, 0, 1, 1, "Owner"}, {"CLASS", 4, 1, 0, 1, 1, "Job class"},
            {"PRIORITY", 1, 4, 0, 2, 1, "Priority"}, {"PLAN_START", 9, 6, 0, 8, 1, "Planned start"},
            {"AVG_SECONDS", 2, 6, 0, 2, 0, "Average run time (s)"}, {"JCLLIB", 6, 20, 0, 1, 1, "JCL library"},
            {"MEMBER", 4, 8, 0, 1, 1, "Member"}, {"CREATED", 8, 8, 0, 5, 1, "Created"},
            {"CRITICAL", 11, 1, 0, 1, 1, "Critical path"}, {"AVG_RUN", 9, 6, 0, 8, 0, "Average run time"}});
    Display(db, 110, "GRAPHOPCRUN", "Batch - Jobs - Run times", 1, "v_runs",
        {{"JOBNAME", 4, 8, 0, 1, 1, "Job name"}, {"APPLICATION", 4, 3, 0, 1, 1, "Application"},
            {"RUN_DATE", 8, 8, 0, 31, 1, "Run date"}, {"START_TIME", 9, 6, 0, 8, 1, "Start"},
            {"START_STAMP", 10, 14, 0, 10, 1, "Started"}, {"END_STAMP", 10, 14, 0, 10, 1, "Ended"},
            {"SECONDS", 2, 6, 0, 2, 1, "Run time (s)"}, {"CPU", 3, 9, 2, 2, 0, "CPU seconds"},
            {"RC", 1, 4, 0, 3, 1, "Return code"}, {"STATUS", 4, 8, 0, 1, 1, "Status"},
            {"RECORDS", 13, 12, 0, 2, 1, "Records"}, {"AMOUNT", 7, 16, 2, 2, 0, "Amount posted"},
            {"RUN_TIME", 9, 6, 0, 8, 0, "Run time"}});
    Display(db, 120, "GRAPHOPCDEP", "Batch - Dependencies - Predecessors and successors", 1, "v_dependencies",
        {{"PRED_JOB", 4, 8, 0, 1, 1, "Predecessor"}, {"PRED_APP", 4, 3, 0, 1, 1, "Predecessor application"},
            {"SUCC_JOB", 4, 8, 0, 1, 1, "Successor"}, {"SUCC_APP", 4, 3, 0, 1, 1, "Successor application"},
            {"KIND", 4, 4, 0, 1, 1, "Kind"}});
    Display(db, 130, "OPCLEVELS", "Batch - Dependencies - Job net by levels", 1, "v_jobs",
        {{"JOBNAME", 4, 8, 0, 1, 1, "Job name"}, {"APPLICATION", 4, 3, 0, 1, 1, "Application"},
            {"DESCRIPTION", 5, 40, 0, 16, 0, "Description"}, {"PLAN_START", 9, 6, 0, 7, 0, "Planned start"},
            {"AVG_SECONDS", 2, 6, 0, 2, 0, "Average run time (s)"}});
    std::vector<Column> jobnet {{"UMRDATCLIENT", 4, 4, 0, 1, 0, "Client"}, {"UMRDATENV", 4, 4, 0, 1, 0, "Environment"},
        {"UNISYSTEM", 4, 8, 0, 1, 0, "System"}, {"UNIPRED", 4, 8, 0, 1, 1, "Predecessor"},
        {"UNISUCC", 4, 8, 0, 1, 1, "Job name"}, {"UNILINK", 4, 20, 0, 1, 0, "Linktype"},
        {"UNISYMBOL", 4, 16, 0, 1, 0, "Symboltype"}, {"UNIFIELD01", 4, 3, 0, 1, 1, "Application"},
        {"UNIFIELD02", 4, 5, 0, 1, 0, "Planned start"}, {"UNIFIELD03", 5, 40, 0, 16, 1, "Description"},
        {"UNIFIELD04", 4, 8, 0, 1, 1, "Owner"}, {"UNIFIELD05", 4, 1, 0, 1, 1, "Job class"}};
    for (const char* field : {"UNIFIELD06", "UNIFIELD07", "UNIFIELD08", "UNIFIELD09", "UNIFIELD10"})
        jobnet.push_back({field, 4, 1, 0, 1, 0, ""});
    Display(db, 140, "GRAPHUNI", "Batch - Dependencies - Job net", 1, "v_jobnet", jobnet);
    Display(db, 200, "SRCJCL", "Sources - JCL members", 1, "v_sources",
        {{"DSN", 4, 20, 0, 1, 1, "Data set"}, {"MEMBER", 4, 8, 0, 1, 1, "Member"}, {"LINE", 2, 6, 0, 3, 0, "Line"},
            {"TEXT", 5, 72, 0, 16, 1, "Text"}});
    Display(db, 300, "SMFHIST", "SMF - Job history", 1, "v_history",
        {{"SEQNO", 4, 7, 0, 1, 0, "Sequence"}, {"JOBNAME", 4, 8, 0, 1, 1, "Job name"},
            {"APPLICATION", 4, 3, 0, 1, 1, "Application"}, {"RUN_DATE", 8, 8, 0, 5, 0, "Run date"},
            {"SECONDS", 2, 6, 0, 2, 0, "Run time (s)"}});
    db.exec("INSERT INTO display_levels VALUES(130, 'JOBNAME', 'dependencies', 'pred_job', 'succ_job')");
    LineCommands(db,
        {
            {100, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "1", 0, 0},
            {100, 2, "PRED", "Dependencies - Predecessors", 0, 120, "succ_job = ?", "1", 0, 0},
            {100, 3, "SUCC", "Dependencies - Successors", 0, 120, "pred_job = ?", "1", 0, 0},
            {100, 4, "BROWSE", "Browse JCL", 1, 260, "dsn = ? AND member = ?", "10,11", 1, 0},
            {100, 5, "HOLD", "Hold job (z/OS logon)", 1, 100, "jobname = ?", "1", 0, 1},
            {110, 1, "JOB", "Job definition", 1, 100, "jobname = ?", "1", 0, 0},
            {120, 1, "PREDJOB", "Predecessor job", 1, 100, "jobname = ?", "1", 0, 0},
            {120, 2, "SUCCJOB", "Successor job", 1, 100, "jobname = ?", "3", 0, 0},
            {130, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "1", 0, 0},
            {418, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "3", 0, 0},
            {418, 2, "JOB", "Job definition", 1, 100, "jobname = ?", "3", 0, 0},
            {419, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "3", 0, 0},
            {415, 1, "PGMENV", "Calls - Own environment", 0, 415, "msgpgmenv = ? AND msgsucckey = ?", "2,5", 0, 0},
            {415, 2, "CALLERS", "Calls - Callers", 0, 415, "msgsucckey = ?", "4", 0, 0},
        });
}

// Text columns of a sample net: name, length, legend.
struct Text {
    const char* name;
    int length;
    const char* legend;
};

std::vector<Column> Texts(std::initializer_list<Text> columns)
{
    std::vector<Column> out;
    for (const Text& text : columns)
        out.push_back({text.name, 4, text.length, 0, 1, 1, text.legend});
    return out;
}

// The sample nets of the schedulers' and analyses' graph kinds, each over the first jobs of two
// applications, in the columns their definitions name.
void KindDisplays(Db& db)
{
    db.exec(R"(
CREATE VIEW v_kjobs AS SELECT * FROM jobs
  WHERE application IN ('PAY', 'CRD') AND CAST(substr(jobname, 5) AS INTEGER) < 90;
CREATE VIEW v_kdeps AS SELECT d.*, s.class, s.description, s.application, s.step, s.member,
         p.description AS pred_description
  FROM dependencies d JOIN v_kjobs s ON s.jobname = d.succ_job JOIN v_kjobs p ON p.jobname = d.pred_job;
CREATE VIEW v_kstarts AS SELECT * FROM v_kjobs WHERE jobname NOT IN (SELECT succ_job FROM v_kdeps);
CREATE VIEW v_zeke AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'ZEKP' AS ze3zeksb, succ_job AS ze3sid,
         CASE class WHEN 'P' THEN 'MSG' WHEN 'C' THEN 'SCOM' ELSE 'JOB' END AS ze3stype, succ_job AS ze3sjob,
         description AS ze3sdesc, pred_job AS ze3pid, CASE kind WHEN 'COND' THEN 'AEOJ' ELSE 'EOJ' END AS ze3dep,
         '' AS ze3pdsn, '' AS ze3pvar, '' AS ze3ppgm FROM v_kdeps
  UNION ALL SELECT 'C01', 'PROD', 'ZEKP', jobname, 'JOB', jobname, description, '', 'DSN',
         'PROD.' || application || '.DAILY.INPUT', '', '' FROM v_kstarts;
CREATE VIEW v_zekeplan AS
  SELECT umrdatclient, umrdatenv, ze3zeksb AS ze5zeksb, ze3sid AS ze5sid, ze3stype AS ze5stype, ze3sjob AS ze5sjob,
         ze3sdesc AS ze5sdesc, ze3pid AS ze5pid, ze3dep AS ze5dep, ze3pdsn AS ze5pdsn, ze3pvar AS ze5pvar,
         ze3ppgm AS ze5ppgm FROM v_zeke;
CREATE VIEW v_orvel AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'ORV1' AS avgsys, pred_job AS avgpid, succ_job AS avgsid,
         'NET' AS avgptyp, 'BK1' AS avgpbk, pred_job AS avgpred, CASE kind WHEN 'COND' THEN 'J' ELSE 'N' END AS avglink,
         pred_description AS avgpdesc, 'NET' AS avgstyp, 'BK1' AS avgsbk, succ_job AS avgsucc, description AS avgsdesc FROM v_kdeps
  UNION ALL SELECT 'C01', 'PROD', 'ORV1', 'R' || application || '01', jobname,
         CASE class WHEN 'A' THEN 'RES' WHEN 'B' THEN 'TIM' WHEN 'C' THEN 'VAL' ELSE 'JVA' END, 'BK2',
         CASE class WHEN 'B' THEN substr(plan_start, 1, 2) || ':' || substr(plan_start, 3, 2) ELSE application || '-'
         || class END, 'N', 'Start condition', 'NET', 'BK1', jobname, description FROM v_kstarts;
CREATE VIEW v_orvelfc AS
  SELECT avgsys, avgpid, avgsid, avgptyp, avgpbk, avgpred, avglink, avgpdesc, avgstyp, avgsbk, avgsucc, avgsdesc,
         '20261221' AS avgfdate, 0 AS changed FROM v_orvel;
CREATE VIEW v_orveldsn AS
  SELECT jobname AS avfjobname, '10' AS avfstepnumber, 'STEP010' AS avfstepname, substr(step, 1, 8) AS avfprogramname,
         jcllib AS avflibrarykey, member AS avflibrarymember, 'INPUT' AS avfddname,
         'PROD.' || application || '.DAILY.INPUT' AS avfdatasetname, '' AS avfdsnmember, 'SHR' AS avfdisp
  FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT jobname, '10', 'STEP010', substr(step, 1, 8), jcllib, member, 'SYSUT2', '&&WORK', '', 'NEW'
  FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT jobname, '20', 'STEP020', 'SORT', jcllib, member, 'SORTIN', '&&WORK', '', 'OLD'
  FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT jobname, '20', 'STEP020', 'SORT', jcllib, member, 'SORTOUT', 'PROD.PAY.DAILY.' || step, '', 'NEW'
  FROM v_kjobs WHERE application = 'PAY';
CREATE VIEW v_ca7 AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'CA71' AS ca7subsys, '001' AS dpschid, 'JOB' AS dptype,
         CASE kind WHEN 'COND' THEN 'TRG' ELSE 'REQ' END AS dpart, CASE kind WHEN 'COND' THEN '?' ELSE '' END AS dpjobrtype,
         pred_job AS dpppredkey, succ_job AS dppsucckey, '' AS dppusr, '' AS dppnw, '' AS dppdsn,
         description AS dpdesc FROM v_kdeps
  -- A requirement, network or data set has one key, whichever of its jobs it releases.
  UNION ALL SELECT 'C01', 'PROD', 'CA71', '001', CASE class WHEN 'A' THEN 'USR' WHEN 'B' THEN 'NWK' ELSE 'DSN' END,
         'REQ', '', CASE class WHEN 'A' THEN 'USR' || application WHEN 'B' THEN application || 'NET'
         ELSE 'DSN' || application END, jobname, 'Release ' || application, application || 'NET',
         'PROD.' || application || '.DAILY.INPUT', description FROM v_kstarts;
CREATE VIEW v_cas AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'CAS1' AS csesubid, succ_job AS csesucid,
         application || 'SCHD' AS csesched, pred_job AS csepreid, '' AS csepjbnm, '' AS csetype,
         CASE WHEN substr(pred_job, 1, 3) = application THEN 'I' ELSE 'E' END AS cseptyp, description AS csedesc
  FROM v_kdeps
  UNION ALL SELECT 'C01', 'PROD', 'CAS1', jobname, application || 'SCHD', '', CASE class WHEN 'A' THEN 'MVS'
         || substr(jobname, 5) ELSE '' END, CASE class WHEN 'A' THEN 'M' ELSE '' END, '', description FROM v_kstarts;
CREATE VIEW v_casfc AS
  SELECT umrdatclient, umrdatenv, csesubid AS cscsubid, csesucid AS cscsucid, csesched AS cscsched,
         csepreid AS cscpreid, CASE csetype WHEN 'M' THEN 'PROD.' || substr(csesched, 1, 3) || '.TRIGGER' ELSE '' END
         AS cscpdsn, '' AS cscpschd, '' AS csctype, cseptyp AS cscptype, '20261221' AS cscfdate, 0 AS changed
         FROM v_cas;
CREATE VIEW v_jobflow AS
  SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'SYS1' AS fljsysid, '' AS fljpredkey, jobname AS fljsucckey,
         'JOB--JOB' AS fljwlinktyp, jobname AS fljjobname, '' AS fljdsname, '' AS fljdsmember, '' AS fljdisp,
         '' AS fljobjname, '' AS fljdb2acc, '' AS fljimsproc FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT 'C01', 'PROD', 'SYS1', 'PROD.PAY.DAILY.INPUT', jobname, 'JOB--DSN', jobname, '', '', 'SHR', '', '', ''
  FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT 'C01', 'PROD', 'SYS1', jobname, 'PROD.PAY.DAILY.' || step, 'DSN--DSN', jobname,
         'PROD.PAY.DAILY.' || step, '', 'NEW', '', '', '' FROM v_kjobs WHERE application = 'PAY'
  UNION ALL SELECT 'C01', 'PROD', 'SYS1', '', 'PROD.PAY.DAILY.INPUT', 'DSN--DSN', '', 'PROD.PAY.DAILY.INPUT', '',
         '', '', '', ''
  UNION ALL SELECT 'C01', 'PROD', 'SYS1', jobname, 'PAYDB.ACCOUNT', 'DB2--DB2', jobname, '', '', '', 'PAYDB.ACCOUNT',
         'UPDATE', '' FROM v_kjobs WHERE application = 'PAY' AND step = 'POST';
CREATE VIEW v_opcops AS
  SELECT CASE WHEN application IN ('PAY', 'CRD') THEN 'CP' ELSE 'LTP' END AS plan, jobname,
         application || 'DAILY' AS adid, substr(jobname, 5) AS opno,
         CASE class WHEN 'B' THEN 'UC4A' WHEN 'C' THEN 'MADD' WHEN 'P' THEN 'MEVP' ELSE 'CPU1' END AS wsid,
         description, owner, avg_seconds, priority,
         1200 + (CAST(substr(jobname, 5) AS INTEGER) - 10) / 4 * 9 + priority % 7 AS minute
  FROM jobs WHERE application IN ('PAY', 'CRD', 'LDG', 'DEP') AND CAST(substr(jobname, 5) AS INTEGER) < 90;
CREATE VIEW v_opcdeps AS
  SELECT s.plan, s.jobname, s.adid, s.opno, s.wsid, s.description, s.owner, s.avg_seconds, s.priority, s.minute,
         p.adid AS padid, p.opno AS popno, p.description AS pdesc, p.jobname AS pjob, d.kind
  FROM dependencies d JOIN v_opcops s ON s.jobname = d.succ_job
  JOIN v_opcops p ON p.jobname = d.pred_job AND p.plan = s.plan;
-- One row per operation and predecessor, a start operation once without; an operation whose predecessor the
-- plan deleted names it as "D:" and its job.
CREATE VIEW v_opcrows AS
  SELECT plan, 'C01' AS umrdatclient, 'PROD' AS umrdatenv, jobname AS opgjobn, adid AS opgadid, opno AS opgopno,
         wsid AS opgwsid, description AS opgdesc, padid AS opgadpred, popno AS opgoppred,
         CASE WHEN kind = 'COND' AND priority % 3 = 0 THEN 'D:' || pjob ELSE pdesc END AS opgadropede,
         owner AS opgowner, printf('%02d%02d00', minute / 60 % 24, minute % 60) AS opgplstart,
         avg_seconds AS opgduration, CASE WHEN minute < 1260 THEN 'C' WHEN minute < 1300 THEN 'S' ELSE 'W' END
         AS opgstatus, CASE WHEN priority > 90 THEN 1 ELSE 0 END AS opgchanged FROM v_opcdeps
  UNION ALL SELECT plan, 'C01', 'PROD', jobname, adid, opno, wsid, description, '', '', '', owner,
         printf('%02d%02d00', minute / 60 % 24, minute % 60), avg_seconds,
         CASE WHEN minute < 1260 THEN 'C' WHEN minute < 1300 THEN 'S' ELSE 'W' END,
         CASE WHEN priority > 90 THEN 1 ELSE 0 END
  FROM v_opcops o WHERE NOT EXISTS (SELECT 1 FROM v_opcdeps d WHERE d.jobname = o.jobname);
CREATE VIEW v_opccp AS SELECT * FROM v_opcrows WHERE plan = 'CP';
CREATE VIEW v_opc AS SELECT * FROM v_opcrows WHERE plan = 'LTP';
CREATE VIEW v_explcall AS
  SELECT 'C01' AS umrdatclient, '' AS umrdatenv, 'PROD' AS mspsubdatenv, '' AS mspmainpgm, 'PAYMAIN' AS mspsubpgm,
         '' AS mspcallmethod, '0' AS mspcalllevel, 'COBOL' AS mspsublang
  UNION ALL SELECT 'C01', 'PROD', 'PROD', 'PAYMAIN', 'PAY' || substr(step, 1, 4), CASE class WHEN 'A' THEN 'CALL'
         WHEN 'B' THEN 'LINK' WHEN 'C' THEN 'XCTL' ELSE 'FETCH' END, '1', 'COBOL' FROM v_kjobs WHERE application = 'PAY'
         GROUP BY step
  UNION ALL SELECT 'C01', 'PROD', 'PROD', 'PAY' || substr(step, 1, 4), 'DBACCESS', 'CALL', '2', 'PL/I'
  FROM v_kjobs WHERE application = 'PAY' AND step IN ('POST', 'LOAD', 'UNLOAD') GROUP BY step;
CREATE VIEW v_srccall AS
  SELECT umrdatclient, 'PROD' AS umrdatenv, 'SRC' AS msgdummy, mspmainpgm AS msgpredkey, mspsubpgm AS msgsucckey,
         mspcallmethod AS msgcallmeth, CASE mspsublang WHEN 'PL/I' THEN 'TEST' ELSE 'PROD' END AS msgpgmenv,
         mspsublang AS msglang FROM v_explcall;
)");
    const char* c = "Client";
    const char* e = "Environment";
    Display(db, 400, "GRAPHZEKE", "Zeke - Job Netplan (Events)", 3, "v_zeke",
        Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"ZE3ZEKSB", 4, "Subsystem"}, {"ZE3SID", 8, "Event"},
            {"ZE3STYPE", 4, "Event type"}, {"ZE3SJOB", 8, "Job name"}, {"ZE3SDESC", 40, "Description"},
            {"ZE3PID", 8, "Pred. event"}, {"ZE3DEP", 4, "Dependency"}, {"ZE3PDSN", 30, "Trigger data set"},
            {"ZE3PVAR", 8, "Variable"}, {"ZE3PPGM", 8, "Program"}}));
    Display(db, 401, "GRAPHZEKEPLAN", "Zeke - Job Netplan (Plan)", 3, "v_zekeplan",
        Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"ZE5ZEKSB", 4, "Subsystem"}, {"ZE5SID", 8, "Event"},
            {"ZE5STYPE", 4, "Event type"}, {"ZE5SJOB", 8, "Job name"}, {"ZE5SDESC", 40, "Description"},
            {"ZE5PID", 8, "Pred. event"}, {"ZE5DEP", 4, "Dependency"}, {"ZE5PDSN", 30, "Trigger data set"},
            {"ZE5PVAR", 8, "Variable"}, {"ZE5PPGM", 8, "Program"}}));
    const std::vector<Column> orvel = Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"AVGSYS", 4, "System"},
        {"AVGPID", 8, "Pred. key"}, {"AVGSID", 8, "Key"}, {"AVGPTYP", 3, "Pred. type"}, {"AVGPBK", 3, "Pred. BK"},
        {"AVGPRED", 12, "Predecessor"}, {"AVGLINK", 1, "Link"}, {"AVGPDESC", 40, "Pred. description"},
        {"AVGSTYP", 3, "Type"}, {"AVGSBK", 3, "BK"}, {"AVGSUCC", 12, "Net"}, {"AVGSDESC", 40, "Description"}});
    Display(db, 402, "GRAPHORVEL", "Orvel - Netplan", 1, "v_orvel", orvel);
    std::vector<Column> forecast(orvel.begin() + 2, orvel.end());
    forecast.push_back({"AVGFDATE", 4, 8, 0, 1, 1, "Forecast date"});
    // The net dashes a node whose last column reads as a number other than 0: the server ends with a flag.
    const Column changed {"CHANGED", 1, 1, 0, 2, 0, "Changed"};
    forecast.push_back(changed);
    Display(db, 403, "GRAPHORVELFCST", "Orvel - Forecast", 1, "v_orvelfc", forecast);
    Display(db, 404, "GRAPHORVELITOFCST", "Orvel - ITO/PM NetzForecast", 1, "v_orvelfc", forecast);
    Display(db, 405, "GRAPHDSNORVEL", "Orvel - JCL Dateiflussplan", 1, "v_orveldsn",
        Texts({{"AVFJOBNAME", 8, "Job name"}, {"AVFSTEPNUMBER", 4, "Step"}, {"AVFSTEPNAME", 8, "Step name"},
            {"AVFPROGRAMNAME", 8, "Program"}, {"AVFLIBRARYKEY", 20, "Library key"},
            {"AVFLIBRARYMEMBER", 8, "Library member"}, {"AVFDDNAME", 8, "DD name"}, {"AVFDATASETNAME", 30, "Data set"},
            {"AVFDSNMEMBER", 8, "Member"}, {"AVFDISP", 4, "Disposition"}}));
    const std::vector<Column> ca7 = Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"CA7SUBSYS", 4, "Subsystem"},
        {"DPSCHID", 3, "SCHID"}, {"DPTYPE", 3, "Type"}, {"DPART", 3, "Dependency"}, {"DPJOBRTYPE", 1, "Req. type"},
        {"DPPPREDKEY", 12, "Predecessor"}, {"DPPSUCCKEY", 8, "Job name"}, {"DPPUSR", 16, "User requirement"},
        {"DPPNW", 8, "Network"}, {"DPPDSN", 30, "Data set"}, {"DPDESC", 40, "Description"}});
    Display(db, 406, "GRAPHCA7", "CA7 - Job Netplan", 1, "v_ca7", ca7);
    Display(db, 407, "GRAPHCA7NPR", "CA7 - Job Netplan / Trigger + Req.", 1, "v_ca7", ca7);
    Display(db, 408, "GRAPHCA7TRG", "CA7 - Job Netplan / Trigger only.", 1, "v_ca7", ca7);
    Display(db, 409, "GRAPHCA7NO", "CA7 - Job Netplan / No neg. and no cond. Dep.", 1, "v_ca7", ca7);
    Display(db, 410, "GRAPHCAS", "CA-Scheduler - Job Netplan", 1, "v_cas",
        Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"CSESUBID", 4, "Subsystem"}, {"CSESUCID", 8, "Job"},
            {"CSESCHED", 8, "Schedule"}, {"CSEPREID", 8, "Pred. job"}, {"CSEPJBNM", 8, "MVS job"},
            {"CSETYPE", 1, "Dependency type"}, {"CSEPTYP", 1, "Pred. type"}, {"CSEDESC", 40, "Description"}}));
    std::vector<Column> casForecast = Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"CSCSUBID", 4, "Subsystem"},
        {"CSCSUCID", 8, "Job"}, {"CSCSCHED", 8, "Schedule"}, {"CSCPREID", 8, "Pred. job"},
        {"CSCPDSN", 30, "Pred. data set"}, {"CSCPSCHD", 8, "Pred. schedule"}, {"CSCTYPE", 1, "Dependency type"},
        {"CSCPTYPE", 1, "Pred. type"}, {"CSCFDATE", 8, "Forecast date"}});
    casForecast.push_back(changed);
    Display(db, 411, "GRAPHCASCHFORCST", "CA-Scheduler - Forecast Netplan", 1, "v_casfc", casForecast);
    Display(db, 412, "GRAPHJOBFLOW", "JCL - Job/Data Flowchart", 1, "v_jobflow",
        Texts(
            {{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"FLJSYSID", 4, "System"}, {"FLJPREDKEY", 30, "Predecessor"},
                {"FLJSUCCKEY", 30, "Successor"}, {"FLJWLINKTYP", 8, "Link type"}, {"FLJJOBNAME", 8, "Job name"},
                {"FLJDSNAME", 30, "Data set"}, {"FLJDSMEMBER", 8, "Member"}, {"FLJDISP", 4, "Disposition"},
                {"FLJOBJNAME", 20, "Table / database"}, {"FLJDB2ACC", 8, "DB2 access"}, {"FLJIMSPROC", 4, "PROCOPT"}}));
    // GRAPHDATAFLOW and GRAPHEXPLCALL come with the explorers' site, in their explorers' layouts.
    const std::vector<Column> calls = Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"MSGDUMMY", 4, "System"},
        {"MSGPREDKEY", 8, "Calling program"}, {"MSGSUCCKEY", 8, "Program"}, {"MSGCALLMETH", 8, "Call"},
        {"MSGPGMENV", 4, "Program environment"}, {"MSGLANG", 5, "Language"}});
    Display(db, 415, "GRAPHSRCCALL", "Programs - Call Diagram", 1, "v_srccall", calls);
    Display(db, 416, "GRAPHSRCCALLPS", "Programs - Call Diagram Pred+Succ", 1, "v_srccall", calls);
    std::vector<Column> umr = Texts(
        {{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"MM4SYSDUMMY", 4, "System"}, {"MM4PREDDSPL", 16, "From display"},
            {"MM4SUCCDSPL", 16, "Display"}, {"MM4SUCCDESC", 30, "Description"}, {"MM4LCKEY", 8, "Line command"},
            {"MM4LCLONGD", 30, "Line command text"}, {"MM4LCKEY2", 8, "Back"}, {"MM4LCLONGD2", 30, "Back text"}});
    // Navigations between the site's displays, joined by up to two pairs of table and column; the other
    // pairs stay empty.
    struct Navigation {
        const char *from, *to, *text, *command, *commandText, *back, *backText;
        const char* pairs[2][4];  // table and column from, table and column to
    };
    const Navigation navigations[] = {
        {"", "OPCJOBS", "Job overview", "", "", "", "", {}},
        {"OPCJOBS", "GRAPHOPCRUN", "Run times", "RUNS", "Run times of the job", "JOB", "Job definition",
            {{"JOBS", "JOBNAME", "RUNS", "JOBNAME"}, {"JOBS", "APPLICATION", "RUNS", "APPLICATION"}}},
        {"OPCJOBS", "GRAPHOPCDEP", "Dependencies", "PRED", "Dependencies - Predecessors", "SUCCJOB", "Successor job",
            {{"JOBS", "JOBNAME", "DEPENDENCIES", "SUCC_JOB"}, {}}},
        {"OPCJOBS", "SRCJCL", "JCL members", "BROWSE", "Browse JCL", "", "",
            {{"JOBS", "JCLLIB", "SOURCES", "DSN"}, {"JOBS", "MEMBER", "SOURCES", "MEMBER"}}},
    };
    static std::vector<std::string> joinNames;
    joinNames.reserve(36);
    for (const char* side : {"F", "T"})
        for (int pair = 1; pair <= 9; ++pair)
            for (const char* what : {"MM4TAB", "MM4COL"})
                joinNames.push_back(std::string(what) + side + std::to_string(pair));
    std::string view = "CREATE VIEW v_umr AS ";
    for (const Navigation& n : navigations) {
        if (&n != navigations)
            view += " UNION ALL ";
        view += std::string("SELECT 'C01' AS umrdatclient, 'PROD' AS umrdatenv, 'UMR' AS mm4sysdummy, '") + n.from +
            "' AS mm4preddspl, '" + n.to + "' AS mm4succdspl, '" + n.text + "' AS mm4succdesc, '" + n.command +
            "' AS mm4lckey, '" + n.commandText + "' AS mm4lclongd, '" + n.back + "' AS mm4lckey2, '" + n.backText +
            "' AS mm4lclongd2";
        for (const std::string& name : joinNames) {
            // MM4TABF1 -> pair 1, from side, table: its place in `pairs`.
            const int pair = name.back() - '1';
            const int at = (name[6] == 'T' ? 2 : 0) + (name[3] == 'C' ? 1 : 0);
            const char* value = pair < 2 && n.pairs[pair][at] ? n.pairs[pair][at] : "";
            view += std::string(", '") + value + "' AS " + name;
        }
    }
    db.exec(view);
    for (const std::string& name : joinNames)
        umr.push_back({name.c_str(), 4, 16, 0, 1, 0, ""});
    Display(db, 417, "GRAPHUMR", "Ulmix - Meta Model", 0, "v_umr", umr);
    // The IWS z/OS nets: the current plan of two applications, ranked by the planned start, and the long-term
    // plan of two others.
    std::vector<Column> opc = Texts({{"UMRDATCLIENT", 4, c}, {"UMRDATENV", 4, e}, {"OPGJOBN", 8, "Job name"},
        {"OPGADID", 16, "Application"}, {"OPGOPNO", 4, "Operation"}, {"OPGWSID", 4, "Workstation"},
        {"OPGDESC", 40, "Description"}, {"OPGADPRED", 16, "Pred. application"}, {"OPGOPPRED", 4, "Pred. operation"},
        {"OPGADROPEDE", 40, "Pred. description"}, {"OPGOWNER", 8, "Owner"}});
    opc[0].searchable = opc[1].searchable = 0;
    opc.push_back({"OPGPLSTART", 9, 6, 0, 7, 1, "Planned start"});
    opc.push_back({"OPGDURATION", 2, 6, 0, 2, 0, "Duration (s)"});
    opc.push_back({"OPGSTATUS", 4, 1, 0, 1, 1, "Status"});
    opc.push_back({"OPGCHANGED", 1, 1, 0, 2, 0, "Changed"});
    Display(db, 418, "GRAPHOPCCP", "IWS z/OS - CP Netplan", 4, "v_opccp", opc);
    Display(db, 419, "GRAPHOPC", "IWS z/OS - Job Netplan", 4, "v_opc", opc);
    db.exec("INSERT INTO display_levels VALUES(418, 'OPGJOBN', 'dependencies', 'pred_job', 'succ_job'),"
            " (419, 'OPGJOBN', 'dependencies', 'pred_job', 'succ_job')");
}

void Data(Db& db)
{
    Random random;
    Insert application(db, "INSERT INTO applications VALUES(?,?,?)");
    for (const Application& a : kApplications)
        application.text(a.code).text(a.name).text(a.owner).run();
    Insert job(db, "INSERT INTO jobs VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert dependency(db, "INSERT OR IGNORE INTO dependencies VALUES(?,?,?)");
    Insert run(db, "INSERT INTO runs VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    Insert source(db, "INSERT INTO sources VALUES(?,?,?,?)");
    std::vector<std::string> names;
    std::vector<int> starts;
    const int perApplication = 250;
    for (const Application& a : kApplications) {
        int first = static_cast<int>(names.size());
        for (int n = 0; n < perApplication; ++n) {
            std::string name = std::string(a.code) + "N" + Digits(n * 4 + 10, 4);
            const char* step = kSteps[random.below(15)];
            // Jobs later in an application start later in the night, from 20:00.
            int start = (20 * 3600 + n * 40 + random.below(600)) % 86400;
            int seconds = 20 + random.below(random.below(8) == 0 ? 5400 : 900);
            std::string lib = std::string("PROD.") + a.code + ".JCL";
            std::string description = std::string(a.name) + " " + step + " " + std::to_string(n % 17 + 1);
            job.text(name).text(a.code).text(step).text(description).text(a.owner).text(lib).text(name);
            job.text(std::string(1, "ABCP"[random.below(4)])).number(1 + random.below(99));
            job.text(Digits(start / 3600, 2) + Digits(start / 60 % 60, 2) + Digits(start % 60, 2)).number(seconds);
            job.text("20" + Digits(18 + random.below(8), 2) + Digits(1 + random.below(12), 2) +
                Digits(1 + random.below(28), 2));
            job.text(random.below(10) == 0 ? "Y" : "N").run();
            names.push_back(name);
            starts.push_back(start);
            // One to three predecessors among the earlier jobs of the application, sometimes another's.
            for (int p = 0, count = n == 0 ? 0 : 1 + random.below(3); p < count; ++p) {
                int from = random.below(6) == 0 && first > 0 ? random.below(first) : first + random.below(n);
                dependency.text(names[from]).text(name).text(random.below(5) == 0 ? "COND" : "END").run();
            }
            // Its JCL, for browsing.
            const std::string lines[] = {
                "//" + name + " JOB (" + a.code + "),'" + a.owner + "',CLASS=A,MSGCLASS=X",
                "//* " + description,
                "//STEP010  EXEC PGM=" + std::string(step).substr(0, 8),
                "//STEPLIB  DD DISP=SHR,DSN=PROD." + std::string(a.code) + ".LOADLIB",
                "//INPUT    DD DISP=SHR,DSN=PROD." + std::string(a.code) + ".DAILY.INPUT",
                "//OUTPUT   DD DSN=PROD." + std::string(a.code) + ".DAILY." + step + ",",
                "//            DISP=(NEW,CATLG,DELETE),SPACE=(CYL,(50,10))",
                "//SYSOUT   DD SYSOUT=*",
            };
            int line = 0;
            for (const std::string& text : lines)
                source.text(lib).text(name).number(++line).text(text).run();
        }
    }
    for (int day = 0; day < 7; ++day) {
        for (size_t at = 0; at < names.size(); ++at) {
            int start = starts[at] + random.below(900);
            int seconds = 10 + random.below(1200);
            int rc = random.below(50) == 0 ? 8 : random.below(10) == 0 ? 4 : 0;
            bool abended = random.below(400) == 0;
            int records = random.below(2000000);
            run.text(names[at]).text(Stamp(day, 0).substr(0, 8)).text(Stamp(day, start).substr(8, 6));
            run.text(Stamp(day, start + seconds)).text(Stamp(day, start)).number(seconds);
            run.real(seconds * (0.05 + random.below(100) / 400.0));
            if (abended)
                run.null();
            else
                run.number(rc);
            run.text(abended ? "ABENDED" : rc >= 8 ? "ERROR" : "ENDED");
            run.number(static_cast<int64_t>(records) * (1 + random.below(4000)));
            run.text(std::to_string(random.below(90000000)) + "." + Digits(random.below(100), 2)).run();
        }
    }
    db.exec("INSERT INTO load_info VALUES('OPCPLAN', '20261220213000'), ('SMFDATA', '20261221060000')");
}

}  // namespace

// Displays that the client shows on grids of their own (version 0, as its definitions name them): the call
// chains of the programs' calls, and Adabas command frequencies per day for one database, of which the grid
// keeps the ten busiest commands and sums the others as "Other" (the command column is wide enough for it:
// the grid cuts a made value to its column).
void SpecialGridDisplays(Db& db)
{
    db.exec(R"(
CREATE VIEW v_srcchain AS
  SELECT umrdatclient, 'PROD' AS umrdatenv, 'SRC' AS chnsystem, mspmainpgm AS chnsource, mspsubpgm AS chntarget,
         CASE mspmainpgm WHEN '' THEN 'DUMMY' ELSE 'CALL' END AS chnkind, mspcallmethod AS chncall,
         mspsubdatenv AS chnenv, mspsublang AS chnlang, '' AS chnfield1, '' AS chnfield2,
         CASE mspmainpgm WHEN '' THEN '0' ELSE '' END AS chnlevel
  FROM v_explcall;
CREATE VIEW v_adacmd AS
  WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 6),
       c(n, cmd) AS (VALUES (1, 'L1'), (2, 'L2'), (3, 'L3'), (4, 'L9'), (5, 'S1'), (6, 'S2'), (7, 'S4'), (8, 'A1'),
                            (9, 'N1'), (10, 'E1'), (11, 'ET'), (12, 'BT'), (13, 'RC'), (14, 'OP'))
  SELECT '00012' AS dbid, printf('202612%02d', 14 + i) AS adaday,
         substr('MonTueWedThuFriSatSun', 1 + 3 * i, 3) AS adaweekday, 'ADAPROD' AS adanucleus, 'BATCH' AS adamode,
         '' AS adajob, '' AS adauser, '' AS adafile, '' AS adaresp, cmd AS adacmd,
         (n * 7919 + i * 104729) % 900 + 10 * (15 - n) AS adacalls
  FROM d CROSS JOIN c;
)");
    Display(db, 420, "GRAPHSRCCHAIN", "Programs - Call chain", 0, "v_srcchain",
        Texts({{"UMRDATCLIENT", 4, "Client"}, {"UMRDATENV", 4, "Environment"}, {"CHNSYSTEM", 4, "System"},
            {"CHNSOURCE", 8, "Calling program"}, {"CHNTARGET", 8, "Program"}, {"CHNKIND", 5, "Kind"},
            {"CHNCALL", 8, "Call"}, {"CHNENV", 4, "Environment called"}, {"CHNLANG", 5, "Language"},
            {"CHNFIELD1", 4, ""}, {"CHNFIELD2", 4, ""}, {"CHNLEVEL", 2, "Level"}}));
    Display(db, 310, "GRAPHSMFADACFREQ", "SMF - Adabas command frequency", 0, "v_adacmd",
        {{"DBID", 4, 5, 0, 1, 1, "Database"}, {"ADADAY", 8, 8, 0, 5, 1, "Day"},
            {"ADAWEEKDAY", 4, 3, 0, 1, 0, "Weekday"}, {"ADANUCLEUS", 4, 8, 0, 1, 0, "Nucleus"},
            {"ADAMODE", 4, 5, 0, 1, 0, "Mode"}, {"ADAJOB", 4, 8, 0, 1, 0, ""}, {"ADAUSER", 4, 8, 0, 1, 0, ""},
            {"ADAFILE", 4, 5, 0, 1, 0, ""}, {"ADARESP", 4, 3, 0, 1, 0, ""}, {"ADACMD", 4, 5, 0, 1, 1, "Command"},
            {"ADACALLS", 2, 8, 0, 2, 0, "Calls"}});
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: standin-sitegen OUT.db\n");
        return 2;
    }
    std::string path = argv[1];
    std::string temporary = path + ".part";
    std::remove(temporary.c_str());
    Db db;
    if (sqlite3_open(temporary.c_str(), &db.handle) != SQLITE_OK) {
        std::fprintf(stderr, "standin-sitegen: cannot create %s\n", temporary.c_str());
        return 1;
    }
    db.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    Schema(db);
    Catalogue(db);
    KindDisplays(db);
    SpecialGridDisplays(db);
    Data(db);
    ExplorerSite(db);
    db.ok = db.ok && standin::WriteSources(db.handle);
    db.ok = db.ok && standin::WriteTimeBars(db.handle);
    db.exec("COMMIT");
    sqlite3_close(db.handle);
    if (!db.ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
