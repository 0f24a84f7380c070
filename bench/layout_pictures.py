#!/usr/bin/env python3
"""Draws one generated net laid out by layout-bench and by dot as two SVG pictures, to look at side by side.

Usage: layout_pictures.py NODES OUT_DIR [BIN_DIR] [--clusters] [--seed=N] (default 7). Cluster frames are the
members' bounding boxes.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_vs_dot as bench  # noqa: E402


def svg(path, boxes, lines, frames):
    xs = [b[0] + b[2] for b in boxes.values()] + [0]
    ys = [b[1] + b[3] for b in boxes.values()] + [0]
    w, h = max(xs) + 20, max(ys) + 20
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}">'
                '<rect width="100%" height="100%" fill="white"/>\n')
        for x, y, fw, fh in frames:
            f.write(f'<rect x="{x:.1f}" y="{y:.1f}" width="{fw:.1f}" height="{fh:.1f}" fill="#eef3fb" '
                    'stroke="#8aa4c8"/>\n')
        for pts in lines:
            f.write('<polyline fill="none" stroke="#555" stroke-width="1.2" points="'
                    + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + '"/>\n')
        for name, (x, y, bw, bh) in boxes.items():
            f.write(f'<rect x="{x:.1f}" y="{y:.1f}" width="{bw:.1f}" height="{bh:.1f}" fill="#fdf6e3" '
                    f'stroke="#333"/><text x="{x + bw / 2:.1f}" y="{y + bh / 2 + 4:.1f}" font-size="12" '
                    f'text-anchor="middle" font-family="sans-serif">{name}</text>\n')
        f.write("</svg>\n")


def frames_of(apps, boxes, pad):
    out = []
    for jobs in apps:
        rs = [boxes[j] for j in jobs if j in boxes]
        x0, y0 = min(r[0] for r in rs) - pad, min(r[1] for r in rs) - pad
        x1, y1 = max(r[0] + r[2] for r in rs) + pad, max(r[1] + r[3] for r in rs) + pad
        out.append((x0, y0, x1 - x0, y1 - y0))
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    nodes, out_dir = int(args[0]), args[1]
    binary = os.path.join(args[2] if len(args) > 2 else os.path.join(bench.HERE, "..", "build", "release", "bin"),
                          "layout-bench")
    clusters = "--clusters" in sys.argv
    os.makedirs(out_dir, exist_ok=True)
    seed = next((int(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--seed=")), 7)
    apps, links = bench.generate(nodes, seed)
    net, dot = os.path.join(out_dir, "net.txt"), os.path.join(out_dir, "net.dot")
    bench.write_net(net, apps, links, clusters)
    bench.write_dot(dot, apps, links, clusters)

    boxes, lines = {}, []
    for line in subprocess.run([binary, net], check=True, capture_output=True, text=True).stdout.splitlines():
        f = line.split()
        if f[0] == "node":
            boxes[f[1]] = tuple(map(float, f[2:6]))
        else:
            lines.append([(float(f[i]), float(f[i + 1])) for i in range(3, len(f) - 1, 2)])
    svg(os.path.join(out_dir, "ours.svg"), boxes, lines, frames_of(apps, boxes, 10) if clusters else [])

    plain = subprocess.run(["dot", "-Tplain", dot], check=True, capture_output=True, text=True).stdout.splitlines()
    height = float(plain[0].split()[3]) * 100
    boxes, lines = {}, []
    for line in plain:
        f = line.split()
        if f[0] == "node":
            cx, cy, w, h = (float(v) * 100 for v in f[2:6])
            boxes[f[1]] = (cx - w / 2, height - cy - h / 2, w, h)
        elif f[0] == "edge":
            n = int(f[3])
            lines.append([(float(f[4 + 2 * i]) * 100, height - float(f[5 + 2 * i]) * 100) for i in range(n)])
    svg(os.path.join(out_dir, "dot.svg"), boxes, lines, frames_of(apps, boxes, 10) if clusters else [])


if __name__ == "__main__":
    main()
