#!/usr/bin/env python3
"""An unattended script against the sqlite3 shell on the same 999,999 rows of 7 columns, in the same run.

Adds the rows to a copy of the stand-in's sample site, starts the stand-in on it, and times, best of three runs,
the whole program: start, logon over TLS, a free SQL of every row and its CSV file, against
`sqlite3 -csv SITE 'SELECT * FROM t'` into a file. The program may take at most 3 times as long.
It also times a scan with a condition over all rows and over a tenth of them, less the run over one row, so that
the cost of a scan can be seen to grow linearly.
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

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for i, a in enumerate(sys.argv[1:], 1) if not a.startswith("--") and sys.argv[i - 1] != "--rows"]
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
SITE = os.path.join(BIN, "..", "share", "standin", "sample.db")
ROWS = int(sys.argv[sys.argv.index("--rows") + 1]) if "--rows" in sys.argv else 999999
RUNS = 3
WORDS = ["pay", "Roll", "ledger", "Stock", "bill", "Audit", "order", "Ship", "tax", "Bank"]

SCRIPT = """logon = 'STANDIN;^USER^;^PASS^'
max_data_rows = 0
sql = 'select * from t'
create_csv_file = '^OUT^'
exit
"""
SCAN = """logon = 'STANDIN;^USER^;^PASS^'
sql = 'select * from t where rowid <= ^N^'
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


def best(run, runs=RUNS):
    return min(run() for _ in range(runs))


def program(folder, script, variables):
    path = os.path.join(folder, "bench.bif")
    with open(path, "w") as f:
        f.write(script)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=folder, XDG_CONFIG_HOME=folder, XDG_STATE_HOME=folder, XDG_DATA_HOME=folder)
    args = [os.path.join(BIN, "Qorin"), path, "/silent", "/ini=" + os.path.join(folder, "qorin.ini"),
            "/log=" + os.path.join(folder, "bench.log"), "USER=OPERATOR", "PASS=operator"]
    args += ["%s=%s" % item for item in variables.items()]

    def run():
        start = time.perf_counter()
        rc = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        elapsed = time.perf_counter() - start
        if rc != 0:
            raise SystemExit("the script ended with %d; see %s" % (rc, os.path.join(folder, "bench.log")))
        return elapsed
    return run


def shell(site, out):
    def run():
        with open(out, "w") as sink:
            start = time.perf_counter()
            subprocess.run(["sqlite3", "-csv", site, "SELECT * FROM t"], check=True, stdout=sink)
            return time.perf_counter() - start
    return run


def main():
    with tempfile.TemporaryDirectory(prefix="qorin-script-bench-") as folder:
        site = make_site(folder)
        server = start_standin(site, folder)
        try:
            mine = best(program(folder, SCRIPT, {"OUT": os.path.join(folder, "ours.csv")}))
            peer = best(shell(site, os.path.join(folder, "sqlite.csv")))
            with open(os.path.join(folder, "ours.csv"), "rb") as f:
                lines = sum(1 for _ in f)
            base = best(program(folder, SCAN, {"N": "1"}))
            tenth = best(program(folder, SCAN, {"N": str(ROWS // 10)})) - base
            whole = best(program(folder, SCAN, {"N": str(ROWS)})) - base
        finally:
            server.terminate()
            server.wait()
        ratio = mine / peer
        print("rows %d, CSV lines %d" % (ROWS, lines))
        print("logon, fetch over TLS, CSV / sqlite3 -csv  %7.3f s / %7.3f s = %5.2f (at most 3) %s"
              % (mine, peer, ratio, "ok" if ratio <= 3 else "SLOWER"))
        print("scan of all rows / scan of a tenth         %7.3f s / %7.3f s = %5.2f (linear: about 10; the run of "
              "one row, %.3f s, taken off both)" % (whole, tenth, whole / tenth, base))
        return 0 if ratio <= 3 and lines == ROWS + 1 else 1


if __name__ == "__main__":
    sys.exit(main())
