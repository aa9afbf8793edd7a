#!/usr/bin/env python3
"""Puts the units of each target into batches that are compiled as one unit.

Two units of one batch must not define the same name with internal linkage (an anonymous
namespace, a file-level `static`, a file-level macro): such units go into different batches. A
file-level `using` reaches into the units after it, so only units with the same such lines share
a batch.
Prints one line per unit, "<path>|<batch>", with at most `size` units per batch. Targets are the
folders that hold a CMakeLists.txt; a unit belongs to the nearest one above it.
"""
import collections
import os
import re
import sys

size = int(sys.argv[1])
root = os.path.abspath(sys.argv[2])
scan = sys.argv[3:]

target_dirs = set()
units = []
for top in scan:
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        if 'CMakeLists.txt' in files:
            target_dirs.add(folder)
        units += [os.path.join(folder, f) for f in sorted(files) if f.endswith('.cpp')]


def owner(path):
    folder = os.path.dirname(path)
    while folder.startswith(root) and folder not in target_dirs:
        folder = os.path.dirname(folder)
    return folder


COMMENTS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
DECLARED = re.compile(r'(?:^|[\s\*&>])(\w+)\s*(?:\(|=|\[|\{|;|:[^:])')
TYPE = re.compile(r'\b(?:struct|class|enum(?:\s+class)?|union|using|typedef[^;]*\s)\s*(\w+)')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'operator', 'sizeof', 'decltype',
            'const', 'static', 'constexpr', 'inline', 'namespace', 'default', 'delete'}


def usings(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    return tuple(sorted(set(re.findall(r'^using\s+[\w:\s]+;', text, re.M))))


def local_names(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    text = COMMENTS.sub(lambda m: '""' if m.group(0).startswith('"') else ' ', text)
    names = set()
    depth = 0
    anonymous = []  # depths at which an anonymous namespace was opened
    statement = ''
    for line in text.split('\n'):
        stripped = line.strip()
        if stripped.startswith('#'):
            m = re.match(r'#\s*define\s+(\w+)', stripped)
            if m and depth == 0:
                names.add(m.group(1))
            continue
        inside = bool(anonymous) and depth == anonymous[-1] + 1
        if depth == 0 or inside:
            statement += ' ' + stripped
            if inside or re.match(r'\s*static\b', statement):
                head = re.split(r'[{;]', statement, maxsplit=1)[0] if '{' in statement or ';' in statement else None
                if head is not None:
                    m = TYPE.search(head)
                    if m and inside:
                        names.add(m.group(1))
                    elif '(' in head or '=' in head or head.rstrip().endswith(']'):
                        m = DECLARED.search(head.split('(')[0].split('=')[0] + '(')
                        if m and m.group(1) not in KEYWORDS:
                            names.add(m.group(1))
            if '{' in stripped or ';' in stripped:
                statement = ''
        if re.match(r'namespace\s*\{', stripped):
            anonymous.append(depth)
        for ch in line:
            if ch == '{':
                depth += 1
            elif ch == '}':
                depth -= 1
                if anonymous and depth == anonymous[-1]:
                    anonymous.pop()
    return names


by_target = collections.defaultdict(list)
for unit in units:
    by_target[owner(unit)].append(unit)
for target_units in by_target.values():
    batches = []  # [names defined so far, number of units, file-level using lines]
    for unit in target_units:
        names = local_names(unit)
        imports = usings(unit)
        for number, batch in enumerate(batches):
            if batch[1] < size and batch[2] == imports and not (batch[0] & names):
                break
        else:
            number = len(batches)
            batches.append([set(), 0, imports])
        batches[number][0] |= names
        batches[number][1] += 1
        print(f'{unit}|{number}')
