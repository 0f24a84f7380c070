// The sample site's time-bar displays: the week of job runs as bars grouped by application and coloured by
// their outcome, a year of a million runs for the benchmarks, made on the fly like the job history, and the
// SMF run times of the first runs with their waits.
#include "site_timebars.h"

#include <cstdio>

namespace standin {

bool WriteTimeBars(sqlite3* db)
{
    static const char* const kSql = R"(
CREATE VIEW v_bar_history AS
  WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
  SELECT printf('%07d', i + 1) AS seqno, j.jobname, j.application,
         strftime('%Y%m%d%H%M%S', '2026-01-01', '+' || (i / 2800) || ' days',
                  '+' || ((i * 7919) % 86400) || ' seconds') AS start_stamp,
         (i * 37) % 7200 + 5 AS seconds
  FROM n CROSS JOIN jobs j WHERE j.rowid = 1 + i % 3000;
-- SMF run times of the first week's runs, as a server with CUSTPARM SMFPARM:OUTPRECFULL sends them: the four
-- durations in hundredths of a second. The first rows carry the rounding cases 49, 50, 149 and 150.
CREATE VIEW v_smf_runs AS
  WITH r AS (SELECT rowid AS n, * FROM runs WHERE rowid <= 2400),
       d AS (SELECT r.*, CASE WHEN n <= 4 THEN (CASE n WHEN 1 THEN 49 WHEN 2 THEN 50 WHEN 3 THEN 149 ELSE 150 END)
                              ELSE seconds * 100 + (n * 37) % 100 END AS duration,
                         (n * 7919) % 90000 AS twait,
                         CASE WHEN n % 5 = 0 THEN (n * 131) % 6000 ELSE 0 END AS enq,
                         (n * 17) % 1500 AS dev FROM r)
  SELECT d.jobname, j.application,
         strftime('%Y%m%d%H%M%S', printf('%s-%s-%s %s:%s:%s', substr(start_stamp, 1, 4), substr(start_stamp, 5, 2),
                  substr(start_stamp, 7, 2), substr(start_stamp, 9, 2), substr(start_stamp, 11, 2),
                  substr(start_stamp, 13, 2)), '-' || (twait / 100) || ' seconds') AS submit_stamp,
         start_stamp, duration AS smfduration, twait AS smftwait, enq AS smfwaitenq, dev AS smfwaitdev,
         coalesce(rc, 12) AS rc
  FROM d JOIN jobs j ON j.jobname = d.jobname;
INSERT INTO displays VALUES(150, 'BARJOBRUN', 'Batch - Jobs - Run time bars', 1, 'v_runs'),
                           (160, 'BARJOBHIST', 'SMF - Job history bars', 1, 'v_bar_history'),
                           (170, 'BARSMFRUN', 'SMF - Run times and waits', 1, 'v_smf_runs');
INSERT INTO display_columns VALUES
  (150, 1, 'JOBNAME', 4, 8, 0, 1, 1), (150, 2, 'APPLICATION', 4, 3, 0, 1, 1), (150, 3, 'RUN_DATE', 8, 8, 0, 31, 1),
  (150, 4, 'START_TIME', 9, 6, 0, 8, 1), (150, 5, 'START_STAMP', 10, 14, 0, 10, 1),
  (150, 6, 'END_STAMP', 10, 14, 0, 10, 1), (150, 7, 'SECONDS', 2, 6, 0, 2, 1), (150, 8, 'CPU', 3, 9, 2, 2, 0),
  (150, 9, 'RC', 1, 4, 0, 3, 1), (150, 10, 'STATUS', 4, 8, 0, 1, 1), (150, 11, 'RECORDS', 13, 12, 0, 2, 1),
  (150, 12, 'AMOUNT', 7, 16, 2, 2, 0),
  (160, 1, 'SEQNO', 4, 7, 0, 1, 1), (160, 2, 'JOBNAME', 4, 8, 0, 1, 1), (160, 3, 'APPLICATION', 4, 3, 0, 1, 1),
  (160, 4, 'START_STAMP', 10, 14, 0, 10, 0), (160, 5, 'SECONDS', 2, 6, 0, 2, 0),
  (170, 1, 'JOBNAME', 4, 8, 0, 1, 1), (170, 2, 'APPLICATION', 4, 3, 0, 1, 1),
  (170, 3, 'SUBMIT_STAMP', 10, 14, 0, 10, 0), (170, 4, 'START_STAMP', 10, 14, 0, 10, 1),
  (170, 5, 'SMFDURATION', 1, 9, 0, 2, 0), (170, 6, 'SMFTWAIT', 1, 9, 0, 2, 0), (170, 7, 'SMFWAITENQ', 1, 9, 0, 2, 0),
  (170, 8, 'SMFWAITDEV', 1, 9, 0, 2, 0), (170, 9, 'RC', 1, 4, 0, 3, 1);
INSERT INTO legends VALUES
  (150, 1, 'Job name'), (150, 2, 'Application'), (150, 3, 'Run date'), (150, 4, 'Start'), (150, 5, 'Started'),
  (150, 6, 'Ended'), (150, 7, 'Run time (s)'), (150, 8, 'CPU seconds'), (150, 9, 'Return code'),
  (150, 10, 'Status'), (150, 11, 'Records'), (150, 12, 'Amount posted'),
  (160, 1, 'Sequence'), (160, 2, 'Job name'), (160, 3, 'Application'), (160, 4, 'Started'),
  (160, 5, 'Run time (s)'),
  (170, 1, 'Job name'), (170, 2, 'Application'), (170, 3, 'Submitted'), (170, 4, 'Started'),
  (170, 5, 'Run time (1/100 s)'), (170, 6, 'Initiator wait (1/100 s)'), (170, 7, 'Enqueue wait (1/100 s)'),
  (170, 8, 'Device wait (1/100 s)'), (170, 9, 'Return code');
INSERT INTO line_commands VALUES
  (150, 1, 'JOB', 'Job definition', 1, 100, 'jobname = ?', '1', 0, 0),
  (150, 2, 'RUNS', 'Run times', 0, 110, 'jobname = ?', '1', 0, 0),
  (160, 1, 'JOB', 'Job definition', 1, 100, 'jobname = ?', '2', 0, 0),
  (170, 1, 'JOB', 'Job definition', 1, 100, 'jobname = ?', '1', 0, 0);
)";
    char* error = nullptr;
    if (sqlite3_exec(db, kSql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "standin-sitegen: time bars: %s\n", error ? error : "?");
    sqlite3_free(error);
    return false;
}

}  // namespace standin
