#!/usr/bin/env python3
"""Fails when the window folders of two areas include each other.

An area is a folder below src/app/; its window folders are the folders named ui/ inside it
(src/app/archive/import/ui/ belongs to the area "archive"). An include of a header that lies in
another area's window folder makes an edge from the including area to that area. A window that
opens another area's window asks the window registry for it by name, so these edges are few
and lead one way: no area's windows may reach its own again through the includes of other
areas' windows, be it through one area or through several.

    window_areas.py <source root>     check the tree, print the edges, exit 1 on a circle
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
WINDOW_FOLDER = re.compile(r'^src/app/([^/]+)/(?:.*/)?ui/')


def window_area(relative):
    m = WINDOW_FOLDER.match(relative)
    return m.group(1) if m else None


def scan(root):
    """Returns the edges {(from, to): [(file, header), ...]} and the number of files read."""
    headers = collections.defaultdict(list)
    sources = []
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs.sort()
        for f in sorted(files):
            relative = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, '/')
            if f.endswith('.h'):
                headers[f].append(relative)
            if f.endswith(('.h', '.cpp')) and window_area(relative):
                sources.append(relative)
    edges = collections.defaultdict(list)
    for source in sources:
        area = window_area(source)
        with open(os.path.join(root, source), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            candidates = [h for h in headers.get(os.path.basename(name), [])
                          if h.endswith(name)]
            # As the compiler looks: the including file's own folder first.
            beside = os.path.dirname(source) + '/' + name
            target = beside if beside in candidates else (candidates[0] if candidates else None)
            other = window_area(target) if target else None
            if other and other != area:
                edges[(area, other)].append((source, target))
    return edges, len(sources)


def circles(edges):
    """Every circle of areas, each as a list of areas from its smallest one round to it."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    found = set()

    def walk(start, node, path):
        for nxt in sorted(graph[node]):
            if nxt == start:
                found.add(tuple(path))
            elif nxt > start and nxt not in path:
                walk(start, nxt, path + [nxt])

    for start in sorted(graph):
        walk(start, start, [start])
    return [list(c) for c in sorted(found)]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = argv[1]
    edges, files = scan(root)
    if files == 0:
        print('FAIL: no window folder below %s/src/app' % root, file=sys.stderr)
        return 1
    for (a, b), includes in sorted(edges.items()):
        print('%s -> %s: %d' % (a, b, len(includes)))
    found = circles(edges)
    for circle in found:
        print('FAIL: circle %s' % ' -> '.join(circle + [circle[0]]), file=sys.stderr)
        for a, b in zip(circle, circle[1:] + [circle[0]]):
            for source, header in edges[(a, b)]:
                print('  %s includes %s' % (source, header), file=sys.stderr)
    print('%d window files, %d includes across areas, %d circles'
          % (files, sum(len(v) for v in edges.values()), len(found)))
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
