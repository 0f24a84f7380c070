#!/usr/bin/env python3
"""Fails the build when a source file includes a folder that its layer may not use.

Usage: check_layers.py LAYERS_FILE SRC_DIR STAMP
"""
import pathlib
import re
import sys

WIDGET_MODULES = ('QtWidgets', 'QtPrintSupport', 'QtSvgWidgets', 'QtOpenGLWidgets')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_layers(path):
    layers = {}
    for line in pathlib.Path(path).read_text().splitlines():
        line = line.split('#')[0].split()
        if not line:
            continue
        folder, rank, qt = line[0], int(line[1]), line[2]
        only = None
        for extra in line[3:]:
            if extra.startswith('only:'):
                only = set(extra[5:].split(','))
        layers[folder] = (rank, qt, only)
    return layers


def folder_of(rel, layers):
    """The layer folder of a path below src/, with '/ui' kept as its own folder."""
    parts = rel.split('/')
    for n in range(len(parts), 0, -1):
        head = '/'.join(parts[:n])
        if head in layers:
            ui = len(parts) > n + 1 and parts[n] == 'ui'
            return head + ('/ui' if ui else '')
    return None


def allowed(own, target, layers):
    base_own, own_ui = own.removesuffix('/ui'), own.endswith('/ui')
    base_tgt, tgt_ui = target.removesuffix('/ui'), target.endswith('/ui')
    if own == target or (own_ui and target == base_own):
        return True
    if tgt_ui and not own_ui and base_own != 'app':
        return False
    rank_own, _, only = layers[base_own]
    if only is not None and base_tgt not in only:
        return False
    return layers[base_tgt][0] < rank_own


def qt_allowed(own, header, layers):
    base_own = own.removesuffix('/ui')
    qt = 'widgets' if own.endswith('/ui') else layers[base_own][1]
    if qt == 'widgets':
        return True
    if qt == 'none':
        return False
    return not header.startswith(WIDGET_MODULES)


def main():
    layers_file, src, stamp = sys.argv[1:4]
    layers = read_layers(layers_file)
    src = pathlib.Path(src)
    faults = []
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.h', '.hpp', '.cpp', '.c', '.inc'):
            continue
        rel = path.relative_to(src).as_posix()
        own = folder_of(rel, layers)
        if own is None:
            faults.append(f'{rel}: lies in no layer folder (see {layers_file})')
            continue
        text = path.read_text(errors='replace')
        for m in INCLUDE.finditer(text):
            kind, header = m.groups()
            line = text.count('\n', 0, m.start()) + 1
            if kind == '"':
                target = folder_of(header, layers)
                if target is not None and not allowed(own, target, layers):
                    faults.append(f'{rel}:{line}: {own} may not include "{header}"')
            elif header.startswith('Q') and not qt_allowed(own, header, layers):
                faults.append(f'{rel}:{line}: {own} may not include <{header}>')
    if faults:
        print('Layering violations:', *faults, sep='\n  ', file=sys.stderr)
        sys.exit(1)
    pathlib.Path(stamp).write_text('ok\n')


if __name__ == '__main__':
    main()
