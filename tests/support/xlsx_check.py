#!/usr/bin/python3
"""Checks a saved workbook with an independent reader (openpyxl).

    xlsx_check.py WORKBOOK EXPECTATIONS

EXPECTATIONS holds one JSON array per line:
    ["cell", SHEET, REF, KIND, VALUE]   KIND "empty", "text", "marked" (a text with the quote
                                        prefix), "number" (VALUE a number) or "error"
    ["style", TEMPLATE, SHEET, REF]     the cell is formatted as the template's cell (font,
                                        border, fill, alignment, number format, protection)
    ["parts", TEMPLATE, [PART, ...]]    the package holds the template's parts in the template's
                                        order, and every part not listed is byte for byte the
                                        template's

Prints one line per difference (nothing when all hold) and exits 0; exits 1 when the workbook
cannot be read at all.
"""

import copy
import json
import sys
import zipfile

import openpyxl
from openpyxl.utils.escape import unescape

_books = {}


def book(path):
    if path not in _books:
        _books[path] = openpyxl.load_workbook(path)
    return _books[path]


def check_cell(workbook, sheet, ref, kind, expected):
    cell = book(workbook)[sheet][ref]
    value = cell.value
    where = f"{sheet}!{ref}"
    if kind == "empty":
        if value is not None:
            return f"{where}: {value!r}, expected empty"
        return None
    if kind in ("text", "marked"):
        if cell.data_type != "s" or not isinstance(value, str):
            return f"{where}: {value!r} ({cell.data_type}), expected the text {expected!r}"
        if unescape(value) != expected:
            return f"{where}: {unescape(value)!r}, expected {expected!r}"
        if bool(cell.quotePrefix) != (kind == "marked"):
            return f"{where}: quote prefix {bool(cell.quotePrefix)}, expected {kind == 'marked'}"
        return None
    if kind == "number":
        if cell.data_type != "n" or isinstance(value, bool) or not isinstance(value, (int, float)):
            return f"{where}: {value!r} ({cell.data_type}), expected the number {expected!r}"
        if float(value) != float(expected):
            return f"{where}: {value!r}, expected {expected!r}"
        return None
    if kind == "error":
        if cell.data_type != "e" or value != expected:
            return f"{where}: {value!r} ({cell.data_type}), expected the error {expected!r}"
        return None
    return f"unknown kind {kind!r}"


def check_style(workbook, template, sheet, ref):
    got = book(workbook)[sheet][ref]
    want = book(template)[sheet][ref]
    for aspect in ("font", "border", "fill", "alignment", "number_format", "protection"):
        # copies, since openpyxl's style proxies do not compare with each other
        if copy.copy(getattr(got, aspect)) != copy.copy(getattr(want, aspect)):
            return f"{sheet}!{ref}: {aspect} differs from the template's"
    return None


def check_parts(workbook, template, changed):
    with zipfile.ZipFile(workbook) as got, zipfile.ZipFile(template) as want:
        names = got.namelist()
        if names != want.namelist():
            return [f"parts {names}, expected {want.namelist()}"]
        return [f"part {name} differs from the template's"
                for name in names if name not in changed and got.read(name) != want.read(name)]


def main(workbook, expectations):
    try:
        book(workbook)
    except Exception as error:  # any failure to read is the finding
        print(f"cannot read {workbook}: {error}")
        return 1
    with open(expectations, encoding="utf-8") as lines:
        for line in lines:
            item = json.loads(line)
            if item[0] == "cell":
                problems = [check_cell(workbook, *item[1:])]
            elif item[0] == "style":
                problems = [check_style(workbook, *item[1:])]
            elif item[0] == "parts":
                problems = check_parts(workbook, item[1], set(item[2]))
            else:
                problems = [f"unknown expectation {item!r}"]
            for problem in problems:
                if problem:
                    print(problem)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
