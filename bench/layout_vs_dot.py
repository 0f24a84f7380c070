#!/usr/bin/env python3
"""Generates scheduler-like nets and lays each out with layout-bench and with Graphviz dot in the same run.

Applications of 4 to 24 jobs; each job runs after one or two of the five before it; each application runs after
one to three earlier ones. Both programs run as whole processes, in turn, and the figures are medians (runs.py);
dot gets the same box sizes and gaps as ours. Crossings and links through foreign boxes are counted by
drawn-check on what each side draws: our polylines, and dot's curves sampled along each Bezier piece. Prints one
table of time and crossing ratios (ours / dot) at 500, 2,000 and 10,000 nodes, the growth from 10,000 to 50,000
nodes and the two stress nets. With --seeds it compares only the crossings of the 500-node nets over a fixed list
of seeds, with and without clusters, and prints the worst ratio. With --dot-cache DIR dot lays out each 10,000-node
net once (it takes minutes there, and its output is fixed for a given input): its output and seconds are kept in DIR
under the hash of the .dot file, later runs read them, and the table marks that dot time as one kept run.
Usage: layout_vs_dot.py [BIN_DIR] [--quick|--seeds] [--dot-cache DIR]
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE = sys.argv[sys.argv.index("--dot-cache") + 1] if "--dot-cache" in sys.argv else None
BIN = next((a for i, a in enumerate(sys.argv[1:], 1) if not a.startswith("--") and sys.argv[i - 1] != "--dot-cache"),
           os.path.join(HERE, "..", "build", "release", "bin"))
CACHED_FROM = 10000
BENCH = os.path.join(BIN, "layout-bench")
CHECK = os.path.join(BIN, "drawn-check")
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
        # ("trouble in init_rank") and then does not finish. Its gaps are layout-bench's (30 and 60 at 100 a inch).
        f.write("digraph net {\nrankdir=LR;\nnodesep=0.3;\nranksep=0.6;\n" + ("newrank=true;\n" if clusters else "") +
                "node [shape=box fixedsize=true width=1.0 height=0.43 label=\"\"];\n")
        for a, jobs in enumerate(apps):
            if clusters:
                f.write(f"subgraph cluster_a{a} {{\nmargin=7;\n" + "".join(f"{j};\n" for j in jobs) + "}\n")
            else:
                f.write("".join(f"{j};\n" for j in jobs))
        for u, v in links:
            f.write(f"{u} -> {v};\n")
        f.write("}\n")


def bezier(points, steps=8):
    """dot's edge as drawn: the cubic Bezier pieces of its control points, each sampled at `steps` places."""
    out = [points[0]]
    for i in range(0, len(points) - 3, 3):
        p0, p1, p2, p3 = points[i:i + 4]
        for k in range(1, steps + 1):
            t = k / steps
            u = 1 - t
            out.append(tuple(u * u * u * p0[d] + 3 * u * u * t * p1[d] + 3 * u * t * t * p2[d] + t * t * t * p3[d]
                             for d in (0, 1)))
    return out


def judge(boxes, paths):
    """(crossings, links through foreign boxes) of a drawing, by drawn-check."""
    text = "".join(f"box {n} {x} {y} {w} {h}\n" for n, (x, y, w, h) in boxes.items())
    text += "".join(f"path {a} {b} " + " ".join(f"{x:.2f} {y:.2f}" for x, y in pts) + "\n" for a, b, pts in paths)
    out = subprocess.run([CHECK], input=text, check=True, capture_output=True, text=True).stdout.split()
    return int(out[0]), int(out[1])


def parse_ours(out):
    boxes, paths = {}, []
    for line in out.splitlines():
        f = line.split()
        if f[0] == "node":
            boxes[f[1]] = tuple(map(float, f[2:6]))
        elif f[0] == "link":
            paths.append((f[1], f[2], [(float(f[i]), float(f[i + 1])) for i in range(3, len(f) - 1, 2)]))
    return boxes, paths


def parse_dot(out):
    boxes, paths = {}, []
    for line in out.splitlines():
        f = line.split()
        if f and f[0] == "node":
            cx, cy, w, h = (float(v) * 100 for v in f[2:6])
            boxes[f[1]] = (cx - w / 2, cy - h / 2, w, h)
        elif f and f[0] == "edge":
            n = int(f[3])
            pts = [(float(f[4 + 2 * i]) * 100, float(f[5 + 2 * i]) * 100) for i in range(n)]
            paths.append((f[1], f[2], bezier(pts)))
    return boxes, paths


def ours_side(net):
    return lambda: runs.run([BENCH, net])


def dot_side(dot, timeout):
    return lambda: runs.run(["dot", "-Tplain", dot], timeout=timeout)


def kept_dot(dot, timeout):
    """dot's seconds and output for `dot`, from the cache directory, made by one run when not there yet."""
    with open(dot, "rb") as f:
        key = os.path.join(CACHE, hashlib.sha1(f.read()).hexdigest())
    if not os.path.exists(key + ".plain"):
        seconds, out = runs.run(["dot", "-Tplain", dot], timeout=timeout)
        if seconds is None or seconds < 0:
            return None, [None]
        with open(key + ".plain", "w") as f:
            f.write(out)
        with open(key + ".seconds", "w") as f:
            f.write(f"{seconds}\n")
    with open(key + ".seconds") as f, open(key + ".plain") as g:
        return float(f.read()), [g.read()]


