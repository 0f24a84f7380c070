#!/usr/bin/env python3
"""Compares the extent of our layouts with dot's: across the layers (height, left to right) and along them.

Runs the generated nets of layout_vs_dot.py (500 and 2,000 nodes, with and without clusters) and, when the
sample site has been built, its job net (one node per job, a link per dependency, clusters by application).
dot gets the same box sizes and gaps as ours (layout_vs_dot.write_dot). An extent is fixed for a given input on
either side, so each side lays out each net once; nothing here is timed. Prints one table of heights (ours,
dot's, their ratio) and widths.
Usage: layout_extent.py [BIN_DIR] [--site SAMPLE_DB]
"""
import os
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_vs_dot as bench  # noqa: E402


def extent(boxes):
    if not boxes:
        return 0.0, 0.0
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return x1 - x0, y1 - y0


def ours(net):
    out = subprocess.run([bench.BENCH, net], check=True, capture_output=True, text=True).stdout
    return extent([tuple(map(float, line.split()[2:6])) for line in out.splitlines() if line.startswith("node ")])


def dot(path):
    try:
        out = subprocess.run(["dot", "-Tplain", path], check=True, capture_output=True, text=True,
                             timeout=600).stdout
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
        return None
    boxes = []
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "node":
            cx, cy, w, h = (float(v) * 100 for v in f[2:6])
            boxes.append((cx - w / 2, cy - h / 2, w, h))
    return extent(boxes)


def site_net(db):
    con = sqlite3.connect(db)
    jobs = con.execute("SELECT jobname, application FROM jobs ORDER BY application, jobname").fetchall()
    apps = {}
    for job, app in jobs:
        apps.setdefault(app, []).append(job)
    links = con.execute("SELECT pred_job, succ_job FROM dependencies").fetchall()
    return list(apps.values()), links


def row(name, apps, links, clusters, tmp):
    net, dotfile = os.path.join(tmp, "net.txt"), os.path.join(tmp, "net.dot")
    bench.write_net(net, apps, links, clusters)
    bench.write_dot(dotfile, apps, links, clusters)
    ow, oh = ours(net)
    d = dot(dotfile)
    if d is None:
        print(f"{name:>10} {str(clusters):>8} {oh:9.0f} {'-':>9} {'-':>7} {ow:9.0f} {'-':>9}", flush=True)
        return
    dw, dh = d
    print(f"{name:>10} {str(clusters):>8} {oh:9.0f} {dh:9.0f} {oh / max(1, dh):7.2f} {ow:9.0f} {dw:9.0f}",
          flush=True)


def main():
    site = None
    if "--site" in sys.argv:
        site = sys.argv[sys.argv.index("--site") + 1]
    else:
        guess = os.path.join(bench.BIN, "..", "share", "standin", "sample.db")
        site = guess if os.path.exists(guess) else None
    tmp = tempfile.mkdtemp(prefix="layout-extent-")
    print(f"{'net':>10} {'clusters':>8} {'ours h':>9} {'dot h':>9} {'h ratio':>7} {'ours w':>9} {'dot w':>9}")
    for n in (500, 2000):
        apps, links = bench.generate(n, 7)
        for clusters in (False, True):
            row(str(n), apps, links, clusters, tmp)
    if site:
        apps, links = site_net(site)
        for clusters in (False, True):
            row("job net", apps, links, clusters, tmp)


if __name__ == "__main__":
    main()
