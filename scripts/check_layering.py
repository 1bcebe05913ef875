#!/usr/bin/env python3
"""The include-layering check: a file may include only headers of its own
library or of libraries it depends on in CMake (directly or through them).

The dependency graph and each target's sources come from CMake's file API
reply in the build folder (the top CMakeLists asks for it, so every configure
refreshes it). A header belongs to the target that compiles the source of the
same name beside it, else to the target with the most sources in its folder;
a program's headers (a test suite's fixture) serve only its subsystem's suites.

  scripts/check_layering.py [--source DIR] [--build DIR]

Exits 1 and prints one line per edge that goes against the graph.
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys

HEADER_EXTS = (".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIP_DIRS = {".git", "build", "content"}


def codemodel(build):
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    if not os.path.isdir(reply):
        return None
    indexes = sorted(f for f in os.listdir(reply) if f.startswith("index-"))
    if not indexes:
        return None
    index = json.load(open(os.path.join(reply, indexes[-1])))
    for obj in index["objects"]:
        if obj["kind"] == "codemodel":
            return reply, json.load(open(os.path.join(reply, obj["jsonFile"])))
    return None


def configure(source, build):
    query = os.path.join(build, ".cmake", "api", "v1", "query")
    os.makedirs(query, exist_ok=True)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    subprocess.run(["cmake", "-S", source, "-B", build], check=True,
                   stdout=subprocess.DEVNULL)


def load_targets(source, build):
    found = codemodel(build)
    if found is None:
        configure(source, build)
        found = codemodel(build)
    reply, model = found
    config = model["configurations"][0]
    targets = {}
    for ref in config["targets"]:
        t = json.load(open(os.path.join(reply, ref["jsonFile"])))
        sources = [s["path"] for s in t.get("sources", [])
                   if not os.path.isabs(s["path"]) and not s.get("isGenerated")]
        targets[t["id"]] = {"name": t["name"], "type": t["type"], "sources": sources,
                            "deps": [d["id"] for d in t.get("dependencies", [])]}
    return targets


def closure(targets):
    reach = {}

    def visit(tid):
        if tid not in reach:
            reach[tid] = set()
            for d in targets[tid]["deps"]:
                if d in targets:
                    reach[tid] |= {d} | visit(d)
        return reach[tid]
    for tid in targets:
        visit(tid)
    return reach


def header_owners(source, targets):
    by_stem = {}
    per_dir = collections.defaultdict(collections.Counter)
    for tid, t in targets.items():
        for path in t["sources"]:
            stem, _ = os.path.splitext(path)
            by_stem.setdefault(stem, tid)
            per_dir[os.path.dirname(path)][tid] += 1
    owners = {}
    for dirpath, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS]
        rel_dir = os.path.relpath(dirpath, source)
        rel_dir = "" if rel_dir == "." else rel_dir
        for f in files:
            if not f.endswith(HEADER_EXTS):
                continue
            rel = os.path.join(rel_dir, f)
            owner = by_stem.get(os.path.splitext(rel)[0])
            if owner is None and per_dir.get(rel_dir):
                owner = per_dir[rel_dir].most_common(1)[0][0]
            if owner is not None:
                owners[rel] = owner
    return owners


def check(source, build):
    targets = load_targets(source, build)
    reach = closure(targets)
    owners = header_owners(source, targets)
    files = collections.defaultdict(set)
    for tid, t in targets.items():
        for path in t["sources"]:
            files[path].add(tid)
    for header, tid in owners.items():
        files[header].add(tid)
    problems = []
    for path in sorted(files):
        full = os.path.join(source, path)
        if not os.path.isfile(full):
            continue
        text = open(full, encoding="utf-8", errors="replace").read()
        for m in INCLUDE.finditer(text):
            included = m.group(1)
            owner = owners.get(included)
            if owner is None:
                owner = next(iter(files.get(included, ())), None)
            if owner is None:
                continue
            line = text.count("\n", 0, m.start()) + 1
            if targets[owner]["type"] == "EXECUTABLE":
                # A program's own headers (a suite's fixture) serve the suites of
                # its subsystem (tests/shell/..., tests/engine/...) only.
                if os.path.dirname(included).split("/")[:2] != os.path.dirname(path).split("/")[:2]:
                    problems.append(f"{path}:{line}: includes {included}, private to "
                                    f"{targets[owner]['name']}; shared test support lives in tests/support")
                continue
            for tid in files[path]:
                if owner != tid and owner not in reach[tid]:
                    problems.append(f"{path}:{line}: {targets[tid]['name']} includes {included} "
                                    f"of {targets[owner]['name']}, which it does not depend on")
    return problems


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=here)
    parser.add_argument("--build", default=os.path.join(here, "build", "default"))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.source), os.path.abspath(args.build))
    for p in problems:
        print(p)
    if problems:
        print(f"layering: {len(problems)} include(s) against the CMake dependencies", file=sys.stderr)
        return 1
    print("layering: every include follows the CMake dependencies")
    return 0


if __name__ == "__main__":
    sys.exit(main())
