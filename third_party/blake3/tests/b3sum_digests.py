#!/usr/bin/python3
"""Writes b3sum's digests of BLAKE3's test inputs as a C++ table.

Usage: b3sum_digests.py B3SUM OUTPUT
The inputs are those of the library's own test vectors: byte i is i % 251.
"""
import subprocess
import sys

LENGTHS = (0, 1, 1023, 1024, 1025, 31744, 102400)


def main():
    b3sum, output = sys.argv[1], sys.argv[2]
    rows = []
    for length in LENGTHS:
        data = bytes(i % 251 for i in range(length))
        result = subprocess.run([b3sum, "--no-names", "--num-threads", "1"], input=data,
                                stdout=subprocess.PIPE, check=True)
        digest = result.stdout.decode("ascii").strip()
        if len(digest) != 64 or any(c not in "0123456789abcdef" for c in digest):
            sys.exit(f"b3sum_digests.py: unexpected output from {b3sum}: {digest!r}")
        rows.append(f'    {{{length}, "{digest}"}},\n')
    with open(output, "w", encoding="ascii") as out:
        out.write("// Written by b3sum_digests.py from the output of b3sum.\n")
        out.writelines(rows)


if __name__ == "__main__":
    main()
