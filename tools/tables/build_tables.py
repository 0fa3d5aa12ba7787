#!/usr/bin/env python3
"""Compiles the game-data tables of data/ into C++ constant arrays.

data/tables.json lists the tables. Each table is one or more CSV files whose first line declares the columns as
`name:type`. The columns are the fields of the table's record, in order; the record itself is declared by hand in the
header that the manifest names, and the generated initialisers name every field, so a column that does not match the
record fails the compile as well.

Column types:
  int, float, bool            a number (bool: 0 or 1)
  int[N], float[N]            N numbers in one cell, separated by spaces
  int[N][M]                   N groups separated by '|', each M numbers separated by spaces
  str(N)                      a UTF-8 text that fits a field of N bytes with its terminating zero;
                              \\n in the cell is a line break, \\\\ a backslash
  str(N)[K]                   K such texts separated by '|'
  key                         an optional constant name for the row: `NotEnoughCoins` makes `kNotEnoughCoins`
A number type may name a table whose ids its values must be: `int>texts`, `int[3]>materials?`. A trailing '?' also
accepts 0 and -1 as "none".

Lines that start with '#' are comments. Every fault (a clashing id, an unknown reference, a text too long for its
field, a wrong number of cells, a non-number in a number column, a missing row) is reported as file:line and fails the
build.
"""

import argparse
import csv
import glob
import json
import os
import re
import sys


class TableError(Exception):
    pass


def fail(where, message):
    raise TableError(f"{where}: {message}")


class Column:
    PATTERN = re.compile(
        r"^(?P<base>int|float|bool|str\((?P<size>\d+)\)|key)(?P<dims>(\[\d+\]){0,2})(>(?P<ref>\w+)(?P<opt>\?)?)?$")

    def __init__(self, spec, where):
        name, sep, kind = spec.strip().partition(":")
        match = self.PATTERN.match(kind.strip())
        if not sep or not re.match(r"^[A-Za-z_]\w*$", name) or not match:
            fail(where, f"bad column declaration '{spec}' (want name:type)")
        self.name = name
        base = match.group("base")
        self.size = int(match.group("size")) if match.group("size") else 0
        self.base = "str" if self.size else base
        self.dims = [int(d) for d in re.findall(r"\d+", match.group("dims") or "")]
        self.ref = match.group("ref")
        self.optional = bool(match.group("opt"))
        if self.ref and self.base not in ("int",):
            fail(where, f"column '{name}': only int columns may refer to a table")
        if self.base == "key" and self.dims:
            fail(where, f"column '{name}': a key is a single name")
        if self.base == "str" and len(self.dims) > 1:
            fail(where, f"column '{name}': texts have at most one dimension")


def decode_text(cell):
    out, i = [], 0
    while i < len(cell):
        if cell[i] == "\\" and i + 1 < len(cell) and cell[i + 1] in "n\\":
            out.append("\n" if cell[i + 1] == "n" else "\\")
            i += 2
        else:
            out.append(cell[i])
            i += 1
    return "".join(out)


def parse_number(base, text, where, column):
    text = text.strip()
    try:
        if base == "float":
            return float(text)
        value = int(text)
    except ValueError:
        fail(where, f"column '{column.name}': '{text}' is not a number")
    if base == "bool" and value not in (0, 1):
        fail(where, f"column '{column.name}': '{text}' is not 0 or 1")
    if not -2**31 <= value < 2**31:
        fail(where, f"column '{column.name}': {value} does not fit an int")
    return value


