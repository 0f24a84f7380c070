#!/usr/bin/env python3
"""Result tables against the sqlite3 shell on the same 999,999 rows of 7 columns, in the same run.

Writes the rows as a .dat document and as an SQLite table, then times, best of three runs each:
  CSV export              against  sqlite3 -csv 'SELECT * FROM t'
  sort by a text column   against  SELECT rowid FROM t ORDER BY jobname
  filter (substring)      against  SELECT count(*) FROM t WHERE appl LIKE '%pay%'
  group by a text column  against  SELECT appl, count(*) FROM t GROUP BY appl
  opening the .dat to the grid's first paint  against  its -csv dump (at most twice)
  a scroll repaint at 999,999 rows  against  the same at 1,000 rows (the same cells, at most 1.5 times the time)
and checks every operation's peak memory, the XLSX export's included, against twice the rows' bytes + 150 MB.
Usage: tables_vs_sqlite.py [BIN_DIR] [--rows N]
"""
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "tables-bench")
ROWS = int(sys.argv[sys.argv.index("--rows") + 1]) if "--rows" in sys.argv else 999999
RUNS = 3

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


def best(run, runs=RUNS):
    return min(run() for _ in range(runs))


def ours(*args, runs=RUNS, third=None):
    def run():
        out = subprocess.run([BENCH, *args], check=True, capture_output=True, text=True).stdout.split()
        ours.peaks[args[0]] = max(ours.peaks.get(args[0], 0), int(out[1]))
        if third is not None:
            third.append(int(out[2]))
        return float(out[0])
    return best(run, runs)


ours.peaks = {}


def shell(db, sql, out=os.devnull, csv=False):
    def run():
        with open(out, "w") as sink:
            start = time.perf_counter()
            subprocess.run(["sqlite3"] + (["-csv"] if csv else []) + [db, sql], check=True, stdout=sink)
            return time.perf_counter() - start
    return best(run)


def main():
    with tempfile.TemporaryDirectory(prefix="qorin-tables-bench-") as folder:
        dat, db, row_bytes = write_files(folder)
        print("rows %d, row bytes %d" % (ROWS, row_bytes))
        failed = False
        checks = [
            ("CSV export / sqlite3 -csv", ours("csv", dat, os.path.join(folder, "ours.csv")),
             shell(db, "SELECT * FROM t", os.path.join(folder, "sqlite.csv"), csv=True), 1.0),
            ("sort by text / ORDER BY", ours("sort", dat, "1"), shell(db, "SELECT rowid FROM t ORDER BY jobname"), 1.0),
            ("filter / LIKE", ours("filter", dat, "2", "pay"),
             shell(db, "SELECT count(*) FROM t WHERE appl LIKE '%pay%'"), 1.0),
            ("group / GROUP BY", ours("group", dat, "2"), shell(db, "SELECT appl, count(*) FROM t GROUP BY appl"), 1.0),
            ("open .dat / sqlite3 -csv dump", ours("open", dat), shell(db, "SELECT * FROM t", csv=True), 2.0),
            ("open to first paint / dump", ours("paint", dat), shell(db, "SELECT * FROM t", csv=True), 2.0),
        ]
        small, _, _ = write_files(folder, 1000, "small")
        cells_big, cells_small = [], []
        big_scroll = ours("scroll", dat, third=cells_big)
        small_scroll = ours("scroll", small, third=cells_small)
        checks.append(("scroll repaint 999,999 / 1,000", big_scroll, small_scroll, 1.5))
        if cells_big[0] != cells_small[0]:
            print("scroll repaint reads %d cells at 999,999 rows, %d at 1,000" % (cells_big[0], cells_small[0]))
            failed = True
        xlsx = ours("xlsx", dat, os.path.join(folder, "ours.xlsx"), runs=1)
        for name, mine, peer, bound in checks:
            ratio = mine / peer
            verdict = "ok" if ratio <= bound else "SLOWER"
            failed = failed or ratio > bound
            print("%-32s %9.5f s / %9.5f s = %5.2f (at most %.1f) %s" % (name, mine, peer, ratio, bound, verdict))
        print("%-32s %7.3f s (no peer; its memory is checked below)" % ("XLSX export", xlsx))
        limit = 2 * row_bytes + 150 * 1024 * 1024
        for what, peak in sorted(ours.peaks.items()):
            verdict = "ok" if peak <= limit else "OVER"
            failed = failed or peak > limit
            print("peak memory %-6s %6.1f MB / (2 x rows + 150 MB = %6.1f MB) = %4.2f %s"
                  % (what, peak / 2 ** 20, limit / 2 ** 20, peak / limit, verdict))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
