#!/usr/bin/env python3
"""Checks that two builds of layout-bench draw the same layouts: byte-identical output on the generated plain nets
of 500, 2,000 and 10,000 nodes (seeds 7 and 1 to 4) and the clustered ones of 2,000 and 10,000 nodes (seed 7).
Meant for speed-ups that must not change the layout. The reference outputs are kept in DIR, so the old build runs
once. Usage: layout_same.py NEW_BIN_DIR DIR [OLD_BIN_DIR] [--quick]
"""
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_vs_dot import generate, write_net  # noqa: E402

QUICK = "--quick" in sys.argv
args = [a for a in sys.argv[1:] if not a.startswith("--")]
new_bin, store = args[0], args[1]
old_bin = args[2] if len(args) > 2 else None
os.makedirs(store, exist_ok=True)

nets = [(n, s, False) for n in (500, 2000, 10000) for s in (7, 1, 2, 3, 4)] + [(2000, 7, True), (10000, 7, True)]
if QUICK:
    nets = [(n, s, c) for n, s, c in nets if n < 10000 and (s == 7 or not c)]


def layout(bin_dir, net):
    return subprocess.run([os.path.join(bin_dir, "layout-bench"), net], check=True, capture_output=True).stdout


failed = 0
for n, seed, clusters in nets:
    name = f"{n}-{seed}-{'c' if clusters else 'p'}"
    net = os.path.join(store, name + ".net")
    if not os.path.exists(net):
        apps, links = generate(n, seed)
        write_net(net, apps, links, clusters)
    ref = os.path.join(store, name + ".out")
    if not os.path.exists(ref):
        if not old_bin:
            sys.exit(f"no reference for {name}: give OLD_BIN_DIR")
        with open(ref, "wb") as f:
            f.write(layout(old_bin, net))
    with open(ref, "rb") as f:
        expected = f.read()
    got = layout(new_bin, net)
    same = got == expected
    failed += not same
    print(f"{name:>10} {'same' if same else 'DIFFERENT'} {hashlib.sha1(got).hexdigest()[:12]}", flush=True)
sys.exit(1 if failed else 0)
