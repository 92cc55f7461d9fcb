#!/usr/bin/env python3
"""Runs every example of pradolin-calc in the README's section on it.

Each indented line "$ pradolin-calc ..." is run by the shell in a temporary folder that holds
the files given, with the program under test first on the PATH. It must exit with 0, and each
indented line below it up to the next example (but "…") must be a line of its standard output.

Usage: ReadmeExamples.py README PROGRAM FILE...
"""
import os
import shutil
import subprocess
import sys
import tempfile

SECTION = "## The command-line calculator"


def examples(readme):
    """The examples of the section: (command, expected output lines)."""
    with open(readme, encoding="utf-8") as file:
        text = file.read()
    start = text.index(SECTION)
    end = text.find("\n## ", start + len(SECTION))
    found = []
    for line in text[start:end if end >= 0 else len(text)].splitlines():
        if not line.startswith("    "):
            continue
        line = line[4:]
        if line.startswith("$ pradolin-calc"):
            found.append((line[2:], []))
        elif found and not line.startswith("$") and line != "…":
            found[-1][1].append(line)
    return found


def main():
    readme, program, *files = sys.argv[1:]
    cases = examples(readme)
    if not cases:
        sys.exit(f"{readme}: no example of pradolin-calc found")
    failures = []
    with tempfile.TemporaryDirectory(prefix="pradolin-readme-") as folder:
        bin_folder = os.path.join(folder, "bin")
        os.mkdir(bin_folder)
        os.symlink(os.path.abspath(program), os.path.join(bin_folder, "pradolin-calc"))
        for file in files:
            shutil.copy(file, folder)
        env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""))
        for command, expected in cases:
            run = subprocess.run(["sh", "-c", command], cwd=folder, env=env,
                                 capture_output=True, text=True)
            lines = run.stdout.splitlines()
            problems = [f"exit status {run.returncode}"] if run.returncode != 0 else []
            problems += [f"no line {line!r}" for line in expected if line not in lines]
            if problems:
                failures.append(f"$ {command}\n  " + "\n  ".join(problems) +
                                f"\n--- stdout:\n{run.stdout}--- stderr:\n{run.stderr}")
    for failure in failures:
        print(failure)
    print(f"{len(cases) - len(failures)} of {len(cases)} examples as the README shows them")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
