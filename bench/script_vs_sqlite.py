#!/usr/bin/env python3
"""An unattended script against the sqlite3 shell on the same 999,999 rows of 7 columns, in the same run.

Adds the rows to a copy of the stand-in's sample site and starts the stand-in on it. Every figure is a whole
process on each side, the sides run in turn and the figures are medians (runs.py); the lines each side writes
are compared:
  start, logon over TLS, a free SQL of every row and its CSV file   against  sqlite3 -csv 'SELECT * FROM t'
  the same with sort = 'JOBNAME;-RECORDS' before the CSV              against  ... ORDER BY jobname, records DESC
  a scan with one `if` over every row (no file)                       against  our fetch and CSV of the same rows
and the peak memory of the sorting run against the size of the CSV file. The lines compared are the CSV files'
lines, and for the scan the rows its log says it ran (plus a header) against the lines of our CSV file. The
scan's log gets two status lines a row and a message for each row the `if` lets through, every one written to
the file as it is made. A last row shows what those writes cost alone: line-writes writes the lines of the scan's
log, one call each, against the same fetch and CSV (no bound; the scan cannot take less).
Usage: script_vs_sqlite.py [BIN_DIR] [--rows N]
"""
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for i, a in enumerate(sys.argv[1:], 1) if not a.startswith("--") and sys.argv[i - 1] != "--rows"]
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
SITE = os.path.join(BIN, "..", "share", "standin", "sample.db")
ROWS = int(sys.argv[sys.argv.index("--rows") + 1]) if "--rows" in sys.argv else 999999
WORDS = ["pay", "Roll", "ledger", "Stock", "bill", "Audit", "order", "Ship", "tax", "Bank"]

SCRIPT = """logon = 'STANDIN;^USER^;^PASS^'
max_data_rows = 0
sql = 'select * from t'
create_csv_file = '^OUT^'
exit
"""
SORTED = """logon = 'STANDIN;^USER^;^PASS^'
max_data_rows = 0
sql = 'select * from t'
sort = 'JOBNAME;-RECORDS'
create_csv_file = '^OUT^'
exit
"""
SCAN = """logon = 'STANDIN;^USER^;^PASS^'
max_data_rows = 0
sql = 'select * from t'
scan = ''
  if DURATION > 50000000
    set_title = 'x'
  end-if
end-scan
exit
"""


def make_site(folder):
    site = os.path.join(folder, "site.db")
    shutil.copyfile(SITE, site)
    rng = random.Random(1999)
    con = sqlite3.connect(site)
    con.execute("CREATE TABLE t(jobname TEXT, appl TEXT, rundate TEXT, start TEXT, duration INTEGER, "
                "records INTEGER, cpu TEXT)")
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    appls = [(rng.choice(WORDS) + " " + rng.choice(WORDS) + " %04d" % n)[:16] for n in range(2000)]
    batch = []
    for _ in range(ROWS):
        batch.append(("".join(rng.choice(letters) for _ in range(8)), rng.choice(appls),
                      "2024-%02d-%02d" % (rng.randint(1, 12), rng.randint(1, 28)),
                      "%02d:%02d:%02d" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)),
                      rng.randint(0, 99999999), rng.randint(-10 ** 18 + 1, 9 * 10 ** 18),
                      "%d.%02d" % (rng.randint(0, 999999), rng.randint(0, 99))))
        if len(batch) == 100000:
            con.executemany("INSERT INTO t VALUES (?,?,?,?,?,?,?)", batch)
            batch = []
    con.executemany("INSERT INTO t VALUES (?,?,?,?,?,?,?)", batch)
    con.commit()
    con.close()
    return site


def start_standin(site, folder):
    env = dict(os.environ, STANDIN_USER="OPERATOR", STANDIN_PASSWORD="operator")
    out = open(os.path.join(folder, "standin.out"), "w")
    server = subprocess.Popen([os.path.join(BIN, "ulmix-standin"), "--site", site, "--config-out", folder],
                              stdout=out, stderr=subprocess.STDOUT, env=env)
    for _ in range(200):
        with open(os.path.join(folder, "standin.out")) as f:
            if any(line.startswith("ready") for line in f):
                return server
        if server.poll() is not None:
            raise SystemExit("the stand-in did not start")
        time.sleep(0.05)
    server.kill()
    raise SystemExit("the stand-in did not get ready")


