#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Debian's Orca with its debug file written line by line.

    orca_line_buffered.py ORCA-ARGUMENTS... --debug-file FILE

Orca writes its debug file through Python's default block buffer, so a line it has long spoken
may reach the file only kilobytes later. A test that waits for the line it expects needs each
line as soon as it is written; nothing else about Orca changes.
"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
log = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
