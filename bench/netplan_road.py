#!/usr/bin/env python3
"""The program's own road to a drawn net, against its peers, in one table.

  ranks and bundling: netplan-bench's plan of 10,677 operations laid out as the net asks for it (hourly ranks,
      clusters by application) against the plain layout of the same net (no ranks, no bundles); each side
      times only the layout, in a process of its own (bound 1.5).
  sample job net: the sample site's job net (3,000 jobs, display GRAPHUNI) from its rows in memory to the first
      paint of the net window in a shown frame, against `dot -Tplain` on the same jobs and dependencies; both
      whole processes, and our time from the rows alone beside it (bound 0.5). The frame repaints every 20 ms
      while the net is built: the table gives its paints and the longest stretch without a pump.
Sides run in turn, medians of 5 (runs.py); node and link counts of both sides are compared.
Usage: netplan_road.py [BIN_DIR] [--site SAMPLE_DB] [--only ranks|window]
"""
import os
import sqlite3
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_vs_dot  # noqa: E402
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for i, a in enumerate(sys.argv[1:], 1)
        if not a.startswith("--") and sys.argv[i - 1] not in ("--site", "--only")]
ONLY = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv else None
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "netplan-bench")
SITE = (sys.argv[sys.argv.index("--site") + 1] if "--site" in sys.argv
        else os.path.join(BIN, "..", "share", "standin", "sample.db"))
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def bench_side(*args):
    def run():
        wall, out = runs.run([BENCH, *args], env=ENV)
        if out is None:
            raise SystemExit("netplan-bench %s failed" % " ".join(args))
        return wall, out.split()
    return run


def dot_side(path):
    def run():
        wall, out = runs.run(["dot", "-Tplain", path], timeout=1800)
        if out is None:
            raise SystemExit("dot failed on %s" % path)
        lines = out.splitlines()
        return wall, (sum(line.startswith("node ") for line in lines), sum(line.startswith("edge ") for line in lines))
    return run


def row(what, ours, peer, bound, extra=""):
    ratio = ours / peer
    verdict = "ok" if ratio <= bound else "OVER"
    print(f"{what:<44} {ours:8.3f} {peer:8.3f} {ratio:6.2f} {bound:6.2f} {verdict:>5}  {extra}", flush=True)
    return verdict == "ok"


def main():
    print(f"median of {runs.RUNS} runs in turn, at most {runs.CORES} cores; load {os.getloadavg()[0]:.1f}")
    print(f"{'':<44} {'ours s':>8} {'peer s':>8} {'ratio':>6} {'bound':>6}")
    ok = True

    if ONLY in (None, "ranks"):
        ok = ranks() and ok
    if ONLY in (None, "window"):
        ok = window() and ok
    return 0 if ok else 1


def ranks():
    (_, ranked), (_, plain) = runs.alternate([bench_side("layout", "ranked"), bench_side("layout", "plain")])
    ranked_s = statistics.median(float(r[0]) for r in ranked)
    plain_s = statistics.median(float(r[0]) for r in plain)
    return row("10,677 nodes: ranks and bundling / plain", ranked_s, plain_s, 1.5,
               f"crossings {ranked[0][1]} / {plain[0][1]}")


def window():
    con = sqlite3.connect(SITE)
    jobs = [j for (j,) in con.execute("SELECT jobname FROM jobs ORDER BY jobname")]
    links = con.execute("SELECT pred_job, succ_job FROM dependencies").fetchall()
    tmp = tempfile.mkdtemp(prefix="netplan-road-")
    dot = os.path.join(tmp, "jobnet.dot")
    layout_vs_dot.write_dot(dot, [jobs], links, False)
    (wall, window), (dot_s, dot_out) = runs.alternate([bench_side("window", SITE), dot_side(dot)])
    inner = statistics.median(float(r[0]) for r in window)
    nodes, links_drawn, paints, stillest = window[0][1], window[0][2], window[0][4], window[0][5]
    counts = f"nodes {nodes} / {dot_out[0][0]}, links {links_drawn} / {dot_out[0][1]}"
    return row("3,000 jobs: rows to first paint / dot", wall, dot_s, 0.5,
               f"{counts}; rows to paint alone {inner:.3f} s; {paints} frame paints, stillest {stillest} s")


if __name__ == "__main__":
    sys.exit(main())
