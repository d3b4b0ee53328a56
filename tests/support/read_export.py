#!/usr/bin/python3
"""Reads a delimited curve-export file and prints its layout as one JSON object.

usage: read_export.py FILE SEPARATOR

The file is single-byte text, every line ending with CR LF. Lines before the first column-title
line ("Freq(Hz)" or "Time(S)" at its start) or first block line ("<DATA>" at its start) are
header lines. Each title line starts a new group; a block runs from its "<DATA>" line to its
"<END>" line, or, without block lines, is the run of rows after a title line. A row is split at
every SEPARATOR into fields; a field is a number in print form (blanks around it, period as the
decimal separator, ".5" allowed) or blank.

Output, one fact a line, items separated by the unit separator (0x1F):
  HEADER text               a header line
  BLOCK title data          a block: its title line and its "<DATA>" line ("" for none)
  ROW field field ...       a row of the block: each number as Python writes it, "" for blank
  END                       the block's "<END>" line
Anything else fails with exit code 1. This reader is written from the format alone, apart from
the program and its tests' own readers.
"""
import os
import re
import sys

NUMBER = re.compile(r" *-?(\d+\.?\d*|\.\d+)([Ee][+-]\d+)? *")


def field(text, number):
    if text.strip() == "":
        return None
    if not NUMBER.fullmatch(text):
        raise ValueError(f"line {number}: not a number: {text!r}")
    return float(text)


def main(path, separator):
    data = open(path, "rb").read().decode("latin-1")
    if data and not data.endswith("\r\n"):
        raise ValueError("the last line does not end with CR LF")
    lines = data.split("\r\n")[:-1] if data else []
    headers, blocks = [], []
    started, title, block = False, None, None
    for number, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            raise ValueError(f"line {number}: a line break other than CR LF")
        if line.startswith("Freq(Hz)") or line.startswith("Time(S)"):
            started, title, block = True, line, None
        elif line.startswith("<DATA>"):
            started = True
            block = {"title": title, "data": line, "end": False, "rows": []}
            blocks.append(block)
            title = None
        elif line == "<END>":
            if block is None or block["data"] is None:
                raise ValueError(f"line {number}: <END> without <DATA>")
            block["end"] = True
            block = None
        elif not started:
            headers.append(line)
        else:
            if block is None:
                block = {"title": title, "data": None, "end": False, "rows": []}
                blocks.append(block)
                title = None
            block["rows"].append([field(f, number) for f in line.split(separator)])
    us = "\x1f"
    out = [f"HEADER{us}{h}" for h in headers]
    for b in blocks:
        out.append(f"BLOCK{us}{b['title'] or ''}{us}{b['data'] or ''}")
        for row in b["rows"]:
            out.append(us.join(["ROW"] + ["" if v is None else repr(v) for v in row]))
        if b["end"]:
            out.append("END")
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("latin-1"))


if __name__ == "__main__":
    try:
        main(sys.argv[1], os.fsencode(sys.argv[2]).decode("latin-1"))
    except (ValueError, IndexError, OSError) as e:
        print(e, file=sys.stderr)
        sys.exit(1)
