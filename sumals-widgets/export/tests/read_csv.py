"""Reads an exported CSV file with Python's csv module and prints its rows as JSON.

Usage: read_csv.py FILE  (UTF-8 with or without byte-order mark, ";" between cells)
"""
import csv
import json
import sys

with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
json.dump(rows, sys.stdout)
