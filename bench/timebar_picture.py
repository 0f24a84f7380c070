#!/usr/bin/env python3
"""A script's time-bar picture of the stand-in's job history (display BARJOBHIST, every group expanded, so one
data line and one bar a row) at 10,000, 100,000 and 1,000,000 rows, against the CSV export of the same rows in
the same run. Each run is one whole process of the program: it fetches the rows once, writes them as CSV twice
and then as a PNG picture at the size rules' caps (no side above 1,000,000 pixels, no more than 64,000,000 in
all). The CSV's time is from the end of the first file to the end of the second, the picture's from there to
the end of the picture (the files' modification times), so the fetch counts on neither side. Medians of 5 runs
(runs.py), the program pinned to at most 3 cores. The picture is checked to hold the bars: the pixels of the
two bar styles' fill and frame colours, at least half as many as there are rows, and both styles present.
Prints one table; the last line is "ratio R", the million rows' picture over their CSV (bound 3); the per-row
time at 1,000,000 rows may be at most 1.5 times that at 100,000.
Usage: timebar_picture.py [BIN_DIR] [--rows N,N,...]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for i, a in enumerate(sys.argv[1:], 1) if not a.startswith("--") and sys.argv[i - 1] != "--rows"]
BIN = os.path.abspath(ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin"))
SITE = os.path.join(BIN, "..", "share", "standin", "sample.db")
SIZES = [int(n) for n in sys.argv[sys.argv.index("--rows") + 1].split(",")] if "--rows" in sys.argv \
    else [10000, 100000, 1000000]
# BARJOBHIST's bar styles: SHORT fill and frame, LONG fill and frame.
COLOURS = ["7AA0CC", "5073A0", "D69660", "AA6E3C"]
SCRIPT = """logon = 'STANDIN;^STANDIN_USER^;^STANDIN_PASSWORD^'
set_title = 'History'
selection_file = '{sel}'
create_csv_file = '{out}/first.csv'
create_csv_file = '{out}/rows.csv'
create_png_file = '{out}/bars.png'
exit
"""


def start_standin(folder, env):
    out = open(os.path.join(folder, "standin.out"), "w")
    proc = subprocess.Popen([os.path.join(BIN, "ulmix-standin"), "--site", SITE, "--config-out", folder],
                            stdout=out, stderr=subprocess.STDOUT, env=env)
    for _ in range(200):
        with open(os.path.join(folder, "standin.out")) as f:
            if f.read().find("ready") >= 0:
                return proc
        if proc.poll() is not None:
            break
        time.sleep(0.05)
    proc.kill()
    raise SystemExit("the stand-in did not start")


def one_run(folder, rows, env):
    out = os.path.join(folder, "out%d" % rows)
    os.makedirs(out, exist_ok=True)
    for name in ("first.csv", "rows.csv", "bars.png"):
        if os.path.exists(os.path.join(out, name)):
            os.remove(os.path.join(out, name))
    sel = os.path.join(folder, "history%d.sel" % rows)
    with open(sel, "w", newline="") as f:
        f.write("SMFJOBHISTORYBARS\r\nSMFJOBHISTORYBARS_SEQNO=LE%07d\r\n" % rows)
    script = os.path.join(folder, "picture%d.bif" % rows)
    with open(script, "w") as f:
        f.write(SCRIPT.format(sel=sel, out=out))
    log = os.path.join(folder, "log%d.txt" % rows)
    wall, _ = runs.run([os.path.join(BIN, "Qorin"), script, "/silent", "/ini=" + os.path.join(folder, "qorin.ini"),
                        "/log=" + log, "STANDIN_USER=OPERATOR", "STANDIN_PASSWORD=operator"], env=env,
                       timeout=1800)
    with open(log, encoding="latin-1") as f:
        text = f.read()
    got = re.search(r"records: (\d+)", text)
    if wall is None or wall < 0 or not got or int(got.group(1)) != rows:
        raise SystemExit("the run of %d rows failed (%s); see %s" % (rows, wall, log))
    stamp = lambda name: os.stat(os.path.join(out, name)).st_mtime_ns / 1e9  # noqa: E731
    csv_s = stamp("rows.csv") - stamp("first.csv")
    picture_s = stamp("bars.png") - stamp("rows.csv")
    check = subprocess.run([os.path.join(BIN, "picture-colours"), os.path.join(out, "bars.png")] + COLOURS,
                           check=True, capture_output=True, text=True).stdout.split()
    width, height, *counts = (int(v) for v in check)
    return csv_s, picture_s, (width, height, counts)


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", STANDIN_USER="OPERATOR", STANDIN_PASSWORD="operator")
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env.pop(name, None)
    failed = False
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        env["HOME"] = os.path.join(folder, "home")
        os.makedirs(env["HOME"])
        standin = start_standin(folder, env)
        try:
            for rows in SIZES:
                done = [one_run(folder, rows, env) for _ in range(runs.RUNS)]
                results[rows] = (statistics.median(d[0] for d in done), statistics.median(d[1] for d in done),
                                 done[-1][2])
        finally:
            standin.terminate()
            standin.wait()
    print("job history of the stand-in, BARJOBHIST expanded; median of %d runs, at most %d cores (load %.1f)"
          % (runs.RUNS, runs.CORES, os.getloadavg()[0]))
    print("%10s %10s %10s %7s %19s %12s %s" % ("rows", "CSV", "picture", "ratio", "picture size", "bar pixels",
                                               "check"))
    for rows in SIZES:
        csv_s, picture_s, (width, height, counts) = results[rows]
        bars = sum(counts)
        ok = bars >= rows // 2 and counts[0] + counts[1] > 0 and counts[2] + counts[3] > 0
        failed = failed or not ok
        print("%10s %8.3f s %8.3f s %7.2f %19s %12s %s" % ("{:,}".format(rows), csv_s, picture_s,
                                                         picture_s / csv_s, "%d x %d" % (width, height),
                                                         "{:,}".format(bars), "ok" if ok else "NO BARS"))
    if 100000 in results and 1000000 in results:
        per_big, per_small = results[1000000][1] / 1e6, results[100000][1] / 1e5
        verdict = "ok" if per_big <= 1.5 * per_small else "SLOWER"
        failed = failed or verdict != "ok"
        print("picture time a row: 1,000,000 rows %.2f us, 100,000 rows %.2f us, ratio %.2f (bound 1.5) %s"
              % (per_big * 1e6, per_small * 1e6, per_big / per_small, verdict))
    big = max(SIZES)
    ratio = results[big][1] / results[big][0]
    if ratio > 3:
        failed = True
    print("ratio %.2f" % ratio)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
