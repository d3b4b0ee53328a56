"""Prints what a workbook holds, one line per fact, read by an independent reader (openpyxl):
sheets in order, column widths, merged blocks, and every cell that has a value or a format
(its value or formula, number format, bold, fill colour). Tests compare these lines. Given several
workbooks, each one's lines follow a line "BOOK <path>", in one run of the reader.
A warning of the reader about the workbook (a missing default style, say) fails the reading."""
import sys
import warnings

import openpyxl


def main(path):
    warnings.simplefilter("error")
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print(f"SHEET {sheet.title}")
        for letter, dim in sorted(sheet.column_dimensions.items()):
            if dim.width:
                print(f"WIDTH {sheet.title}!{letter} {dim.width:g}")
        for block in sorted(str(m) for m in sheet.merged_cells.ranges):
            print(f"MERGE {sheet.title}!{block}")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                fill = cell.fill.fgColor.rgb if cell.fill and cell.fill.fill_type else ""
                print(f"CELL {sheet.title}!{cell.coordinate}|{cell.value!r}|"
                      f"{cell.number_format}|{bool(cell.font and cell.font.b)}|{fill}")


if __name__ == "__main__":
    if len(sys.argv) == 2:
        main(sys.argv[1])
    else:
        for each in sys.argv[1:]:
            print(f"BOOK {each}")
            main(each)
