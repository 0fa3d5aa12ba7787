#!/usr/bin/env python3
"""Checks that every text the game fills as a printf-style format has exactly the conversions its callers give.

  check_text_formats.py DATA_DIR SOURCE_DIR

The game fills a text with `FormatText(GetString(ID), values...)` or `FormatText(TextOf(ID), values...)`, where ID is
a number, a named row (`text::kName`) or a constant of the same file (`constexpr int kName = 260;`). For each such
call the text's conversions are counted (a `%%` is no conversion) and compared with the values given; a value that is
plainly a string (a literal, `GetString(...)`, `std::string(...)`, `....c_str()`) must meet a `%s`, and a `%s` must
not meet a plain number. Calls whose text comes from elsewhere (a table field, a variable) are not judged here. A text with conversions given
to the brace formatter (`fmt::format(fmt::runtime(GetString(ID)), ...)`) is a fault too: it would show its `%d` raw.
Prints one line for each fault, as FILE:LINE: reason, and exits with 1 when there is any.
"""
import csv
import glob
import os
import re
import sys

CONVERSION = re.compile(r"%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|L|z|j|t)?([diouxXeEfFgGaAcsp]))")
CALL = re.compile(r"\bFormatText\(\s*(?:GetString|TextOf)\(\s*([^()]+?)\s*\)\s*([,)])")
BRACE_CALL = re.compile(r"\bfmt::runtime\(\s*(?:GetString|TextOf)\(\s*([^()]+?)\s*\)\s*\)")
CONSTANT = re.compile(r"constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;")
STRING_VALUE = re.compile(r'^(?:"|GetString\(|std::string\(|TextOf\()|\.c_str\(\)$')
NUMBER_VALUE = re.compile(r"^-?\d+(?:\.\d+)?f?$")


def read_texts(data_dir):
    """The English text and the key of every row of the text table, by id."""
    texts, keys = {}, {}
    for path in sorted(glob.glob(os.path.join(data_dir, "texts", "*.csv"))):
        with open(path, newline="", encoding="utf-8") as handle:
            for row in csv.DictReader(handle):
                ident = int(row["id:int"])
                texts[ident] = row.get("eng:str(512)", "").replace("\\n", "\n")
                if row.get("key:key"):
                    keys["k" + row["key:key"]] = ident
    return texts, keys


def conversions(text):
    """The conversion letters of a format, in order."""
    return [m.group(1) for m in CONVERSION.finditer(text) if m.group(0) != "%%"]


def call_values(source, start):
    """The values after the text in the call whose argument list goes on at `start` (just past the text's comma)."""
    values, depth, current, i = [], 0, [], start
    quote = None
    while i < len(source):
        ch = source[i]
        if quote:
            current.append(ch)
            if ch == "\\":
                current.append(source[i + 1])
                i += 1
            elif ch == quote:
                quote = None
        elif ch in "\"'":
            quote = ch
            current.append(ch)
        elif ch in "([{":
            depth += 1
            current.append(ch)
        elif ch in ")]}":
            if depth == 0:
                break
            depth -= 1
            current.append(ch)
        elif ch == "," and depth == 0:
            values.append("".join(current).strip())
            current = []
        else:
            current.append(ch)
        i += 1
    tail = "".join(current).strip()
    if tail:
        values.append(tail)
    return values


def text_id(expr, keys, constants):
    """The id that a call's text argument names, when it is a literal id, a named row or a constant."""
    if expr.isdigit():
        return int(expr)
    if expr.startswith("text::"):
        return keys.get(expr[6:])
    return constants.get(expr)


def check_source(path, source, texts, keys):
    """The faults of one source file, as (line, reason)."""
    constants = {name: int(value) for name, value in CONSTANT.findall(source)}
    faults = []
    for match in BRACE_CALL.finditer(source):
        ident = text_id(match.group(1), keys, constants)
        if ident in texts and conversions(texts[ident]):
            faults.append((source.count("\n", 0, match.start()) + 1,
                           f"text {ident} {texts[ident]!r} is a printf format given to fmt::format"))
    for match in CALL.finditer(source):
        expr = match.group(1)
        ident = None
        if expr.isdigit():
            ident = int(expr)
        elif expr.startswith("text::") and expr[6:] in keys:
            ident = keys[expr[6:]]
        elif expr in constants:
            ident = constants[expr]
        elif expr.startswith("text::"):
            faults.append((source.count("\n", 0, match.start()) + 1, f"{expr} names no text"))
            continue
        if ident is None:
            continue
        line = source.count("\n", 0, match.start()) + 1
        if ident not in texts:
            faults.append((line, f"text {ident} does not exist"))
            continue
        values = call_values(source, match.end()) if match.group(2) == "," else []
        wanted = conversions(texts[ident])
        if len(wanted) != len(values):
            faults.append((line, f"text {ident} {texts[ident]!r} takes {len(wanted)} values, the call gives "
                                 f"{len(values)}"))
            continue
        for position, (letter, value) in enumerate(zip(wanted, values), 1):
            if letter == "s" and NUMBER_VALUE.match(value):
                faults.append((line, f"text {ident}: value {position} ({value}) is a number for %s"))
            elif letter != "s" and STRING_VALUE.search(value):
                faults.append((line, f"text {ident}: value {position} ({value}) is a string for %{letter}"))
    return faults


def check(data_dir, source_dir):
    """Every fault under `source_dir`, as 'FILE:LINE: reason' lines."""
    texts, keys = read_texts(data_dir)
    lines = []
    for root, _, names in os.walk(source_dir):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as handle:
                source = handle.read()
            for line, reason in check_source(path, source, texts, keys):
                lines.append(f"{os.path.relpath(path, source_dir)}:{line}: {reason}")
    return sorted(lines)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
