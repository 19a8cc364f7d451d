#!/usr/bin/python3
# Makes the small workbooks the reader and import tests open, each written by another program
# than ours, and beside each source its table of expected cells (what a person sees in each
# cell). Committed; run again only to change them (needs LibreOffice, openpyxl, libxlsxwriter):
#   cd tests/files && /usr/bin/python3 make_workbooks.py
#
#   lo-goods.{xlsx,xls,ods}, lo-partners.{xlsx,xls,ods}: written by LibreOffice from a flat
#       OpenDocument file made here: cells holding empty text, formulas giving numbers, text,
#       "" and an error, dates, date-times and times, codes with leading zeros, long texts,
#       blanks.
#   openpyxl-goods.xlsx: written by openpyxl: inline strings, an absolute part name for the
#       sheet, formulas stored without a result.
#   xlsxwriter-goods.xlsx: written by libxlsxwriter in constant-memory mode (inline strings).
#   handmade.xlsx: the package as the format allows it and some writers make it, zipped here:
#       a prefix on every element, part names in other case, "../" and percent escapes in
#       targets, the 1904 date system, cells without references, "d" and "e" cells, escaped
#       characters, phonetic guides, shared formulas.
#
# The tables (*.cells.tsv): one line per sheet row from row 1, cells separated by tabs, "\n",
# "\r", "\t" and "\\" escaped; "{无结果}" marks a formula the file holds without its result.
import datetime, os, shutil, subprocess, tempfile
from xml.sax.saxutils import escape, quoteattr

NO_RESULT = "{无结果}"

GOODS_HEADINGS = ["商品编码", "商品分类", "商品名称", "规格型号", "参数一", "参数二", "参数三", "单位",
                  "采购单价", "销售单价", "库存数量", "供应商", "备注", "进货日期", "盘点时间", "核对"]

# Cell kinds: None blank; ("t", text); ("n", number, shown); ("d", iso, style, shown);
# ("b", bool); ("f", formula, shown).
E = ("t", "")
LO_GOODS = [
    [("t", h) for h in GOODS_HEADINGS],
    [("t", "000123"), ("t", "五金"), ("t", "螺丝 M8"), ("t", "M8"), E, E, E, ("t", "个"),
     ("n", 12.5, "12.5"), ("f", "of:=[.I2]*1.5", "18.75"), ("n", 100, "100"), ("t", "甲厂"), E,
     ("d", "2024-03-05", "date", "2024-03-05"), ("d", "2024-12-31T13:30:00", "datetime", "2024-12-31 13:30:00")],
    [E, ("t", "五金"), ("f", 'of:=[.B3]&"垫圈"', "五金垫圈"), E, ("t", "a"), ("t", "b"),
     ("t", "c"), ("t", "只"), ("n", 0.35, "0.35"), ("f", "of:=ROUND([.I3]*2;2)", "0.7"),
     ("n", 2, "2"), E, ("t", "  前后空格  "), ("d", "2024-03-05", "cjkdate", "2024-03-05"),
     ("d", "PT08H05M00S", "time", "08:05:00")],
    [],
    [("t", "A-2"), E, ("t", "长" * 60), ("t", "a  b"), E, E, E, ("t", "盒"), ("n", 0.1, "0.1"),
     ("f", "of:=[.I5]+0.2", "0.3"), ("n", 3, "3"), ("t", "乙'厂 & \"丙\""),
     ("f", 'of:=IF([.I5]>1;"贵";"")', "")],
    [("t", "00088"), ("t", "食品"), ("t", "苹果"), E, E, E, E, ("t", "斤"), ("n", 3, "3"), ("n", 5.5, "5.5"),
     ("n", 0, "0"), E, ("t", "两行\n备注"), None, None, ("f", "of:=1/[.K6]", "#DIV/0!")],
]

