#!/usr/bin/env python3
"""Moves source files with `git mv` and rewrites every root-relative
#include of them. Usage:
  scripts/move_paths.py MAPFILE            move and rewrite
  scripts/move_paths.py --rewrite MAPFILE  only rewrite includes (for a branch
                                           rebased onto moves already made)
MAPFILE lines: "old/path new/path"; a path ending in / moves a folder's files.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["engine", "core", "shell", "player", "world", "operations", "progression",
               "ads_shop", "customization", "analytics", "debug", "game", "app", "tests", "bench"]
EXTS = (".h", ".hpp", ".cpp", ".inl", ".txt", ".cmake")


def read_map(path, expand):
    pairs = []
    for line in open(path):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        old, new = line.split()
        if old.endswith("/") and expand:
            for dirpath, _, files in os.walk(os.path.join(ROOT, old)):
                for f in files:
                    rel = os.path.relpath(os.path.join(dirpath, f), ROOT)
                    if any(rel == o for o, _ in pairs):
                        continue
                    pairs.append((rel, new + rel[len(old):]))
        else:
            pairs.append((old, new))
    return pairs


def main():
    args = sys.argv[1:]
    rewrite_only = args[:1] == ["--rewrite"]
    if rewrite_only:
        args = args[1:]
    pairs = read_map(args[0], expand=not rewrite_only)
    if not rewrite_only:
        for old, new in pairs:
            os.makedirs(os.path.join(ROOT, os.path.dirname(new)), exist_ok=True)
            subprocess.run(["git", "mv", old, new], cwd=ROOT, check=True)
    files = {o: n for o, n in pairs if not o.endswith("/")}
    prefixes = [(o, n) for o, n in pairs if o.endswith("/")]

    def target(path):
        if path in files:
            return files[path]
        for o, n in prefixes:
            if path.startswith(o):
                return n + path[len(o):]
        return None

    pattern = re.compile(r'(#include\s+"|")([A-Za-z_][\w/]*\.(?:h|hpp|inl))"')
    for top in SOURCE_DIRS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                if not name.endswith(EXTS):
                    continue
                full = os.path.join(dirpath, name)
                text = open(full, encoding="utf-8").read()

                def sub(m):
                    t = target(m.group(2))
                    return m.group(1) + (t or m.group(2)) + '"'
                new_text = pattern.sub(sub, text)
                if new_text != text:
                    open(full, "w", encoding="utf-8").write(new_text)


if __name__ == "__main__":
    main()
