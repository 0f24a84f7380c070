#!/usr/bin/env python3
"""Generates scheduler-like nets and lays each out with layout-bench and with Graphviz dot in the same run.

Applications of 4 to 24 jobs; each job runs after one or two of the five before it; each application runs after
one to three earlier ones. Prints time and crossing ratios (ours / dot), the growth from 10,000 to 50,000 nodes
and the two stress nets. With --seeds it compares only the 500-node nets over a fixed list of seeds, with and
without clusters, and prints each crossing ratio and the worst. Usage: layout_vs_dot.py [BIN_DIR] [--quick|--seeds]
"""
import os
import random
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = next((a for a in sys.argv[1:] if not a.startswith("--")),
           os.path.join(HERE, "..", "build", "release", "bin"))
BENCH = os.path.join(BIN, "layout-bench")
QUICK = "--quick" in sys.argv
SEEDS = "--seeds" in sys.argv
SEED_LIST = range(1, 11)


def generate(nodes, seed):
    rnd = random.Random(seed)
    apps, links = [], []
    count = 0
    while count < nodes:
        size = min(rnd.randint(4, 24), nodes - count)
        jobs = [f"j{count + i}" for i in range(size)]
        count += size
        for i in range(1, size):
            for p in rnd.sample(range(max(0, i - 5), i), min(i, rnd.randint(1, 2))):
                links.append((jobs[p], jobs[i]))
        if apps:
            for earlier in rnd.sample(apps, min(len(apps), rnd.randint(1, 3))):
                links.append((earlier[-1], jobs[0]))
        apps.append(jobs)
    return apps, links


def write_net(path, apps, links, clusters):
    with open(path, "w") as f:
        for a, jobs in enumerate(apps):
            for j in jobs:
                f.write(f"node {j} a{a}\n" if clusters else f"node {j}\n")
        for u, v in links:
            f.write(f"link {u} {v}\n")


def write_dot(path, apps, links, clusters):
    with open(path, "w") as f:
        # Clusters with dot's global ranking: its default ranks each cluster on its own and fails on large nets
        # ("trouble in init_rank") and then does not finish.
        f.write("digraph net {\nrankdir=LR;\n" + ("newrank=true;\n" if clusters else "") +
                "node [shape=box fixedsize=true width=1.0 height=0.43 label=\"\"];\n")
        for a, jobs in enumerate(apps):
            if clusters:
                f.write(f"subgraph cluster_a{a} {{\n" + "".join(f"{j};\n" for j in jobs) + "}\n")
            else:
                f.write("".join(f"{j};\n" for j in jobs))
        for u, v in links:
            f.write(f"{u} -> {v};\n")
        f.write("}\n")


