#!/usr/bin/env python3
"""Fails when a window folder below src/ is not of the one shape.

Each family folder of an area (src/app/<area>/), a program (src/programs/<program>/) or a
library (the application frame src/VanUni/Basis/, src/Lib/, src/libraries/) holds its logic and
its windows in a ui/ folder of its own. A ui/ folder therefore holds no folders (a family inside a
window folder belongs beside it, with a ui/ of its own) and no more windows than a reader takes
in at a glance: at most MAX_WINDOWS units, a unit being a header with its sources.

    window_shape.py <source root>     check the tree, print each ui/ folder, exit 1 on a fault
"""
import os
import sys

MAX_WINDOWS = 15
ROOTS = ('src',)


def window_folders(root):
    for top in ROOTS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if os.path.basename(folder) == 'ui':
                yield os.path.relpath(folder, root).replace(os.sep, '/'), sorted(dirs), files


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = argv[1]
    faults = []
    count = 0
    for folder, dirs, files in window_folders(root):
        count += 1
        units = sorted(f for f in files if f.endswith('.h'))
        print('%s: %d units' % (folder, len(units)))
        for d in dirs:
            faults.append('folder inside a window folder: %s/%s' % (folder, d))
        if len(units) > MAX_WINDOWS:
            faults.append('%s holds %d units (at most %d): split it into families'
                          % (folder, len(units), MAX_WINDOWS))
    if count == 0:
        print('FAIL: no window folder below %s' % ' or '.join(ROOTS), file=sys.stderr)
        return 1
    for fault in faults:
        print('FAIL: ' + fault)
    print('%d window folders, %d faults' % (count, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
