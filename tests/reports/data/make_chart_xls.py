#!/usr/bin/python3
# Makes chart.xls, the BIFF8 workbook the .xls reading tests use (Debian: python3-xlwt).
# Run again only to change the fixture; the tests read the committed file.
import datetime
import os
import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Sheet1")
rows = [
    ["المستوى", "رقم الحساب", "اسم الحساب"],
    [1, 1, "الأصول"],
    [2, 11, "الأصول الثابتة"],
    [3, 1101, "الأراضي"],
    [None, 1102, "المباني"],
    [None, None, None],
    [1234.5, -0.25, datetime.date(2026, 12, 13)],
]
date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value is None:
            continue
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, date_style)
        else:
            sheet.write(r, c, value)
book.add_sheet("Other").write(0, 0, "not read")
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "chart.xls"))
