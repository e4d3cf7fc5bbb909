#!/usr/bin/env python3
"""Checks how the source's folders include one another: the core never reaches the windows,
no folder includes one that includes it back, and no header circle spans more than one
class's own files. Prints what breaks a rule and exits 1; silent and 0 when all hold."""
import os
import re
import sys

src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
include = re.compile(r'^\s*#\s*include\s+"((?:core|ui)/[^"]+)"', re.M)

files = {}
for root, _, names in os.walk(src):
    for name in names:
        if name.endswith(('.h', '.cpp')):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            with open(path, encoding='utf-8') as f:
                files[rel] = include.findall(f.read())


def folder(path):
    # A platform's own files belong to the folder they stand in for.
    return os.path.dirname(path).removesuffix('/linux')


def owner(path):
    # A class's own files: its header, its sources, its private header.
    stem = os.path.splitext(os.path.basename(path))[0]
    return re.sub(r'Private$', '', re.match(r'[A-Za-z]+', stem).group(0)) if stem else stem


def circles(graph):
    # Tarjan's strongly connected components with more than one member.
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for v in list(graph):
        if v not in index:
            visit(v)
    return found


problems = []
folders = {}
for path, includes in files.items():
    for target in includes:
        if target not in files:
            problems.append(f'{path}: includes {target}, which is not in src/')
            continue
        if path.startswith('core/') and target.startswith('ui/'):
            problems.append(f'{path}: the core includes the windows ({target})')
        if folder(path) != folder(target):
            folders.setdefault(folder(path), set()).add(folder(target))

for part in circles(folders):
    problems.append('folders include each other: ' + ', '.join(part))
for part in circles({path: set(includes) for path, includes in files.items()}):
    if len({owner(p) for p in part}) > 1:
        problems.append('headers include each other: ' + ', '.join(part))

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
