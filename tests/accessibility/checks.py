"""What the screen-reader tests fail with."""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
