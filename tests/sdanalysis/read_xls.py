"""Reads an .xls workbook with xlrd (independent of the program that wrote it) and prints what the
ship list tests check, as JSON: every cell with its type, the first row's font and fill, the
frozen panes and the autofilter area.

Usage: read_xls.py FILE.xls
"""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
TYPES = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_BLANK: "empty"}


def style(r, c):
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    font = book.font_list[xf.font_index]
    fill = book.colour_map.get(xf.background.pattern_colour_index) if xf.background.fill_pattern else None
    return {"bold": font.weight >= 700, "points": font.height / 20,
            "vcentre": xf.alignment.vert_align == 1, "fill": list(fill) if fill else None}


filters = [n.area2d()[1:] for n in book.name_obj_list if n.name == "_FilterDatabase"]
print(json.dumps({
    "cells": [[[TYPES.get(sheet.cell_type(r, c), "other"), sheet.cell_value(r, c)]
               for c in range(sheet.ncols)] for r in range(sheet.nrows)],
    "titleStyle": [style(0, c) for c in range(sheet.ncols)],
    "dataStyle": style(2, 0) if sheet.nrows > 2 else None,
    "frozen": bool(sheet.panes_are_frozen),
    "frozenRows": sheet.horz_split_pos,
    "frozenColumns": sheet.vert_split_pos,
    # rows and columns from 0, the ends exclusive
    "filter": list(filters[0]) if filters else None,
}))
