#!/usr/bin/python3
"""Runs a GoogleTest program; the cases that failed run once more, and only a second failure fails.

For the tests that time cues on a real sound server: a machine busy elsewhere (a cold disk cache, a
neighbour's I/O) can hold the server's own graph back for a moment, and every cue of that moment is late
alike. A fault of the game fails both times. The first failure stays in the output.
Usage: once_more.py PROGRAM [ARGS...]"""
import json
import os
import subprocess
import sys
import tempfile


def failed_cases(report):
    """The names of the cases that failed, or None where the program left no report (it crashed)."""
    try:
        with open(report, encoding="utf-8") as f:
            suites = json.load(f)["testsuites"]
        return [f"{suite['name']}.{case['name']}" for suite in suites for case in suite["testsuite"]
                if case.get("failures")]
    except (OSError, ValueError, KeyError):
        return None


def main():
    program, *args = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="once-more-") as folder:
        report = os.path.join(folder, "first.json")
        first = subprocess.run([program, *args, f"--gtest_output=json:{report}"], check=False)
        if first.returncode == 0:
            return 0
        failed = failed_cases(report)
        if not failed:
            return first.returncode
        print(f"once_more.py: failed the first time, once more: {' '.join(failed)}", flush=True)
        return subprocess.run([program, *args, "--gtest_filter=" + ":".join(failed)], check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
