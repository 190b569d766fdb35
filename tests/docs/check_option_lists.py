#!/usr/bin/env python3
"""Keeps the option lists of roomwalk and its tools alike in --help, the manual
pages and docs/command-line.md, every line of their help within 80 columns,
and roomwalk's window options named as such when given with --headless.

    check_option_lists.py SOURCE_DIR ROOMWALK [OTHER PROGRAMS...]

An option that a program's --help names must be in its manual page's
SYNOPSIS or head an entry of it (a .TP item), and head a row of the option
tables in that program's section of docs/command-line.md. A manual page that
names an option its program's --help does not is stale; so is a row that no
program's --help names (the tools' sections may list --help and --version
before a tool's help does). Each fault is one line saying
which option is missing where and how to add it; the exit code is 1 when
there is any.
"""

import os
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


HELP_WIDTH = 80  # a terminal's columns, which no line of a program's help passes
OPTION_LINE = re.compile(r"^ {0,4}(?:-\w, )?(--[a-z][a-z0-9-]*)")


def help_text(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{program} --help: exit code {run.returncode}: {run.stderr.strip()}")
    return run.stdout


def help_options(program, text):
    """The options that the help's usage lines (`Usage: NAME ...` and the
    lines under it that start with NAME) and its option lines (an option at
    the start of a line, indented by at most four spaces) name. Options that
    the prose mentions, such as another program's, do not count."""
    name = re.escape(os.path.basename(program))
    usage = re.compile(rf"^(?:Usage:)?\s*{name}\s")
    found = set()
    for line in text.splitlines():
        if usage.match(line):
            found.update(OPTION.findall(line))
        else:
            found.update(OPTION_LINE.findall(line))
    return found


def wide_lines(name, text):
    return [f"`{name} --help` line {number} is {len(line)} columns wide, more than "
            f"{HELP_WIDTH}: wrap it ({line[:40]}...)"
            for number, line in enumerate(text.splitlines(), 1) if len(line) > HELP_WIDTH]


def section_options(text):
    """The options heading the lines of each section of the help, by its
    heading ("Window options:"); those before the first heading under ""."""
    sections = {}
    heading = ""
    for line in text.splitlines():
        if re.match(r"^[A-Z][A-Za-z ]*options:$", line):
            heading = line
        else:
            sections.setdefault(heading, set()).update(OPTION_LINE.findall(line))
    return sections


def window_options_refused_headless(roomwalk, text):
    """An option that only the window takes, given with --headless, is named
    as the window's, with the exit code of a bad option."""
    sections = section_options(text)
    window_only = sections.get("Window options:", set()) - sections.get("Headless options:", set())
    faults = []
    for option in sorted(window_only):
        run = subprocess.run([roomwalk, "--headless", option], capture_output=True, text=True)
        said = run.stderr.strip()
        if run.returncode != 2 or f"option {option} is a window option" not in said:
            faults.append(f"`roomwalk --headless {option}` (a window option) exits {run.returncode} "
                          f"saying '{said}': it should say 'option {option} is a window option' and "
                          f"exit 2; add it to the window's options the headless reader knows")
    return faults


def manual_entries(path):
    """The options that the page's SYNOPSIS names (between .SY and .YS) and
    those that head its .TP items (the line after each .TP)."""
    lines = open(path, encoding="utf-8").read().splitlines()
    named = [lines[i + 1] for i, line in enumerate(lines[:-1]) if line.startswith(".TP")]
    in_synopsis = False
    for line in lines:
        if line.startswith(".SY"):
            in_synopsis = True
        elif line.startswith(".YS"):
            in_synopsis = False
        elif in_synopsis:
            named.append(line)
    found = set()
    for line in named:
        found.update(OPTION.findall(line.replace("\\-", "-")))
    return found


def command_line_rows(path):
    """The options heading the table rows, by the program whose section holds
    them: a section (##) whose title names a tool (roomwalk-NAME) holds that
    tool's, every other section roomwalk's."""
    rows = {}
    program = "roomwalk"
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("## "):
            names = re.findall(r"roomwalk-[a-z]+", line)
            program = names[0] if names else "roomwalk"
        elif line.startswith("|") and not line.startswith("|---"):
            first_cell = line.split("|")[1]
            rows.setdefault(program, set()).update(OPTION.findall(first_cell))
    return rows


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    source = sys.argv[1]
    programs = {os.path.basename(p): p for p in sys.argv[2:]}
    docs_page = os.path.join(source, "docs", "command-line.md")
    rows = command_line_rows(docs_page)
    faults = []
    listed_by = {}
    for name, program in programs.items():
        text = help_text(program)
        faults += wide_lines(name, text)
        if name == "roomwalk":
            faults += window_options_refused_headless(program, text)
        listed = listed_by[name] = help_options(program, text)
        manual = os.path.join(source, "packaging", name + ".6")
        entries = manual_entries(manual)
        documented = rows.get(name, set())
        for option in sorted(listed - entries):
            faults.append(f"packaging/{name}.6 lacks {option}, which `{name} --help` lists: "
                          f"add it to the SYNOPSIS and a .TP entry for it under OPTIONS")
        for option in sorted(listed - documented):
            faults.append(f"docs/command-line.md lacks {option}, which `{name} --help` lists: "
                          f"add a row | `{option}` | ... | to a table of its section on {name}")
        for option in sorted(entries - listed):
            faults.append(f"packaging/{name}.6 names {option} in its SYNOPSIS or an entry, which "
                          f"`{name} --help` does not list: add it to the help text or drop it there")
    # A row no program's help names is stale; the tools' sections may name
    # the options all three share (--help, --version) before a tool lists them.
    every_listed = set().union(*listed_by.values())
    for name, documented in sorted(rows.items()):
        for option in sorted(documented - every_listed):
            faults.append(f"docs/command-line.md has a row for {option} in its section on {name}, "
                          f"which no program's --help lists: add it to the help text or drop the row")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"the options of {', '.join(sorted(programs))} are alike in --help, "
          f"their manual pages and docs/command-line.md; their help fits {HELP_WIDTH} columns")
    return 0


if __name__ == "__main__":
    sys.exit(main())
