"""Timing for the benchmark scripts: whole processes, alternating runs, medians.

Every figure of a bench is the median of RUNS runs of each side, taken in turn (ours, peer, ours, peer ...), so
that a load that comes and goes on a shared machine falls on both sides alike. The processes are pinned to at
most CORES cores (QORIN_BENCH_CORES, default 3).
"""
import os
import statistics
import subprocess
import time

RUNS = int(os.environ.get("QORIN_BENCH_RUNS", "5"))
CORES = int(os.environ.get("QORIN_BENCH_CORES", "3"))


def _pinned(cmd):
    if hasattr(os, "sched_getaffinity"):
        allowed = sorted(os.sched_getaffinity(0))[:CORES]
        return ["taskset", "-c", ",".join(map(str, allowed))] + list(cmd)
    return list(cmd)


def run(cmd, stdout=None, timeout=None, env=None):
    """Runs a whole process; returns (seconds, its output as text or None when it went to `stdout`).
    Seconds are None when it timed out, -1 when it failed."""
    start = time.perf_counter()
    try:
        if stdout is None:
            done = subprocess.run(_pinned(cmd), check=True, capture_output=True, text=True, timeout=timeout, env=env)
            out = done.stdout
        else:
            with open(stdout, "w") as sink:
                subprocess.run(_pinned(cmd), check=True, stdout=sink, stderr=subprocess.DEVNULL, timeout=timeout,
                               env=env)
            out = None
    except subprocess.TimeoutExpired:
        return None, None
    except subprocess.CalledProcessError:
        return -1.0, None
    return time.perf_counter() - start, out


def alternate(sides, runs=RUNS):
    """`sides` are callables returning (seconds, result); each is run `runs` times in turn. Returns per side the
    median seconds (None if any run timed out or failed) and the results of all its runs."""
    seconds = [[] for _ in sides]
    results = [[] for _ in sides]
    for _ in range(runs):
        for i, side in enumerate(sides):
            s, r = side()
            seconds[i].append(s)
            results[i].append(r)
    medians = [statistics.median(s) if all(x is not None and x >= 0 for x in s) else None for s in seconds]
    return list(zip(medians, results))


def ratio(mine, peer):
    return mine / peer if mine is not None and peer else None


def fmt(value, width=8, digits=2):
    return f"{value:{width}.{digits}f}" if value is not None else f"{'-':>{width}}"
