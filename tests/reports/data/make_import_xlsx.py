#!/usr/bin/python3
# Makes the workbooks the import reading tests use, as users' tools write them:
#   openpyxl.xlsx           openpyxl (Debian: python3-openpyxl): parts named from the package
#                           root, inline strings, dates as numbers under a date format;
#   openpyxl-isodates.xlsx  the same with iso_dates: dates as t="d" cells of ISO text;
#   libreoffice.xlsx        the same rows typed as CSV and saved by LibreOffice Calc
#                           (soffice --headless --convert-to xlsx): shared strings, dates
#                           recognised as dates, and a text typed with "_x0041_" in it, which
#                           it escapes as "_x005F_x0041_".
# Run again only to change the fixtures; the tests read the committed files.
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
ROWS = [
    ["entry", "date", "account", "debit", "credit", "statement", "description", "document"],
    ["a", datetime.date(2019, 3, 15), "110101001", 100.25, None, "نقدية", "مبيعات اليوم", "ف-1"],
    ["a", datetime.date(2019, 3, 15), 410101001, None, 100.25, "ايراد", None, "ف-1"],
]


def workbook():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Sheet1"
    for row in ROWS:
        sheet.append(row)
    for cell in sheet["B"][1:]:
        cell.number_format = "dd/mm/yyyy"
    return book


workbook().save(os.path.join(HERE, "openpyxl.xlsx"))
iso = workbook()
iso.iso_dates = True
iso.save(os.path.join(HERE, "openpyxl-isodates.xlsx"))

with tempfile.TemporaryDirectory() as work:
    source = os.path.join(work, "libreoffice.csv")
    with open(source, "w", encoding="utf-8") as csv:
        for row in ROWS:
            cells = ["" if v is None else v.isoformat() if isinstance(v, datetime.date) else str(v) for v in row]
            if row[0] == "a" and row[2] == 410101001:
                cells[5] = "رمز_x0041_"
            csv.write(",".join(cells) + "\n")
    out = os.path.join(work, "out")
    # Comma-separated, double quotes, UTF-8 (76), from line 1.
    subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                    "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx", "--outdir", out, source],
                   check=True, stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(out, "libreoffice.xlsx"), os.path.join(HERE, "libreoffice.xlsx"))
