#!/usr/bin/python3
"""Reads a file of delimited-write lines and prints each line's items as a JSON list.

A line holds items separated by commas, no blanks between them, and ends with CR LF. An item is
a number (period as the decimal separator, no thousands separator, an optional exponent such as
E+07, a leading zero may be missing: ".5", "-.25"), a string in double quotes, #TRUE#, #FALSE#,
#NULL# or #ERROR n#. Anything else makes the reader fail with the line and column, exit code 1.
This reader is written from the format alone, apart from the program's own reader.
"""
import json
import re
import sys

NUMBER = re.compile(r"-?(\d+\.?\d*|\.\d+)([Ee][+-]\d+)?")


def items(line, number):
    out, at = [], 0
    while True:
        if line.startswith('"', at):
            end = line.find('"', at + 1)
            if end < 0:
                raise ValueError(f"line {number}: unclosed string at column {at + 1}")
            out.append(line[at + 1:end])
            at = end + 1
        elif line.startswith("#", at):
            end = line.find("#", at + 1)
            word = line[at + 1:end] if end > 0 else ""
            if word in ("TRUE", "FALSE"):
                out.append(word == "TRUE")
            elif word == "NULL":
                out.append(None)
            elif re.fullmatch(r"ERROR \d+", word):
                out.append({"error": int(word[6:])})
            else:
                raise ValueError(f"line {number}: unknown #item# at column {at + 1}")
            at = end + 1
        else:
            match = NUMBER.match(line, at)
            if not match or match.end() == at:
                raise ValueError(f"line {number}: no item at column {at + 1}: {line!r}")
            text = match.group(0)
            out.append(float(text) if any(c in text for c in ".Ee") else int(text))
            at = match.end()
        if at == len(line):
            return out
        if line[at] != ",":
            raise ValueError(f"line {number}: expected a comma at column {at + 1}: {line!r}")
        at += 1


def main(path):
    data = open(path, "rb").read().decode("latin-1")
    if data and not data.endswith("\r\n"):
        raise ValueError("the last line does not end with CR LF")
    lines = data.split("\r\n")[:-1] if data else []
    for number, line in enumerate(lines, 1):
        if "\n" in line or "\r" in line:
            raise ValueError(f"line {number}: a line break other than CR LF")
        print(json.dumps(items(line, number)))


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except (OSError, ValueError) as problem:
        print(problem)
        sys.exit(1)
