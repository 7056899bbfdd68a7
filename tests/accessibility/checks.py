"""What the screen-reader tests fail with, and how they end."""
import sys


class Failure(Exception):
    pass


class Skipped(Exception):
    """The test cannot run here (CTest's skip code)."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(main):
    """Runs a test's main: exit status 0, 1 when a check failed, 77 when it could not run here."""
    try:
        main()
    except Skipped as skipped:
        print("SKIPPED:", skipped, file=sys.stderr)
        sys.exit(77)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