PARTNER_HEADINGS = ["单位类型", "单位名称", "联系人", "联系电话", "地址", "备注"]
LO_PARTNERS = [[("t", h) for h in PARTNER_HEADINGS]] + [
    [("t", kind), ("t", name), ("t", contact) if contact else E, phone, ("t", address) if address else E,
     ("t", remark) if remark else E]
    for kind, name, contact, phone, address, remark in [
        ("客户", "甲公司", "张三", ("t", "010-1234"), "北京", ""),
        ("供应商", "乙厂", "", E, "", "1"),
        ("客户", "丙店", "李四", ("n", 13800000000, "13800000000"), "", ""),
        ("两者皆是", "丁行", "", E, "上海", ""),
        ("客户", "戊", "王", E, "", ""),
        ("供应商", "己厂", "", E, "", "月结"),
        ("客户", "庚店", "", E, "", ""),
        ("客户", "辛", "", E, "广州", ""),
    ]
]


def shown(cell):
    if cell is None:
        return ""
    kind = cell[0]
    if kind == "t":
        return cell[1]
    if kind == "b":
        return "TRUE" if cell[1] else "FALSE"
    return cell[-1]


def write_table(path, rows):
    def esc(s):
        return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
    with open(path, "w", encoding="utf-8") as f:
        for row in rows:
            cells = [esc(c) for c in row]
            while cells and cells[-1] == "":
                cells.pop()
            f.write("\t".join(cells) + "\n")


# ---- LibreOffice: a flat OpenDocument spreadsheet, converted by LibreOffice itself ----

def ods_text(text):
    # Blanks as <text:s/> so that none is collapsed; a line break starts a paragraph.
    paragraphs = []
    for line in text.split("\n"):
        out, i = "", 0
        while i < len(line):
            if line[i] == " ":
                j = i
                while j < len(line) and line[j] == " ":
                    j += 1
                out += '<text:s text:c="%d"/>' % (j - i)
                i = j
            else:
                out += escape(line[i])
                i += 1
        paragraphs.append("<text:p>%s</text:p>" % out if out else "<text:p/>")
    return "".join(paragraphs)


STYLES = {"date": "ce1", "datetime": "ce2", "time": "ce3", "cjkdate": "ce4"}


def ods_cell(cell):
    if cell is None:
        return "<table:table-cell/>"
    kind = cell[0]
    if kind == "t":
        return '<table:table-cell office:value-type="string">%s</table:table-cell>' % ods_text(cell[1])
    if kind == "n":
        return '<table:table-cell office:value-type="float" office:value="%r"><text:p>%s</text:p></table:table-cell>' % (
            cell[1], cell[2])
    if kind == "b":
        v = "true" if cell[1] else "false"
        return '<table:table-cell office:value-type="boolean" office:boolean-value="%s"><text:p>%s</text:p></table:table-cell>' % (
            v, v.upper())
    if kind == "d":
        iso, style = cell[1], STYLES[cell[2]]
        attr = "office:time-value" if iso.startswith("PT") else "office:date-value"
        vtype = "time" if iso.startswith("PT") else "date"
        return '<table:table-cell table:style-name="%s" office:value-type="%s" %s="%s"><text:p>%s</text:p></table:table-cell>' % (
            style, vtype, attr, iso, cell[3])
    # A formula without a result, as typed: LibreOffice calculates it on loading, as it does
    # for a person typing it. (Given a result, it would keep that one, and write a text
    # result into .xls as the number 0.)
    return '<table:table-cell table:formula=%s/>' % quoteattr(cell[1])


FODS_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
 <number:date-style style:name="N2"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:date-style>
 <number:time-style style:name="N3"><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
 <number:date-style style:name="N4"><number:year number:style="long"/><number:text>年</number:text><number:month/><number:text>月</number:text><number:day/><number:text>日</number:text></number:date-style>
 <style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
 <style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>
 <style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>
 <style:style style:name="ce4" style:family="table-cell" style:data-style-name="N4"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="Sheet1">
