#!/usr/bin/env python3
"""Checks the project's markdown pages as a reader meets them.

    check_docs.py SOURCE_DIR

- every link between the pages, to a heading (#anchor) and to a picture or
  other file of the tree resolves;
- every page under docs/ and every picture there is reached from README.md
  (a page through the pages it links);
- every file or folder of the tree that a page names in backticks
  (`src/world/world.h`, `world/world.h`, `tests/walks/`) is there;
- no page names a folder of a build machine (/work/, /home/, /root/, /tmp/);
- README.md stays a newcomer's page, under 200 lines.

Each fault is one line FILE:LINE: what is wrong; the exit code is 1 when
there is any.
"""

import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]\[]|\[[^\]]*\])*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
MACHINE_PATH = re.compile(r"(?<![\w.~$-])/(?:work|home|root|tmp)/")
TREE_PATH = re.compile(r"`((?:src|tests|tools|scripts|bench|packaging|cmake)/[\w./-]*)`")
# Inside src/ a page may name a file from its floor on (`world/world.h`).
SOURCE_PATH = re.compile(r"`((?:platform|world|assets|render|shell|hosts)/[\w./-]*\.(?:h|cpp))`")
README_LINES = 200


def pages(source):
    found = [os.path.join(source, name) for name in ("README.md", "HACKING.md", "NEWS.md")]
    docs = os.path.join(source, "docs")
    found += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [page for page in found if os.path.exists(page)]


def slug(heading):
    """The anchor that a markdown renderer gives a heading."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(page):
    found = set()
    in_code = False
    for line in open(page, encoding="utf-8"):
        if line.startswith("```"):
            in_code = not in_code
        elif not in_code and line.startswith("#"):
            found.add(slug(line.lstrip("#")))
    return found


def links(page):
    """(line number, target) of each link outside code blocks and spans."""
    in_code = False
    for number, line in enumerate(open(page, encoding="utf-8"), 1):
        if line.startswith("```"):
            in_code = not in_code
            continue
        if in_code or line.startswith("    "):
            continue
        for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
            yield number, target


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    faults = []
    linked = {}
    for page in pages(source):
        name = os.path.relpath(page, source)
        linked[page] = set()
        for number, target in links(page):
            if re.match(r"[a-z]+:", target):
                continue
            path, _, anchor = target.partition("#")
            resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not os.path.exists(resolved):
                faults.append(f"{name}:{number}: the link {target} leads to no file")
                continue
            linked[page].add(resolved)
            if anchor and resolved.endswith(".md") and anchor not in anchors(resolved):
                faults.append(f"{name}:{number}: the link {target} names no heading of "
                              f"{os.path.relpath(resolved, source)}")
        for number, line in enumerate(open(page, encoding="utf-8"), 1):
            named = TREE_PATH.findall(line) + ["src/" + path for path in SOURCE_PATH.findall(line)]
            for path in named:
                if not re.search(r"[A-Z]{3,}", path) and not os.path.exists(os.path.join(source, path)):
                    faults.append(f"{name}:{number}: names {path}, which the tree does not hold")
            if MACHINE_PATH.search(line):
                faults.append(f"{name}:{number}: names a folder of a build machine: {line.strip()}")

    readme = os.path.join(source, "README.md")
    reached, todo = set(), [readme]
    while todo:
        page = todo.pop()
        if page in reached:
            continue
        reached.add(page)
        todo += [target for target in linked.get(page, ()) if target.endswith(".md")]
        reached.update(target for target in linked.get(page, ()) if not target.endswith(".md"))
    docs = os.path.join(source, "docs")
    for name in sorted(os.listdir(docs)):
        path = os.path.join(docs, name)
        if name.endswith((".md", ".png")) and path not in reached:
            faults.append(f"docs/{name}: no page reached from README.md links to it")

    lines = sum(1 for _ in open(readme, encoding="utf-8"))
    if lines >= README_LINES:
        faults.append(f"README.md: {lines} lines; it stays under {README_LINES}: move the detail "
                      f"into a page of docs/ and link it")

    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(linked)} pages: every link resolves, every page and picture of docs/ is "
          f"reached from README.md, no build machine's folder named")
    return 0


if __name__ == "__main__":
    sys.exit(main())
