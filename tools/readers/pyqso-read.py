#!/usr/bin/python3
"""Reads an ADI file with PyQSO's ADIF parser and prints each contact it returns, one line
each: its fields as NAME=value, sorted, separated by tabs, with line feeds shown as \\n.

PyQSO keeps COMMENT only when its "merge comment" preference is on: run this with a HOME
whose ~/.config/pyqso/preferences.ini sets it, and the comment is read back into NOTES.
"""

import sys

from pyqso.adif import ADIF

for record in ADIF().read(sys.argv[1]):
    print("\t".join(f"{name}={value}".replace("\n", "\\n") for name, value in sorted(record.items())))