"""
FODS_TAIL = """</table:table><table:table table:name="其他"><table:table-row><table:table-cell office:value-type="string"><text:p>不读</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document>
"""


def libreoffice(name, rows, tmp):
    fods = os.path.join(tmp, name + ".fods")
    with open(fods, "w", encoding="utf-8") as f:
        f.write(FODS_HEAD)
        for row in rows:
            f.write("<table:table-row>%s</table:table-row>\n" % ("".join(ods_cell(c) for c in row) or "<table:table-cell/>"))
        f.write(FODS_TAIL)
    for kind in ("xlsx", "xls", "ods"):
        subprocess.run(["soffice", "-env:UserInstallation=file://" + tmp + "/profile", "--headless", "--convert-to",
                        kind, "--outdir", ".", fods], check=True, stdout=subprocess.DEVNULL)
    write_table(name + ".cells.tsv", [[shown(c) for c in row] for row in rows])


# ---- openpyxl: inline strings, "/xl/worksheets/sheet1.xml", formulas without results ----

def openpyxl_goods():
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Sheet1"
    headings = GOODS_HEADINGS[:13] + ["合计", "进货日期"]
    ws.append(headings)
    ws.append(["000456", "文具", "铅笔", "HB", "", None, None, "支", 0.5, 1.2, 300, "丙厂", "", "=I2*K2",
               datetime.date(2024, 3, 5)])
    ws.append([None, "文具", "橡皮  擦", None, None, None, None, "块", 1, 2.5, 40, None, "  留空格 ", "=I3*K3",
               datetime.datetime(2024, 12, 31, 13, 30)])
    ws["O2"].number_format = "yyyy-mm-dd"
    wb.save("openpyxl-goods.xlsx")
    write_table("openpyxl-goods.cells.tsv", [
        headings,
        ["000456", "文具", "铅笔", "HB", "", "", "", "支", "0.5", "1.2", "300", "丙厂", "", NO_RESULT, "2024-03-05"],
        ["", "文具", "橡皮  擦", "", "", "", "", "块", "1", "2.5", "40", "", "  留空格 ", NO_RESULT,
         "2024-12-31 13:30:00"],
    ])


# ---- libxlsxwriter in constant-memory mode, from a small C program ----

XLSXWRITER_C = r"""
#include <xlsxwriter.h>
int main(void) {
    lxw_workbook_options o = {.constant_memory = LXW_TRUE};
    lxw_workbook *wb = workbook_new_opt("xlsxwriter-goods.xlsx", &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
    const char *h[] = {"商品编码", "商品分类", "商品名称", "规格型号", "参数一", "参数二", "参数三", "单位",
                       "采购单价", "销售单价", "库存数量", "供应商", "备注", "进货日期", "合计"};
    for (int c = 0; c < 15; ++c) worksheet_write_string(ws, 0, c, h[c], NULL);
    worksheet_write_string(ws, 1, 0, "0007", NULL);
    worksheet_write_string(ws, 1, 2, "胶带", NULL);
    worksheet_write_string(ws, 1, 7, "卷", NULL);
    worksheet_write_number(ws, 1, 8, 1.25, NULL);
    worksheet_write_number(ws, 1, 9, 2, NULL);
    worksheet_write_number(ws, 1, 10, 12, NULL);
    worksheet_write_string(ws, 1, 12, " 前空格", NULL);
    lxw_datetime d = {2024, 3, 5, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 13, &d, date);
    worksheet_write_formula_num(ws, 1, 14, "=I2*K2", NULL, 15);
    worksheet_write_string(ws, 3, 2, "胶水 & <强力>", NULL);
    worksheet_write_string(ws, 3, 7, "瓶", NULL);
    worksheet_write_number(ws, 3, 9, 1e-5, NULL);
    worksheet_write_boolean(ws, 3, 12, 1, NULL);
    return workbook_close(wb);
}
"""


def xlsxwriter_goods(tmp):
    source, program = os.path.join(tmp, "w.c"), os.path.join(tmp, "w")
    with open(source, "w", encoding="utf-8") as f:
        f.write(XLSXWRITER_C)
    subprocess.run(["gcc", source, "-o", program, "-lxlsxwriter"], check=True)
    subprocess.run([program], check=True)
    headings = GOODS_HEADINGS[:13] + ["进货日期", "合计"]
    write_table("xlsxwriter-goods.cells.tsv", [
        headings,
        ["0007", "", "胶带", "", "", "", "", "卷", "1.25", "2", "12", "", " 前空格", "2024-03-05", "15"],
        [],
        ["", "", "胶水 & <强力>", "", "", "", "", "瓶", "", "0.00001", "", "", "TRUE"],
    ])


HANDMADE = {
    "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>',
    "_rels/.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
        'Target="/XL/Book.xml"/></Relationships>',
    "xl/book.xml": '<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<x:workbookPr date1904="1"/><x:sheets><x:sheet name="Sheet1" sheetId="7" r:id="s7"/>'
        '<x:sheet name="其他" sheetId="1" r:id="s1"/></x:sheets></x:workbook>',
    "xl/_rels/book.xml.rels": '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="other.xml"/>'
        '<Relationship Id="s7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="../xl/sheets/first%20sheet.xml"/>'
        '<Relationship Id="t" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="./text.xml"/>'
        '<Relationship Id="st" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="looks.xml"/>'
        '</Relationships>',
    "xl/text.xml": '<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<x:si><x:t>商品名称</x:t></x:si><x:si><x:t>进货日期</x:t></x:si><x:si><x:t/></x:si>'
        '<x:si><x:r><x:t>东</x:t></x:r><x:r><x:t xml:space="preserve">京 </x:t></x:r><x:rPh sb="0" eb="1"><x:t>とう</x:t></x:rPh></x:si>'
        '<x:si><x:t>一行_x000D_\n二行 a_x005F_x0041_</x:t></x:si><x:si><x:t>备注</x:t></x:si></x:sst>',
    "xl/looks.xml": '<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<x:numFmts count="1"><x:numFmt numFmtId="170" formatCode="yyyy&quot;年&quot;m&quot;月&quot;"/></x:numFmts>'
        '<x:cellStyleXfs count="1"><x:xf numFmtId="14"/></x:cellStyleXfs>'
        '<x:cellXfs count="3"><x:xf numFmtId="0"/><x:xf numFmtId="170"/><x:xf numFmtId="14"/></x:cellXfs></x:styleSheet>',
    "XL/Sheets/First Sheet.xml": '<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>'
        '<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c><x:c t="s"><x:v>5</x:v></x:c></x:row>'
        '<x:row><x:c t="s"><x:v>3</x:v></x:c><x:c s="1"><x:v>0</x:v></x:c><x:c t="s"><x:v>2</x:v></x:c></x:row>'
        '<x:row r="4"><x:c r="A4" t="s"><x:v>4</x:v></x:c><x:c r="B4" t="d"><x:v>2024-03-05T13:30:00</x:v></x:c>'
        '<x:c r="C4" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c></x:row>'
        '<x:row r="5"><x:c r="A5"><x:f t="shared" ref="A5:A6" si="0">B5*2</x:f><x:v>4</x:v></x:c>'
        '<x:c r="B5" s="2"><x:v>0.5</x:v></x:c></x:row>'
        '<x:row r="6"><x:c r="A6"><x:f t="shared" si="0"/><x:v>2.5</x:v></x:c><x:c r="C6" t="b"><x:v>1</x:v></x:c></x:row>'
        '</x:sheetData></x:worksheet>',
    "xl/other.xml": '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
        '<row r="1"><c r="A1" t="inlineStr"><is><t>不读</t></is></c></row></sheetData></worksheet>',
}


def handmade():
    import zipfile
    with zipfile.ZipFile("handmade.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
        for name, xml in HANDMADE.items():
            z.writestr(zipfile.ZipInfo(name, (2024, 3, 5, 0, 0, 0)), '<?xml version="1.0" encoding="UTF-8"?>' + xml,
                       zipfile.ZIP_DEFLATED)
    write_table("handmade.cells.tsv", [
        ["商品名称", "进货日期", "备注"],
        ["东京 ", "1904-01-01", ""],
        [],
        ["一行\r\n二行 a_x0041_", "2024-03-05 13:30:00", "#DIV/0!"],
        ["4", "1904-01-01 12:00:00"],
        ["2.5", "", "TRUE"],
    ])


with tempfile.TemporaryDirectory() as tmp:
    handmade()
    libreoffice("lo-goods", LO_GOODS, tmp)
    libreoffice("lo-partners", LO_PARTNERS, tmp)
    openpyxl_goods()
    xlsxwriter_goods(tmp)
