// Writes the sample site: a bank's nightly batch with a few thousand jobs in applications, their
// dependencies, a week of runs, their JCL, and the catalogue of displays over it. Deterministic: the same
// build gives the same file. Usage: standin-sitegen OUT.db
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A small fixed generator, so that the site does not change with the standard library.
struct Random {
    uint64_t state = 0x5DEECE66DULL;
    uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<uint32_t>(bound)); }
};

struct Db {
    sqlite3* handle = nullptr;
    bool ok = true;
    void exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "standin-sitegen: %s\n  in: %.200s\n", error ? error : "?", sql.c_str());
            sqlite3_free(error);
            ok = false;
        }
    }
};

// One prepared insert, bound by position.
struct Insert {
    sqlite3_stmt* statement = nullptr;
    int at = 0;
    Insert(Db& db, const char* sql) { sqlite3_prepare_v2(db.handle, sql, -1, &statement, nullptr); }
    ~Insert() { sqlite3_finalize(statement); }
    Insert& text(const std::string& value)
    {
        sqlite3_bind_text(statement, ++at, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Insert& number(int64_t value)
    {
        sqlite3_bind_int64(statement, ++at, value);
        return *this;
    }
    Insert& real(double value)
    {
        sqlite3_bind_double(statement, ++at, value);
        return *this;
    }
    Insert& null()
    {
        sqlite3_bind_null(statement, ++at);
        return *this;
    }
    bool run()
    {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        at = 0;
        return rc == SQLITE_DONE;
    }
};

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

std::string Digits(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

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
         j.avg_seconds, j.jcllib, j.member, j.created, j.critical FROM jobs j JOIN applications a ON a.code = j.application;
CREATE VIEW v_runs AS
  SELECT r.jobname, j.application, r.run_date, r.start_time, r.start_stamp, r.end_stamp, r.seconds, r.cpu, r.rc,
         r.status, r.records, r.amount FROM runs r JOIN jobs j ON j.jobname = r.jobname;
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

struct Column {
    const char* name;
    int type, length, precision, format, searchable;
    const char* legend;
};

void Display(Db& db, int id, const char* name, const char* text, int version, const char* source,
    const std::vector<Column>& columns)
{
    Insert display(db, "INSERT INTO displays VALUES(?,?,?,?,?)");
    display.number(id).text(name).text(text).number(version).text(source).run();
    Insert column(db, "INSERT INTO display_columns VALUES(?,?,?,?,?,?,?,?)");
    Insert legend(db, "INSERT INTO legends VALUES(?,?,?)");
    int position = 0;
    for (const Column& c : columns) {
        ++position;
        column.number(id).number(position).text(c.name).number(c.type).number(c.length).number(c.precision);
        column.number(c.format).number(c.searchable).run();
        legend.number(id).number(position).text(c.legend).run();
    }
}

void Catalogue(Db& db)
{
    // Type codes: 1, 2 integer, 3 float, 4, 5, 6, 11 text, 7 decimal, 8 date, 9 time, 10 timestamp, 13 big.
    Display(db, 100, "GRAPHOPC", "Batch - Jobs - Job overview", 1, "v_jobs",
        {{"JOBNAME", 4, 8, 0, 1, 1, "Job name"}, {"APPLICATION", 4, 3, 0, 1, 1, "Application"},
            {"APPNAME", 5, 24, 0, 16, 0, "Application name"}, {"DESCRIPTION", 5, 40, 0, 16, 1, "Description"},
            {"OWNER", 4, 8, 0, 1, 1, "Owner"}, {"CLASS", 4, 1, 0, 1, 1, "Job class"},
            {"PRIORITY", 1, 4, 0, 2, 1, "Priority"}, {"PLAN_START", 9, 6, 0, 8, 1, "Planned start"},
            {"AVG_SECONDS", 2, 6, 0, 2, 0, "Average run time (s)"}, {"JCLLIB", 6, 20, 0, 1, 1, "JCL library"},
            {"MEMBER", 4, 8, 0, 1, 1, "Member"}, {"CREATED", 8, 8, 0, 5, 1, "Created"},
            {"CRITICAL", 11, 1, 0, 1, 1, "Critical path"}});
    Display(db, 110, "GRAPHOPCRUN", "Batch - Jobs - Run times", 1, "v_runs",
        {{"JOBNAME", 4, 8, 0, 1, 1, "Job name"}, {"APPLICATION", 4, 3, 0, 1, 1, "Application"},
            {"RUN_DATE", 8, 8, 0, 31, 1, "Run date"}, {"START_TIME", 9, 6, 0, 8, 1, "Start"},
            {"START_STAMP", 10, 14, 0, 10, 1, "Started"}, {"END_STAMP", 10, 14, 0, 10, 1, "Ended"},
            {"SECONDS", 2, 6, 0, 2, 1, "Run time (s)"}, {"CPU", 3, 9, 2, 2, 0, "CPU seconds"},
            {"RC", 1, 4, 0, 3, 1, "Return code"}, {"STATUS", 4, 8, 0, 1, 1, "Status"},
            {"RECORDS", 13, 12, 0, 2, 1, "Records"}, {"AMOUNT", 7, 16, 2, 2, 0, "Amount posted"}});
    Display(db, 120, "GRAPHOPCDEP", "Batch - Dependencies - Predecessors and successors", 1, "v_dependencies",
        {{"PRED_JOB", 4, 8, 0, 1, 1, "Predecessor"}, {"PRED_APP", 4, 3, 0, 1, 1, "Predecessor application"},
            {"SUCC_JOB", 4, 8, 0, 1, 1, "Successor"}, {"SUCC_APP", 4, 3, 0, 1, 1, "Successor application"},
            {"KIND", 4, 4, 0, 1, 1, "Kind"}});
    Display(db, 130, "GRAPHOPCCP", "Batch - Dependencies - Job net by levels", 1, "v_jobs",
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
    Insert command(db, "INSERT INTO line_commands VALUES(?,?,?,?,?,?,?,?,?,?)");
    struct Command {
        int display, number;
        const char *name, *text;
        int oneRow, result;
        const char *condition, *keys;
        int browse, zos;
    };
    const Command commands[] = {
        {100, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "1", 0, 0},
        {100, 2, "PRED", "Dependencies - Predecessors", 0, 120, "succ_job = ?", "1", 0, 0},
        {100, 3, "SUCC", "Dependencies - Successors", 0, 120, "pred_job = ?", "1", 0, 0},
        {100, 4, "BROWSE", "Browse JCL", 1, 200, "dsn = ? AND member = ?", "10,11", 1, 0},
        {100, 5, "HOLD", "Hold job (z/OS logon)", 1, 100, "jobname = ?", "1", 0, 1},
        {110, 1, "JOB", "Job definition", 1, 100, "jobname = ?", "1", 0, 0},
        {120, 1, "PREDJOB", "Predecessor job", 1, 100, "jobname = ?", "1", 0, 0},
        {120, 2, "SUCCJOB", "Successor job", 1, 100, "jobname = ?", "3", 0, 0},
        {130, 1, "RUNS", "Run times", 0, 110, "jobname = ?", "1", 0, 0},
    };
    for (const Command& c : commands) {
        command.number(c.display).number(c.number).text(c.name).text(c.text).number(c.oneRow).number(c.result);
        command.text(c.condition).text(c.keys).number(c.browse).number(c.zos).run();
    }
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
    Data(db);
    db.exec("COMMIT");
    sqlite3_close(db.handle);
    if (!db.ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
