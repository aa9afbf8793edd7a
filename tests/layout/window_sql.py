#!/usr/bin/env python3
"""Fails when a window file holds SQL text.

A window file is a C++ file (.h, .cpp) in a folder named ui/, or a fo_* file that builds widgets
(it constructs a Qt object with `new Q...`) and is no *_logic unit. The units of the data layer
(src/Lib/HvbDatabase, src/app/data/schema) are no windows. A window asks its area's logic or
query unit for its rows; the statements live there. SQL text is a string literal (adjacent
literals read as one) that holds a statement: select ... from, insert into, update ... set,
delete from, create/alter/drop of a table, index, view, generator, sequence or trigger, or a
pragma.

    window_sql.py <source root>     check the tree, print each statement found, exit 1 if any
"""
import os
import re
import sys

DATA_LAYER = ('src/Lib/HvbDatabase/', 'src/app/data/schema/')
BUILDS_WIDGETS = re.compile(r'\bnew\s+Q[A-Z]\w*\b')
STATEMENT = re.compile(
    r'\bselect\b.*\bfrom\b'
    r'|\binsert\s+into\b'
    r'|\bupdate\s+[\w"]+\s+set\b'
    r'|\bdelete\s+from\b'
    r'|\b(?:create|alter|drop|recreate)\s+(?:unique\s+|or\s+alter\s+)?'
    r'(?:table|index|view|generator|sequence|trigger|procedure)\b'
    r'|\bpragma\s+\w',
    re.IGNORECASE | re.DOTALL)
# Comments, character literals and string literals, in the order the compiler reads them.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:\\.|[^\\\'\n])*\''
                   r'|R"([^(\s]*)\((.*?)\)\1"|"((?:\\.|[^\\"\n])*)"', re.DOTALL)
BETWEEN_LITERALS = re.compile(r'^(?:\s|\)|\+|QStringLiteral\(|QLatin1String\(|'
                              r'QString::fromLatin1\(|QString::fromUtf8\(|u8?)*$')


def is_window_file(relative, text):
    if not relative.endswith(('.h', '.cpp')) or relative.startswith(DATA_LAYER):
        return False
    if '/ui/' in relative:
        return True
    name = os.path.basename(relative)
    stem = os.path.splitext(name)[0]
    return (name.startswith('fo_') and not stem.endswith('_logic')
            and BUILDS_WIDGETS.search(text) is not None)


def literals(text):
    """The string literals of a C++ text as (line, text), adjacent or joined ones read as one."""
    found = []
    last_end = None
    for m in TOKEN.finditer(text):
        token = m.group(0)
        if token.startswith(('//', '/*', "'")):
            last_end = None
            continue
        value = m.group(2) if m.group(2) is not None else m.group(3)
        line = text.count('\n', 0, m.start()) + 1
        if last_end is not None and BETWEEN_LITERALS.match(text[last_end:m.start()]):
            found[-1] = (found[-1][0], found[-1][1] + value)
        else:
            found.append((line, value))
        last_end = m.end()
    return found


def scan(root):
    """Returns the window files read and the statements found as (file, line, text)."""
    windows = 0
    statements = []
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(folder, f)
            relative = os.path.relpath(path, root).replace(os.sep, '/')
            if not relative.endswith(('.h', '.cpp')):
                continue
            with open(path, encoding='utf-8', errors='replace') as source:
                text = source.read()
            if not is_window_file(relative, text):
                continue
            windows += 1
            for line, value in literals(text):
                if STATEMENT.search(value):
                    statements.append((relative, line, value))
    return windows, statements


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    windows, statements = scan(argv[1])
    if windows == 0:
        print('FAIL: no window file below %s/src' % argv[1], file=sys.stderr)
        return 1
    for relative, line, value in statements:
        print('FAIL: SQL in a window: %s:%d: %s' % (relative, line, value[:100]), file=sys.stderr)
    print('%d window files, %d with SQL text' % (windows, len({s[0] for s in statements})))
    return 1 if statements else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
