"""Prints what openpyxl reads from a workbook, as JSON, for the C++ tests to compare."""
import json
import math
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell_value(cell):
    value = cell.value
    if isinstance(value, float) and not math.isfinite(value):
        return repr(value)
    if isinstance(value, (str, bool, int, float)) or value is None:
        return value
    return str(value)


def main(path):
    workbook = openpyxl.load_workbook(path)
    sheets = []
    for sheet in workbook.worksheets:
        cells = []
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                cells.append({
                    "row": cell.row,
                    "column": cell.column,
                    "type": cell.data_type,
                    "value": cell_value(cell),
                    "numberFormat": cell.number_format,
                    "horizontal": cell.alignment.horizontal or "",
                })
        widths = {}
        for dim in sheet.column_dimensions.values():
            if dim.customWidth and dim.min is not None:
                for index in range(dim.min, dim.max + 1):
                    widths[get_column_letter(index)] = dim.width
        sheets.append({"name": sheet.title, "cells": cells, "widths": widths})
    active = workbook.worksheets.index(workbook.active)
    json.dump({"sheets": sheets, "active": active}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