def program(folder, name, script, variables, out=None):
    """A whole Qorin process running the script; (seconds, lines of its CSV file, or without one the rows its
    log says a scan ran)."""
    path = os.path.join(folder, name + ".bif")
    with open(path, "w") as f:
        f.write(script)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=folder, XDG_CONFIG_HOME=folder, XDG_STATE_HOME=folder, XDG_DATA_HOME=folder)
    args = [os.path.join(BIN, "Qorin"), path, "/silent", "/ini=" + os.path.join(folder, "qorin.ini"),
            "/log=" + os.path.join(folder, name + ".log"), "USER=OPERATOR", "PASS=operator"]
    args += ["%s=%s" % item for item in dict(variables, **({"OUT": out} if out else {})).items()]

    def run():
        seconds, _ = runs.run(args, env=env)
        if seconds is None or seconds < 0:
            raise SystemExit("the script failed; see %s" % os.path.join(folder, name + ".log"))
        return seconds, count_lines(out) if out else scanned_rows(os.path.join(folder, name + ".log"))
    run.args, run.env = args, env
    return run


def count_lines(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


def scanned_rows(log):
    with open(log, "rb") as f:
        return sum(1 for line in f if b" S scan started at line: " in line)


def line_writes(folder):
    """The lines of the scan's log written again, one call each; (seconds, lines written)."""
    def run():
        seconds, out = runs.run([os.path.join(BIN, "line-writes"), os.path.join(folder, "scan.log"),
                                 os.path.join(folder, "floor.log")])
        if seconds is None or seconds < 0:
            raise SystemExit("line-writes failed")
        return seconds, int(out)
    return run


def shell(site, sql, out):
    def run():
        seconds, _ = runs.run(["sqlite3", "-csv", site, sql], stdout=out)
        return seconds, count_lines(out)
    return run


def peak_kib(side):
    """The peak resident memory of one more run of the side, in KiB."""
    report = side.args[0] + ".peak"
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + side.args, env=side.env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(report) as f:
        value = int(f.read().split()[-1])
    os.remove(report)
    return value


def main():
    with tempfile.TemporaryDirectory(prefix="qorin-script-bench-") as folder:
        site = make_site(folder)
        server = start_standin(site, folder)
        ours_csv, peer_csv = os.path.join(folder, "ours.csv"), os.path.join(folder, "sqlite.csv")
        try:
            fetch = program(folder, "fetch", SCRIPT, {}, ours_csv)
            (fetch_s, fetch_n), (dump_s, dump_n) = runs.alternate([fetch, shell(site, "SELECT * FROM t", peer_csv)])
            sorted_run = program(folder, "sorted", SORTED, {}, ours_csv)
            (sort_s, sort_n), (order_s, order_n) = runs.alternate(
                [sorted_run, shell(site, "SELECT * FROM t ORDER BY jobname, records DESC", peer_csv)])
            csv_bytes = os.path.getsize(ours_csv)
            peak = peak_kib(sorted_run) * 1024
            (scan_s, scan_n), (fetch2_s, fetch2_n) = runs.alternate([program(folder, "scan", SCAN, {}), fetch])
            (floor_s, floor_n), (fetch3_s, _) = runs.alternate([line_writes(folder), fetch])
            log_lines = count_lines(os.path.join(folder, "scan.log"))
        finally:
            server.terminate()
            server.wait()
        print("rows %d; whole processes in turn, median of %d runs, at most %d cores (a shared machine, load %.1f)"
              % (ROWS, runs.RUNS, runs.CORES, os.getloadavg()[0]))
        print("%-48s %9s %9s %6s %-12s %15s" % ("ours / peer", "ours", "peer", "ratio", "bound", "lines"))
        failed = False
        for name, mine, peer, bound, lines, unit in (
                ("fetch, CSV / sqlite3 -csv", fetch_s, dump_s, 3.0, (fetch_n[0], dump_n[0] + 1), "s"),
                ("fetch, sort on two keys, CSV / ORDER BY", sort_s, order_s, 1.5, (sort_n[0], order_n[0] + 1), "s"),
                ("scan with one if / fetch, CSV", scan_s, fetch2_s, 1.0, (scan_n[0] + 1, fetch2_n[0]), "s"),
                ("peak memory of the sorting run / CSV size", peak / 2 ** 20, csv_bytes / 2 ** 20, 3.0, None, "MB"),
                ("the scan's log lines, a write each / fetch, CSV", floor_s, fetch3_s, None, (floor_n[0], log_lines),
                 "s")):
            ratio = mine / peer
            same = lines is None or lines[0] == lines[1]
            if bound is None:
                verdict = "" if same else "LINES"
            else:
                verdict = ("ok" if ratio <= bound else "SLOWER" if unit == "s" else "OVER") if same else "LINES"
            failed = failed or verdict not in ("ok", "")
            print("%-48s %7.3f %s %7.3f %s %6.2f %-12s %15s" % (name, mine, unit.ljust(2), peer, unit.ljust(2), ratio,
                                                              "%.1f %s" % (bound, verdict) if bound else "- " + verdict,
                                                              "%d/%d" % lines if lines else "-"))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
