#!/usr/bin/python3
# Makes the small .ods and .xls workbooks the reader tests open (committed beside this script):
# an .xlsx written here, turned into the other two kinds by LibreOffice.
#   cd tests/files && /usr/bin/python3 make_workbooks.py
import datetime, os, subprocess, tempfile
import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Sheet1"
ws.append(["商品编码", "商品名称", "采购单价", "库存数量", "日期", "合计"])
ws.append(["000123", "螺丝", 12.5, 3, datetime.date(2024, 3, 5), "=C2*D2"])
ws.append([None, None, None, None, None, None])
ws.append(["A-2", "垫圈 M8", 0.1 + 0.2, 1234567890123, datetime.datetime(2024, 12, 31, 13, 30), "=C4*2"])
ws["E2"].number_format = "yyyy-mm-dd"
ws["E4"].number_format = "yyyy-mm-dd hh:mm:ss"
other = wb.create_sheet("其他")
other.append(["不读"])
with tempfile.TemporaryDirectory() as tmp:
    src = os.path.join(tmp, "goods.xlsx")
    wb.save(src)
    for kind in ("ods", "xls"):
        subprocess.run(["soffice", "--headless", "--convert-to", kind, "--outdir", ".", src], check=True,
                       stdout=subprocess.DEVNULL)
