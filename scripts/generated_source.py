"""Shared by the scripts that write committed, generated source files."""

import os
import sys


def write_or_check(path, text, check):
    """With check, exits 0 when path already holds text and 1 otherwise;
    without, replaces path by text through a temporary file, so an
    interrupted run never leaves half a file."""
    if check:
        with open(path, encoding="ascii", newline="") as f:
            sys.exit(0 if f.read() == text else "%s is not what the script writes" % path)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(tmp, path)
