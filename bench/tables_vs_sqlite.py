#!/usr/bin/env python3
"""Result tables against the sqlite3 shell on the same 999,999 rows of 7 columns, in the same run.

Writes the rows as a .dat document and as an SQLite table. Each operation is one whole process on each side,
the two run in turn and the figures are medians (runs.py); the counts each side gives are compared:
  CSV export              against  sqlite3 -csv 'SELECT * FROM t'                         (rows written)
  sort by a text column   against  SELECT rowid FROM t ORDER BY jobname                   (rows sorted)
  filter (substring)      against  SELECT count(*) FROM t WHERE appl LIKE '%pay%'         (rows found)
  group by a text column  against  SELECT appl, count(*) FROM t GROUP BY appl             (groups)
  opening the .dat to the grid's first paint  against  its -csv dump (at most twice)      (rows)
Beside the whole processes, the operation alone in a loaded process against the query alone in sqlite3 with the
table in memory (`sqlite3 :memory:`, `.restore`, `.timer on`). Then a scroll repaint at 999,999 rows against the
same at 1,000 rows (the same cells, at most 1.5 times the time), and every operation's peak memory, the XLSX
export's included, against twice the rows' bytes + 150 MB.
Usage: tables_vs_sqlite.py [BIN_DIR] [--rows N]
"""
import os
import random
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "tables-bench")
ROWS = int(sys.argv[sys.argv.index("--rows") + 1]) if "--rows" in sys.argv else 999999

# Column: header, start, len, prec, type, plen, format.
COLUMNS = [("JOBNAME", 1, 8, 0, 4, 8, 1), ("APPL", 9, 16, 0, 4, 16, 1), ("RUNDATE", 25, 8, 0, 8, 10, 5),
           ("START", 33, 6, 0, 9, 8, 8), ("DURATION", 39, 9, 0, 1, 9, 2), ("RECORDS", 48, 19, 0, 13, 19, 2),
           ("CPU", 67, 10, 2, 7, 10, 2)]
WORDS = ["pay", "Roll", "ledger", "Stock", "bill", "Audit", "order", "Ship", "tax", "Bank"]


def generate(rng):
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    appls = [(rng.choice(WORDS) + " " + rng.choice(WORDS) + " %04d" % n)[:16] for n in range(2000)]
    for n in range(ROWS):
        job = "".join(rng.choice(letters) for _ in range(8))
        appl = rng.choice(appls)
        day = "2024%02d%02d" % (rng.randint(1, 12), rng.randint(1, 28))
        start = "%02d%02d%02d" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59))
        duration = rng.randint(0, 99999999)
        records = rng.randint(-10 ** 18 + 1, 9 * 10 ** 18)
        cpu = "%d.%02d" % (rng.randint(0, 999999), rng.randint(0, 99))
        yield job, appl, day, start, duration, records, cpu


def row_text(r):
    return (r[0].ljust(8) + r[1].ljust(16) + r[2] + r[3] + str(r[4]).rjust(9) + str(r[5]).rjust(19) + r[6].rjust(10))


def write_files(folder, rows=None, name="runs"):
    global ROWS
    saved, ROWS = ROWS, rows or ROWS
    try:
        return write_rows(folder, name)
    finally:
        ROWS = saved


