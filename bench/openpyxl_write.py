#!/usr/bin/python3
"""The same work as bench_workbook_bench, done by openpyxl: open a copy of the template, set the
cells of CELLS (one JSON array [sheet, row, column, kind, value] a line; kind "text", "marked",
"integer" or "real"), save it. Prints the mean milliseconds of one such report over RUNS runs.

    openpyxl_write.py TEMPLATE CELLS WORKFILE RUNS
"""

import json
import shutil
import sys
import time

import openpyxl


def main(template, cells_file, work, runs):
    with open(cells_file, encoding="utf-8") as lines:
        cells = [json.loads(line) for line in lines]
    total = 0.0
    for _ in range(runs):
        shutil.copyfile(template, work)
        start = time.perf_counter()
        book = openpyxl.load_workbook(work)
        for sheet, row, column, kind, value in cells:
            cell = book[sheet].cell(row=row, column=column)
            cell.value = value
            if kind == "marked":
                cell.quotePrefix = True
        book.save(work)
        total += time.perf_counter() - start
    print(f"{total * 1000.0 / runs:.3f}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
