// The sample site's time-bar displays: the week of job runs as bars grouped by application and coloured by
// their outcome, and a year of a million runs for the benchmarks, made on the fly like the job history.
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
INSERT INTO displays VALUES(150, 'BARJOBRUN', 'Batch - Jobs - Run time bars', 1, 'v_runs'),
                           (160, 'BARJOBHIST', 'SMF - Job history bars', 1, 'v_bar_history');
INSERT INTO display_columns VALUES
  (150, 1, 'JOBNAME', 4, 8, 0, 1, 1), (150, 2, 'APPLICATION', 4, 3, 0, 1, 1), (150, 3, 'RUN_DATE', 8, 8, 0, 31, 1),
  (150, 4, 'START_TIME', 9, 6, 0, 8, 1), (150, 5, 'START_STAMP', 10, 14, 0, 10, 1),
  (150, 6, 'END_STAMP', 10, 14, 0, 10, 1), (150, 7, 'SECONDS', 2, 6, 0, 2, 1), (150, 8, 'CPU', 3, 9, 2, 2, 0),
  (150, 9, 'RC', 1, 4, 0, 3, 1), (150, 10, 'STATUS', 4, 8, 0, 1, 1), (150, 11, 'RECORDS', 13, 12, 0, 2, 1),
  (150, 12, 'AMOUNT', 7, 16, 2, 2, 0),
  (160, 1, 'SEQNO', 4, 7, 0, 1, 0), (160, 2, 'JOBNAME', 4, 8, 0, 1, 1), (160, 3, 'APPLICATION', 4, 3, 0, 1, 1),
  (160, 4, 'START_STAMP', 10, 14, 0, 10, 0), (160, 5, 'SECONDS', 2, 6, 0, 2, 0);
INSERT INTO legends VALUES
  (150, 1, 'Job name'), (150, 2, 'Application'), (150, 3, 'Run date'), (150, 4, 'Start'), (150, 5, 'Started'),
  (150, 6, 'Ended'), (150, 7, 'Run time (s)'), (150, 8, 'CPU seconds'), (150, 9, 'Return code'),
  (150, 10, 'Status'), (150, 11, 'Records'), (150, 12, 'Amount posted'),
  (160, 1, 'Sequence'), (160, 2, 'Job name'), (160, 3, 'Application'), (160, 4, 'Started'),
  (160, 5, 'Run time (s)');
INSERT INTO line_commands VALUES
  (150, 1, 'JOB', 'Job definition', 1, 100, 'jobname = ?', '1', 0, 0),
  (150, 2, 'RUNS', 'Run times', 0, 110, 'jobname = ?', '1', 0, 0),
  (160, 1, 'JOB', 'Job definition', 1, 100, 'jobname = ?', '2', 0, 0);
)";
    char* error = nullptr;
    if (sqlite3_exec(db, kSql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "standin-sitegen: time bars: %s\n", error ? error : "?");
    sqlite3_free(error);
    return false;
}

}  // namespace standin