def write_rows(folder, name):
    rng = random.Random(1999)
    dat, db = os.path.join(folder, name + ".dat"), os.path.join(folder, name + ".db")
    con = sqlite3.connect(db)
    con.execute("CREATE TABLE t(jobname TEXT, appl TEXT, rundate TEXT, start TEXT, duration INTEGER, records INTEGER, "
                "cpu TEXT)")
    row_bytes = 0
    with open(dat, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("[BROWSE_DEF]\nDSPL_VER=0\nSQL=\nRuns\nRUNS\n1\n%d\n%d\n0\n0\n[BROWSE_LNCMDS]\n[BROWSE_COLTAB]\n"
                % (ROWS, len(COLUMNS)))
        for header, start, length, prec, typ, plen, fmt in COLUMNS:
            f.write("%d\n%s\n%d\n%d\n%d\n%d\n0\n%d\n%s\n" % (plen, header, start, length, prec, typ, fmt, header))
        f.write("[BROWSE_DATATAB]\n")
        batch = []
        for r in generate(rng):
            text = row_text(r)
            row_bytes += len(text)
            f.write(text + "\n")
            batch.append((r[0], r[1], "%s.%s.%s" % (r[2][6:], r[2][4:6], r[2][:4]),
                          "%s:%s:%s" % (r[3][:2], r[3][2:4], r[3][4:]), r[4], r[5], r[6]))
            if len(batch) == 100000:
                con.executemany("INSERT INTO t VALUES (?,?,?,?,?,?,?)", batch)
                batch = []
        con.executemany("INSERT INTO t VALUES (?,?,?,?,?,?,?)", batch)
    con.commit()
    con.close()
    return dat, db, row_bytes


def ours(*args):
    """A whole tables-bench process: (wall seconds, (seconds of the operation alone, peak bytes, count))."""
    def run():
        wall, out = runs.run([BENCH, *args])
        seconds, peak, count = out.split()[:3]
        return wall, (float(seconds), int(peak), int(count))
    return run


def shell(db, sql, csv=False, out=os.devnull):
    """A whole sqlite3 process: (wall seconds, the lines it printed, or the one number it printed)."""
    def run():
        cmd = ["sqlite3"] + (["-csv"] if csv else []) + [db, sql]
        if out != os.devnull:
            wall, _ = runs.run(cmd, stdout=out)
            with open(out) as f:
                return wall, sum(1 for _ in f)
        wall, text = runs.run(cmd)
        lines = text.splitlines()
        return wall, int(lines[0]) if len(lines) == 1 and lines[0].isdigit() else len(lines)
    return run


def in_memory(db, sql):
    """The query alone, the table already in memory, as sqlite3's timer gives it (its rows go to /dev/null)."""
    def run():
        script = ".restore %s\n.output /dev/null\n.timer on\n%s;\n" % (db, sql)
        done = subprocess.run(["sqlite3", ":memory:"], input=script, check=True, capture_output=True, text=True)
        real = [line for line in done.stdout.splitlines() if line.startswith("Run Time:")]
        return float(real[-1].split()[3]), None
    return run


def main():
    with tempfile.TemporaryDirectory(prefix="qorin-tables-bench-") as folder:
        dat, db, row_bytes = write_files(folder)
        print("rows %d, row bytes %d; whole processes in turn, median of %d runs, at most %d cores"
              % (ROWS, row_bytes, runs.RUNS, runs.CORES))
        failed = False
        peaks = {}
        cases = [
            ("CSV export / sqlite3 -csv", ["csv", dat, os.path.join(folder, "ours.csv")],
             shell(db, "SELECT * FROM t", csv=True, out=os.path.join(folder, "sqlite.csv")), None, 1.0),
            ("sort by text / ORDER BY", ["sort", dat, "1"], shell(db, "SELECT rowid FROM t ORDER BY jobname"),
             "SELECT rowid FROM t ORDER BY jobname", 1.0),
            ("filter / LIKE", ["filter", dat, "2", "pay"], shell(db, "SELECT count(*) FROM t WHERE appl LIKE '%pay%'"),
             "SELECT count(*) FROM t WHERE appl LIKE '%pay%'", 1.0),
            ("group / GROUP BY", ["group", dat, "2"], shell(db, "SELECT appl, count(*) FROM t GROUP BY appl"),
             "SELECT appl, count(*) FROM t GROUP BY appl", 1.0),
            ("open .dat / sqlite3 -csv dump", ["open", dat], shell(db, "SELECT * FROM t", csv=True), None, 2.0),
            ("open to first paint / dump", ["paint", dat], shell(db, "SELECT * FROM t", csv=True), None, 2.0),
        ]
        print("%-30s %9s %9s %6s %-9s %9s %9s %6s %14s" % ("whole processes", "ours s", "sqlite s", "ratio", "bound",
                                                          "alone s", "memory s", "ratio", "counts"))
        for name, args, peer, memory_sql, bound in cases:
            sides = [ours(*args), peer] + ([in_memory(db, memory_sql)] if memory_sql else [])
            measured = runs.alternate(sides)
            (mine, mine_runs), (theirs, their_runs) = measured[:2]
            alone = sorted(r[0] for r in mine_runs)[len(mine_runs) // 2]
            memory = measured[2][0] if memory_sql else None
            peaks[args[0]] = max(r[1] for r in mine_runs)
            count, peer_count = mine_runs[0][2], their_runs[0]
            same = count == peer_count
            ratio = mine / theirs
            verdict = "ok" if ratio <= bound and same else "SLOWER" if same else "COUNTS"
            failed = failed or verdict != "ok"
            print("%-30s %9.4f %9.4f %6.2f %-9s %9.4f %9s %6s %6d/%-7d" % (
                name, mine, theirs, ratio, "%.1f %s" % (bound, verdict), alone, runs.fmt(memory, 9, 4),
                runs.fmt(runs.ratio(alone, memory), 6), count, peer_count))
        small, _, _ = write_files(folder, 1000, "small")
        (_, big), (_, little) = runs.alternate([ours("scroll", dat), ours("scroll", small)])
        big_s, little_s = (sorted(r[0] for r in side)[len(side) // 2] for side in (big, little))
        cells_big, cells_small = big[0][2], little[0][2]
        verdict = "ok" if big_s <= 1.5 * little_s and cells_big == cells_small else "SLOWER"
        failed = failed or verdict != "ok"
        print("%-30s %9.5f %9.5f %6.2f %-9s cells %d/%d" % ("scroll repaint 999,999 / 1,000", big_s, little_s,
                                                          big_s / little_s, "1.5 " + verdict, cells_big, cells_small))
        wall, (xlsx, peaks["xlsx"], _) = ours("xlsx", dat, os.path.join(folder, "ours.xlsx"))()
        print("%-30s %9.3f s (no peer; its memory is checked below)" % ("XLSX export, one run", wall))
        limit = 2 * row_bytes + 150 * 1024 * 1024
        for what, peak in sorted(peaks.items()):
            verdict = "ok" if peak <= limit else "OVER"
            failed = failed or peak > limit
            print("peak memory %-6s %6.1f MB / (2 x rows + 150 MB = %6.1f MB) = %4.2f %s"
                  % (what, peak / 2 ** 20, limit / 2 ** 20, peak / limit, verdict))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