def parse_cell(column, cell, where):
    """Returns the value of one cell: a scalar, a list, or a list of lists."""
    if column.base == "key":
        cell = cell.strip()
        if cell and not re.match(r"^[A-Z][A-Za-z0-9]*$", cell):
            fail(where, f"column '{column.name}': key '{cell}' must be an UpperCamelCase name")
        return cell
    if column.base == "str":
        parts = cell.split("|") if column.dims else [cell]
        if column.dims and len(parts) != column.dims[0]:
            fail(where, f"column '{column.name}': {len(parts)} texts where {column.dims[0]} are wanted")
        texts = [decode_text(p) for p in parts]
        for text in texts:
            size = len(text.encode("utf-8")) + 1
            if size > column.size:
                fail(where, f"column '{column.name}': text of {size} bytes is longer than its field of {column.size}")
        return texts if column.dims else texts[0]
    if not column.dims:
        return parse_number(column.base, cell, where, column)
    groups = cell.split("|") if len(column.dims) == 2 else [cell]
    if len(column.dims) == 2 and len(groups) != column.dims[0]:
        fail(where, f"column '{column.name}': {len(groups)} groups where {column.dims[0]} are wanted")
    width = column.dims[-1]
    values = []
    for group in groups:
        items = group.split()
        if len(items) != width:
            fail(where, f"column '{column.name}': {len(items)} numbers where {width} are wanted")
        values.append([parse_number(column.base, item, where, column) for item in items])
    return values if len(column.dims) == 2 else values[0]


def flat_numbers(value):
    if isinstance(value, list):
        for item in value:
            yield from flat_numbers(item)
    else:
        yield value


class Table:
    def __init__(self, spec, data_dir):
        self.spec = spec
        self.name = spec["name"]
        self.rows = []  # (where, {column: value})
        self.columns = None
        files = []
        for pattern in spec["files"]:
            matched = sorted(glob.glob(os.path.join(data_dir, pattern)))
            if not matched:
                raise TableError(f"{os.path.join(data_dir, pattern)}: no such file (table {self.name})")
            files += matched
        self.files = files

    def load(self):
        for path in self.files:
            self.load_file(path)
        id_column = self.spec.get("id")
        if id_column and self.spec.get("sort") == "id":
            self.rows.sort(key=lambda row: row[1][id_column])

    def load_file(self, path):
        with open(path, newline="", encoding="utf-8") as handle:
            lines = list(enumerate(csv.reader(handle), 1))
        lines = [(n, cells) for n, cells in lines if cells and not cells[0].startswith("#")]
        if not lines:
            fail(path, "no column declarations")
        line, header = lines[0]
        columns = [Column(spec, f"{path}:{line}") for spec in header]
        names = [c.name for c in columns]
        if self.columns is None:
            self.columns = columns
        elif [c.name for c in self.columns] != names:
            fail(f"{path}:{line}", f"columns differ from those of {self.files[0]}")
        for line, cells in lines[1:]:
            where = f"{path}:{line}"
            if len(cells) != len(columns):
                fail(where, f"{len(cells)} cells where the columns are {len(columns)}")
            values = {c.name: parse_cell(c, cell, where) for c, cell in zip(columns, cells)}
            self.rows.append((where, values))

    def check(self, tables):
        spec = self.spec
        count = spec.get("count")
        last = self.rows[-1][0] if self.rows else self.files[0]
        if count is not None and len(self.rows) != count:
            fail(last, f"table {self.name} has {len(self.rows)} rows where {count} are wanted")
        id_column = spec.get("id")
        if id_column:
            seen = {}
            for where, values in self.rows:
                key = values[id_column]
                if key in seen:
                    fail(where, f"id {key} clashes with the row at {seen[key]}")
                seen[key] = where
        index = spec.get("index")
        if index:
            offset = {"id": 0, "id-1": 1}[index]
            for row, (where, values) in enumerate(self.rows):
                if values[id_column] != row + offset:
                    fail(where, f"id {values[id_column]} stands at row {row}; the ids must be {index} of the row")
        keys = {}
        for where, values in self.rows:
            for column in self.columns:
                if column.base == "key" and values[column.name]:
                    name = values[column.name]
                    if name in keys:
                        fail(where, f"key {name} is used again; first at {keys[name]}")
                    keys[name] = where
                if column.ref:
                    target = tables.get(column.ref)
                    if target is None:
                        fail(where, f"column '{column.name}' refers to an unknown table '{column.ref}'")
                    for value in flat_numbers(values[column.name]):
                        if column.optional and value in (0, -1):
                            continue
                        if value not in target.ids():
                            fail(where, f"column '{column.name}': {value} is no id of table {column.ref}")

    def ids(self):
        if not hasattr(self, "_ids"):
            id_column = self.spec.get("id")
            if id_column:
                self._ids = {values[id_column] for _, values in self.rows}
            else:
                self._ids = set(range(len(self.rows)))
        return self._ids