def compare(net, dot, timeout, count_runs=runs.RUNS, cached=False):
    """Both whole processes in turn; medians, and each side's drawing judged once (the layouts are fixed)."""
    if cached:
        ((ours_s, ours_out),) = runs.alternate([ours_side(net)], count_runs)
        dot_s, dot_out = kept_dot(dot, timeout)
    else:
        (ours_s, ours_out), (dot_s, dot_out) = runs.alternate([ours_side(net), dot_side(dot, timeout)], count_runs)
    ours_geo = parse_ours(ours_out[0])
    dot_geo = parse_dot(dot_out[0]) if dot_out[0] else None
    return ours_s, dot_s, ours_geo, dot_geo


def compare_seeds(tmp, nodes):
    print("Crossings at 500 nodes over ten seeds: ours / dot's, both counted on the links as drawn")
    print(f"{'seed':>4} {'clusters':>8} {'our x':>7} {'dot x':>7} {'x ratio':>8}")
    worst = {}
    for clusters in (False, True):
        for seed in SEED_LIST:
            apps, links = generate(nodes, seed)
            net, dot = os.path.join(tmp, "net.txt"), os.path.join(tmp, "net.dot")
            write_net(net, apps, links, clusters)
            write_dot(dot, apps, links, clusters)
            _, _, ours_geo, dot_geo = compare(net, dot, 120, 1)
            our_x = judge(*ours_geo)[0]
            if dot_geo is None:
                print(f"{seed:4d} {str(clusters):>8} {our_x:7d}       -        -", flush=True)
                continue
            dot_x = judge(*dot_geo)[0]
            ratio = our_x / max(1, dot_x)
            worst[clusters] = max(worst.get(clusters, 0.0), ratio)
            print(f"{seed:4d} {str(clusters):>8} {our_x:7d} {dot_x:7d} {ratio:8.2f}", flush=True)
    for clusters, ratio in worst.items():
        print(f"worst with clusters={clusters}: {ratio:.2f}")


def run_ours_time(net):
    out = runs.run([BENCH, "--time", net])[1].split()
    return float(out[0]), int(out[2])


def main():
    tmp = tempfile.mkdtemp(prefix="layout-bench-")
    if SEEDS:
        compare_seeds(tmp, 500)
        return
    sizes = [500, 2000] if QUICK else [500, 2000, 10000]
    print(f"layout-bench against dot -Tplain on the same generated nets, whole processes, median of {runs.RUNS} "
          f"alternating runs on at most {runs.CORES} cores; both draw boxes of 100 x 43 with gaps of 30 and 60.")
    print("Crossings and links through foreign boxes are counted alike on both drawings: our polylines, dot's "
          "Bezier pieces sampled 8 times each. 'links' is the links each side drew, of those given.")
    print(f"{'nodes':>6} {'clusters':>8} {'links':>13} {'ours s':>8} {'dot s':>8} {'time x':>7} "
          f"{'our x':>8} {'dot x':>8} {'x ratio':>7} {'our hits':>8} {'dot hits':>8}")
    for n in sizes:
        for clusters in (False, True):
            apps, links = generate(n, 7)
            net, dot = os.path.join(tmp, "net.txt"), os.path.join(tmp, "net.dot")
            write_net(net, apps, links, clusters)
            write_dot(dot, apps, links, clusters)
            cached = CACHE is not None and n >= CACHED_FROM
            ours_s, dot_s, ours_geo, dot_geo = compare(net, dot, 1800, cached=cached)
            our_x, our_hits = judge(*ours_geo)
            dot_x, dot_hits = judge(*dot_geo) if dot_geo else (None, None)
            drawn = f"{len(ours_geo[1])}/{len(dot_geo[1]) if dot_geo else '-'}/{len(links)}"
            x_ratio = our_x / max(1, dot_x) if dot_x is not None else None
            print(f"{n:6d} {str(clusters):>8} {drawn:>13} {runs.fmt(ours_s)} {runs.fmt(dot_s)} "
                  f"{runs.fmt(runs.ratio(ours_s, dot_s), 7)} {our_x:8d} {dot_x if dot_x is not None else '-':>8} "
                  f"{runs.fmt(x_ratio, 7, 3)} {our_hits:8d} {dot_hits if dot_hits is not None else '-':>8}"
                  f"{'  dot s: one kept run' if cached else ''}", flush=True)
    if QUICK:
        return
    print(f"Growth: layout-bench --time (the layout alone), median of {runs.RUNS} alternating runs")
    print(f"{'clusters':>8} {'10,000 s':>9} {'50,000 s':>9} {'growth':>7} {'peak MiB':>9}")
    for clusters in (False, True):
        nets = {}
        for n in (10000, 50000):
            apps, links = generate(n, 7)
            nets[n] = os.path.join(tmp, f"big{n}.txt")
            write_net(nets[n], apps, links, clusters)
        sides = [lambda p=nets[n]: (lambda r: (r[0], r))(run_ours_time(p)) for n in (10000, 50000)]
        (small, _), (big, big_runs) = runs.alternate(sides)
        peak = max(r[1] for r in big_runs)
        print(f"{str(clusters):>8} {small:9.2f} {big:9.2f} {big / small:7.1f} {peak / 1024:9.0f}", flush=True)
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
