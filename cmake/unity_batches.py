#!/usr/bin/env python3
"""Puts the units of each target into batches that are compiled as one unit.

Two units of one batch must not define the same name with internal linkage (an anonymous
namespace, a file-level `static`, a file-level macro). Where such a name appears in no header
(of the tree, of a .ui form or of the system's include folder), each unit that defines it gets a
name of its own in its batch: "#define <name> <name>_u<n>" before the unit and "#undef" after it
(a macro of its own is only undefined after it). Other such units go into different batches, as
do units whose Qt classes moc compiles into them (moc's names follow the class's name) and
units that define the same plain enum (its enumerators are file-local names as well). A
file-level `using` reaches into the units after it, so only units with the same such lines share
a batch.
Prints one line per unit, "<path>|<batch>|<renamed names>|<macros undefined after it>" (the
names separated by spaces, "-" for none), with at most `size` units per batch. Targets are the
folders that hold a CMakeLists.txt; a unit belongs to the nearest one above it.
"""
import collections
import os
import re
import subprocess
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


# Test and benchmark macros name no entity of their own: the names they make are those of their
# arguments (a benchmark's are numbered through the whole batch).
MADE_NAMES = {'TEST': '{0}_{1}_Test', 'TEST_F': '{0}_{1}_Test', 'TEST_P': '{0}_{1}_Test',
              'INSTANTIATE_TEST_SUITE_P': 'gtest_{0}{1}', 'BENCHMARK': None}


def made_names(macro, head):
    """The names that the test macro `macro` makes from its arguments in `head`."""
    pattern = MADE_NAMES[macro]
    arguments = [a.strip() for a in head.split('(', 1)[1].split(',')]
    if pattern is None or len(arguments) < 2:
        return set()
    return {pattern.format(*arguments)}


def local_names(path):
    """The names of `path` with internal linkage, the macros it defines at file level, and the
    names that cannot be given another name in a batch (a plain enum's)."""
    text = open(path, encoding='utf-8', errors='replace').read()
    text = COMMENTS.sub(lambda m: '""' if m.group(0).startswith('"') else ' ', text)
    names = set()
    macros = set()
    fixed = set()  # names that keep their name in a batch
    depth = 0
    anonymous = []  # depths at which an anonymous namespace was opened
    statement = ''
    for line in text.split('\n'):
        stripped = line.strip()
        if stripped.startswith('#'):
            m = re.match(r'#\s*define\s+(\w+)', stripped)
            if m and depth == 0:
                macros.add(m.group(1))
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
                        if re.match(r'enum\b(?!\s+(?:class|struct)\b)', m.group(0)):
                            fixed.add(m.group(1))  # its enumerators are file-local names too
                    elif '(' in head or '=' in head or head.rstrip().endswith(']'):
                        m = DECLARED.search(head.split('(')[0].split('=')[0] + '(')
                        if m and m.group(1) in MADE_NAMES:
                            names |= made_names(m.group(1), head)
                        elif m and m.group(1) not in KEYWORDS:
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
    return names, macros, fixed


def compiles_moc(path):
    """Whether moc's code for the unit's own Qt classes is compiled into it."""
    text = open(path, encoding='utf-8', errors='replace').read()
    return re.search(r'^\s*#\s*include\s*["<][^">]*\.moc[">]', text, re.M) is not None


IDENTIFIER = re.compile(r'[A-Za-z_]\w*')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The tree's headers (and forms) by file name: an include is looked up by its last part.
tree_files = collections.defaultdict(list)
for top in scan:
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        for f in files:
            tree_files[f].append(os.path.join(folder, f))
words_of = {}
includes_of = {}


def words(path):
    if path not in words_of:
        text = open(path, encoding='utf-8', errors='replace').read()
        words_of[path] = set(IDENTIFIER.findall(text))
        includes_of[path] = INCLUDE.findall(text)
    return words_of[path]


def tree_headers(unit):
    """The tree's headers that `unit` includes, directly or not, and the forms of its folder."""
    seen = set()
    pending = [unit]
    while pending:
        path = pending.pop()
        words(path)
        for name in includes_of[path]:
            base = os.path.basename(name)
            if base.startswith('ui_') and base.endswith('.h'):
                base = base[3:-2] + '.ui'  # made by uic from the form
            for header in tree_files.get(base, []):
                if header not in seen and not header.endswith('.cpp'):
                    seen.add(header)
                    pending.append(header)
    return seen


def system_words(candidates):
    """Those of `candidates` that a header of the system's include folder holds (the compilers'
    own libraries apart, which no unit includes)."""
    if not candidates:
        return set()
    folders = [os.path.join('/usr/include', f) for f in sorted(os.listdir('/usr/include'))
               if not re.match(r'(llvm|clang|lldb|mlir|polly)', f)]
    result = subprocess.run(['grep', '-rhowF', '-f', '/dev/stdin'] + folders,
                            input='\n'.join(sorted(candidates)), text=True, capture_output=True)
    return set(result.stdout.split())


by_target = collections.defaultdict(list)
for unit in units:
    by_target[owner(unit)].append(unit)
found = {unit: local_names(unit) for unit in units}
moc = {unit for unit in units if compiles_moc(unit)}
# The names that more than one unit of a target defines, and those of them that a header the
# target's units include knows.
shared = {}
known = {}
for target, target_units in by_target.items():
    count = collections.Counter()
    headers = set()
    for unit in target_units:
        names, macros, fixed = found[unit]
        count.update(names | macros)
    shared[target] = {n for n, k in count.items() if k > 1}
    if shared[target]:
        for unit in target_units:
            headers |= tree_headers(unit)
        known[target] = set().union(*(words(h) for h in headers)) & shared[target]
system = system_words(set().union(*shared.values()))
for target, target_units in by_target.items():
    batches = []  # [names defined so far, number of units, file-level using lines]
    for position, unit in enumerate(target_units):
        names, macros, fixed = found[unit]
        imports = usings(unit)
        taken = known.get(target, set()) | system | fixed
        own = set() if unit in moc else (names & shared[target]) - taken
        undefined = (macros & shared[target]) - taken
        blocking = (names - own) | (macros - undefined)
        for number, batch in enumerate(batches):
            if batch[1] < size and batch[2] == imports and not (batch[0] & blocking):
                break
        else:
            number = len(batches)
            batches.append([set(), 0, imports])
        batches[number][0] |= blocking
        batches[number][1] += 1
        renamed = ' '.join(f'{n}={n}_u{position}' for n in sorted(own)) or '-'
        print(f'{unit}|{number}|{renamed}|{" ".join(sorted(undefined)) or "-"}')