def cpp_string(text):
    """A text as a std::string_view literal; the length is spelt out, so the compiler need not count."""
    return f"std::string_view({cpp_literal(text)}, {len(text.encode('utf-8'))})"


def cpp_literal(text):
    out = []
    for char in text:
        if char == "\\":
            out.append("\\\\")
        elif char == '"':
            out.append('\\"')
        elif char == "\n":
            out.append("\\n")
        elif char == "?":
            out.append("\\?")  # no trigraphs, no surprises
        else:
            out.append(char)
    return '"' + "".join(out) + '"'


def cpp_value(column, value):
    if column.base == "str":
        if column.dims:
            return "{" + ", ".join(cpp_string(v) for v in value) + "}"
        return cpp_string(value)
    if isinstance(value, list):
        return "{" + ", ".join(cpp_value(column, v) for v in value) + "}"
    if column.base == "float":
        text = repr(float(value))
        return text + "f"
    if column.base == "bool":
        return "true" if value else "false"
    return str(value)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def generate_source(table):
    spec = table.spec
    lines = [
        f"// Made by the table build from {', '.join(os.path.basename(f) for f in table.files)}; do not edit.",
        f'#include "{spec["header"]}"',
        "",
        "namespace game {",
        "",
        "// constexpr makes the compiler build the array as constant data, with no start-up code.",
        f"constexpr {spec['record']} {spec['array']}[{len(table.rows)}] = {{",
    ]
    omitted = set(spec.get("omit", []))
    fields = [c for c in table.columns if c.base != "key" and c.name not in omitted]
    for _, values in table.rows:
        parts = [f".{c.name} = {cpp_value(c, values[c.name])}" for c in fields]
        lines.append("    {" + ", ".join(parts) + "},")
    lines += ["};", "", "}  // namespace game", ""]
    return "\n".join(lines)


def generate_keys(table):
    spec = table.spec["keys"]
    key_columns = [c for c in table.columns if c.base == "key"]
    id_column = table.spec.get("id")
    lines = [
        f"// Named rows of {table.spec['array']}; made by the table build, do not edit.",
        "#pragma once",
        "",
        f"namespace {spec['namespace']} {{",
        "",
    ]
    for row, (_, values) in enumerate(table.rows):
        for column in key_columns:
            if values[column.name]:
                number = values[id_column] if id_column else row
                lines.append(f"inline constexpr int k{values[column.name]} = {number};")
    lines += ["", f"}}  // namespace {spec['namespace']}", ""]
    return "\n".join(lines)


def outputs(manifest, out_dir):
    """The files that a build of the manifest writes, relative to nothing: absolute paths."""
    paths = []
    for spec in manifest["tables"]:
        paths.append(os.path.join(out_dir, "src", f"{spec['name']}_data.cpp"))
        if "keys" in spec:
            paths.append(os.path.join(out_dir, "include", spec["keys"]["header"]))
    return paths


def build(data_dir, out_dir):
    with open(os.path.join(data_dir, "tables.json"), encoding="utf-8") as handle:
        manifest = json.load(handle)
    tables = {}
    for spec in manifest["tables"]:
        table = Table(spec, data_dir)
        table.load()
        tables[table.name] = table
    for table in tables.values():
        table.check(tables)
    for table in tables.values():
        write_if_changed(os.path.join(out_dir, "src", f"{table.name}_data.cpp"), generate_source(table))
        if "keys" in table.spec:
            write_if_changed(os.path.join(out_dir, "include", table.spec["keys"]["header"]), generate_keys(table))
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, help="the data folder with tables.json")
    parser.add_argument("--out", required=True, help="folder for the generated sources")
    parser.add_argument("--list", action="store_true", help="only print the files that the build writes")
    args = parser.parse_args()
    if args.list:
        with open(os.path.join(args.data, "tables.json"), encoding="utf-8") as handle:
            print(";".join(outputs(json.load(handle), args.out)))
        return 0
    try:
        build(args.data, args.out)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
