#!/usr/bin/env python3
"""Tokenizes all lines of the sample site's 100,000-line COBOL member with highlight-file and with
`pygmentize -l cobol` (Debian's python3-pygments), whole processes in the same run, best of three each, then
opens the member in the browse window against a plain text view (browse-open). The last line is
`ratio R`, the tokenizers' time ours over pygments'. Usage: highlight_vs_pygments.py [BIN_DIR]
"""
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
SITE = os.path.join(BIN, "..", "share", "standin", "sample.db")


def member_text():
    db = sqlite3.connect(SITE)
    rows = db.execute("SELECT text FROM sources WHERE member = 'BIGLEDGR' ORDER BY line").fetchall()
    db.close()
    return "\n".join(text for (text,) in rows) + "\n"


def best(command):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    text = member_text()
    lines = text.count("\n")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "BIGLEDGR.cbl")
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
        ours = best([os.path.join(BIN, "highlight-file"), path, "cobol"])
        theirs = best(["pygmentize", "-l", "cobol", "-f", "null", "-o", os.devnull, path])
        opened = subprocess.run([os.path.join(BIN, "browse-open"), path], check=True, capture_output=True,
                                text=True).stdout
    print(f"lines {lines}")
    print(f"highlight-file {ours:.3f} s")
    print(f"pygmentize {theirs:.3f} s")
    print(opened.strip().replace("ratio", "open ratio"))
    print(f"ratio {ours / theirs:.3f}")


if __name__ == "__main__":
    main()