def crossings(polylines):
    """Proper crossings between segments of links without a common end, by a uniform grid."""
    segs = []
    for idx, (ends, pts) in enumerate(polylines):
        for i in range(len(pts) - 1):
            segs.append((idx, ends, pts[i], pts[i + 1]))
    if not segs:
        return 0
    cell = 150.0
    grid = {}
    for s, (_, _, a, b) in enumerate(segs):
        for gx in range(int(min(a[0], b[0]) // cell), int(max(a[0], b[0]) // cell) + 1):
            for gy in range(int(min(a[1], b[1]) // cell), int(max(a[1], b[1]) // cell) + 1):
                grid.setdefault((gx, gy), []).append(s)

    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 1e-9) - (v < -1e-9)

    seen = set()
    total = 0
    for members in grid.values():
        for i in range(len(members)):
            si = segs[members[i]]
            for j in range(i + 1, len(members)):
                sj = segs[members[j]]
                if si[0] == sj[0] or si[1] & sj[1]:
                    continue
                key = (min(members[i], members[j]), max(members[i], members[j]))
                if key in seen:
                    continue
                seen.add(key)
                a, b, c, d = si[2], si[3], sj[2], sj[3]
                if orient(a, b, c) * orient(a, b, d) < 0 and orient(c, d, a) * orient(c, d, b) < 0:
                    total += 1
    return total


def run_ours(net):
    start = time.monotonic()
    out = subprocess.run([BENCH, net], check=True, capture_output=True, text=True).stdout
    wall = time.monotonic() - start
    lines = []
    for line in out.splitlines():
        f = line.split()
        if f[0] == "link":
            pts = [(float(f[i]), float(f[i + 1])) for i in range(3, len(f) - 1, 2)]
            lines.append(({f[1], f[2]}, pts))
    return wall, crossings(lines)


def run_ours_time(net):
    out = subprocess.run([BENCH, "--time", net], check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]), int(out[2])


def run_dot(dot, timeout):
    start = time.monotonic()
    try:
        out = subprocess.run(["dot", "-Tplain", dot], check=True, capture_output=True, text=True,
                             timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        return None, None
    except subprocess.CalledProcessError as e:
        return -1.0, None
    wall = time.monotonic() - start
    lines = []
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "edge":
            n = int(f[3])
            pts = [(float(f[4 + 2 * i]) * 100, float(f[5 + 2 * i]) * 100) for i in range(n)]
            lines.append(({f[1], f[2]}, pts))
    return wall, crossings(lines)


def compare_seeds(tmp, nodes):
    print(f"{'seed':>4} {'clusters':>8} {'our x':>7} {'dot x':>7} {'x ratio':>8}")
    worst = {}
    for clusters in (False, True):
        for seed in SEED_LIST:
            apps, links = generate(nodes, seed)
            net, dot = os.path.join(tmp, "net.txt"), os.path.join(tmp, "net.dot")
            write_net(net, apps, links, clusters)
            write_dot(dot, apps, links, clusters)
            our_x = run_ours(net)[1]
            dot_x = run_dot(dot, 120)[1]
            if dot_x is None:
                print(f"{seed:4d} {str(clusters):>8} {our_x:7d}       -        -", flush=True)
                continue
            ratio = our_x / max(1, dot_x)
            worst[clusters] = max(worst.get(clusters, 0.0), ratio)
            print(f"{seed:4d} {str(clusters):>8} {our_x:7d} {dot_x:7d} {ratio:8.2f}", flush=True)
    for clusters, ratio in worst.items():
        print(f"worst with clusters={clusters}: {ratio:.2f}")


def main():
    tmp = tempfile.mkdtemp(prefix="layout-bench-")
    if SEEDS:
        compare_seeds(tmp, 500)
        return
    sizes = [500, 2000] if QUICK else [500, 10000]
    print(f"{'nodes':>6} {'clusters':>8} {'ours s':>8} {'dot s':>8} {'speed-up':>9} {'our x':>8} {'dot x':>8} {'x ratio':>8}")
    for n in sizes:
        for clusters in (False, True):
            apps, links = generate(n, 7)
            net, dot = os.path.join(tmp, "net.txt"), os.path.join(tmp, "net.dot")
            write_net(net, apps, links, clusters)
            write_dot(dot, apps, links, clusters)
            ours, our_x = run_ours(net)
            dot_s, dot_x = run_dot(dot, 900)
            speed = f"{dot_s / ours:9.1f}" if dot_s and dot_s > 0 else "    -"
            ratio = f"{our_x / max(1, dot_x):8.2f}" if dot_x is not None else "    -"
            print(f"{n:6d} {str(clusters):>8} {ours:8.2f} {dot_s if dot_s else float('nan'):8.2f} {speed} "
                  f"{our_x:8d} {dot_x if dot_x is not None else -1:8d} {ratio}", flush=True)
    if QUICK:
        return
    for clusters in (False, True):
        times = {}
        for n in (10000, 50000):
            apps, links = generate(n, 7)
            net = os.path.join(tmp, "big.txt")
            write_net(net, apps, links, clusters)
            times[n] = run_ours_time(net)
        print(f"clusters={clusters}: 50,000 / 10,000 nodes = {times[50000][0] / times[10000][0]:.1f} x time, "
              f"peak {times[50000][1] / 1024:.0f} MiB", flush=True)
    chain = os.path.join(tmp, "chain.txt")
    with open(chain, "w") as f:
        f.writelines(f"link c{i} c{i + 1}\n" for i in range(99999))
    print(f"chain of 100,000: {run_ours_time(chain)[0]:.2f} s")
    fan = os.path.join(tmp, "fan.txt")
    with open(fan, "w") as f:
        f.writelines(f"link hub f{i}\n" for i in range(9999))
    print(f"fan of 10,000: {run_ours_time(fan)[0]:.2f} s")


if __name__ == "__main__":
    main()
