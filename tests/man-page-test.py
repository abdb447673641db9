#!/usr/bin/env python3
"""Manual page test: the hand-written quartet(6) and the program's own --help must tell the same
story. Every option, command and script step that --help lists (for the program and for each
command, recursively) and every control a tap step can press is in the page, every option the page
names exists, and groff formats the page without a warning.

    man-page-test.py QUARTET MAN_PAGE
"""
import re
import subprocess
import sys


def run_help(quartet, words):
    done = subprocess.run([quartet, *words, "--help"], capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise SystemExit(f"man-page-test: quartet {' '.join(words)} --help exited with {done.returncode}")
    return done.stdout


def sections(text):
    """The lines under each heading ("Options:", "Subcommands:", "Positionals:") of a CLI11 help."""
    found, current = {}, None
    for line in text.splitlines():
        if re.match(r"^[A-Z][a-z]+:$", line):
            current = line[:-1]
            found[current] = []
        elif current and line.strip():
            found[current].append(line)
    return found


def collect(quartet, words, options, commands, steps):
    parts = sections(run_help(quartet, words))
    for line in parts.get("Options", []):
        entry = line.strip()
        if entry.startswith("-"):
            options.update(re.findall(r"--[a-z][a-z-]*", re.split(r"\s{2,}", entry)[0]))
    for line in parts.get("Positionals", []):
        if words == ["script"] and line.lstrip().startswith("STEP"):
            description = re.split(r"\s{2,}", line.strip())[-1]
            steps.update(s.strip() for s in description.split(", "))
    for line in parts.get("Subcommands", []):
        name = line.split()[0]
        commands.add(" ".join(words + [name]))
        collect(quartet, words + [name], options, commands, steps)


def tap_controls(quartet):
    """The controls a tap step can press, as the program names them when given one it lacks."""
    done = subprocess.run([quartet, "script", "tap:no-such-control"], capture_output=True, text=True, timeout=30)
    listed = re.search(r"tap takes (.*)", done.stderr)
    if done.returncode != 2 or not listed:
        raise SystemExit(f"man-page-test: cannot read the tap controls from: {done.stderr.strip()}")
    names = re.split(r",\s*|\s+or\s+", listed.group(1).strip())
    return {name for name in names if re.fullmatch(r"[a-z][a-z-]*", name)}


def page_text(page):
    """The page as plain words: roff's escaped hyphens and font changes removed."""
    text = open(page, encoding="utf-8").read()
    text = text.replace("\\-", "-")
    return re.sub(r"\\f[BIRP]", "", text)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    quartet, page = sys.argv[1:]
    options, commands, steps = set(), set(), set()
    collect(quartet, [], options, commands, steps)
    text = page_text(page)
    problems = []
    if not options or not commands or not steps:
        problems.append(f"--help listed no options, commands or steps: {options} {commands} {steps}")
    for option in sorted(options):
        if not re.search(re.escape(option) + r"(?![a-z-])", text):
            problems.append(f"the page does not describe the option {option}")
    for command in sorted(commands):
        # A command is an item of its own: ".BI set-int ...", ".B list" or ".BI prefs ...".
        name = command.split()[-1]
        if not re.search(rf"^\.(B|BI|BR) {re.escape(name)}(\s|$)", text, re.M):
            problems.append(f"the page does not describe the command '{command}'")
    for step in sorted(steps):
        words = [w for w in re.split(r"[^A-Za-z-]+", step) if len(w) > 1 or w.isupper()]
        if not all(re.search(rf"(?<![A-Za-z-]){re.escape(w)}(?![A-Za-z-])", text) for w in words):
            problems.append(f"the page does not describe the script step {step}")
    for control in sorted(tap_controls(quartet)):
        if not re.search(rf"^\.(B|BR) {re.escape(control)}( [,;.])?$", text, re.M):
            problems.append(f"the page does not list the tap control {control}")
    for option in sorted(set(re.findall(r"--[a-z][a-z-]*[a-z]", text)) - options):
        problems.append(f"the page names {option}, which --help does not list")

    groff = subprocess.run(["groff", "-man", "-ww", "-z", "-Tutf8", page], capture_output=True, text=True)
    if groff.returncode != 0 or groff.stderr.strip():
        problems.append(f"groff warns about the page: {groff.stderr.strip()}")

    for problem in problems:
        print(f"man-page-test: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"man-page-test: {len(options)} options, {len(commands)} commands and {len(steps)} steps described")
    return 0


if __name__ == "__main__":
    sys.exit(main())
