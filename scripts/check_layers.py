#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it. The folders are listed bottom to top
and each may include only those listed before it, so no two folders include each other and no
cycle of included files spans folders (ARCHITECTURE.md explains the order)."""
import os
import re
import sys

LAYERS = [
    "toolkit",
    "platform",
    "core",
    "params",
    "widgets",
    "audio",
    "graph",
    "online",
    "sources",
    "shaders/effects",
    "shaders/generators",
    "browsers",
    "editor",
    "views",
    "app",
    "layoutcheck",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.MULTILINE)


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "shaders" and len(parts) > 2:
        return "shaders/" + parts[1]
    return parts[0]


def source_files(root):
    files = {}
    for top in {layer.split("/")[0] for layer in LAYERS}:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".hpp", ".c", ".cpp")):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        files[os.path.relpath(path, root).replace(os.sep, "/")] = f.read()
    return files


def include_graph(files):
    edges = {}
    for path, text in files.items():
        targets = set()
        for name in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            target = name if name in files else beside if beside in files else None
            if target and target != path:
                targets.add(target)
        edges[path] = targets
    return edges


def check(root):
    files = source_files(root)
    edges = include_graph(files)
    rank = {layer: position for position, layer in enumerate(LAYERS)}
    problems = [f"no folder {layer} under {root}" for layer in LAYERS if not os.path.isdir(os.path.join(root, layer))]
    for path, targets in sorted(edges.items()):
        source = folder_of(path)
        if source not in rank:
            problems.append(f"{path}: folder {source} has no layer")
            continue
        for target in sorted(targets):
            dest = folder_of(target)
            if dest == source:
                continue
            if rank[dest] > rank[source]:
                problems.append(f"{path} includes {target}: {source} is below {dest}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems = check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
