#!/usr/bin/env python3
"""Writes the built-in report templates (src/core/printing/templates/*.json) and their resource
list. The layouts are kept here as code because the goods documents share most of their rows;
the JSON it writes is what the program carries. Run it after changing a layout, commit the output."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), '..', 'src', 'core', 'printing', 'templates')


def text(t, x, w, y=0, h=5, align=None, fmt=None, frame=None, font=None):
    o = {'text': t, 'x': x, 'y': y, 'w': w, 'h': h}
    if align:
        o['align'] = align
    if fmt:
        o['format'] = fmt
    if frame:
        o['frame'] = frame
    if font:
        o['font'] = font
    return o


def H(field):
    return '[header.%s]' % field


def title(width):
    return text('[store.theName][title.theName]', 0, width, 0, 7, 'center', font={'family': '黑体', 'size': 16, 'bold': True})


def store_lines(y, width):
    return [text('[store.%s]' % f, 0, width, y + 5 * i) for i, f in enumerate(['thePhone', 'theAdd', 'theGG', 'theZH', 'theSW'])]


def template(name, bands, margin=10, font_size=9, page=(210, 297), margins=None):
    left, top, right, bottom = margins or (margin, margin, margin, margin)
    return {'name': name, 'file': 'Print/%s.rf3' % name,
            'page': {'width': page[0], 'height': page[1], 'left': left, 'top': top, 'right': right, 'bottom': bottom},
            'font': {'family': '宋体', 'size': font_size}, 'bands': bands}


# Goods documents: columns (heading, x, width, field, align, format)
def goods_columns(narrow=False, fourth='规格型号'):
    code_w, name_x, name_w = (20, 30, 50) if narrow else (25, 35, 45)
    return [('序号', 0, 10, 'theBH', 'center', None),
            ('商品编码', 10, code_w, 'theNum', 'center', None),
            ('商品名称', name_x, name_w, 'theName', None, None),
            (fourth, 80, 25, 'theStand', None, None),
            ('单位', 105, 10, 'theUnit', 'center', None),
            ('单价', 115, 20, 'thePrice', 'right', '%2.2n'),
            ('数量', 135, 15, 'theCount', 'right', '%g'),
            ('金额', 150, 20, 'theSum', 'right', '%2.2n'),
            ('备注', 170, 20, 'Remark', None, None)]


def heading_row(columns, y):
    return [text(c[0], c[1], c[2], y, 5, c[4], frame='ltrb') for c in columns]


def line_band(columns, height=5):
    return {'kind': 'data', 'dataset': 'lines', 'height': height,
            'objects': [text('[lines.%s]' % c[3], c[1], c[2], 0, height, c[4], c[5], frame='lrb') for c in columns]}


def total_row(width, columns, amount='theHJ'):
    count = next(c for c in columns if c[0] == '数量')
    money = next(c for c in columns if c[0] == '金额')
    rules = [{'type': 'box', 'x': 0, 'y': 0, 'w': width, 'h': 5}] + \
            [{'type': 'line', 'x': x, 'y': 0, 'w': 0, 'h': 5} for x in (10, count[1], money[1], money[1] + money[2])]
    return rules + [text('合计', 0, 10, 0, 5, 'center'),
                    text('大写：' + H('theDX'), 11, count[1] - 12),
                    text(H('theCount'), count[1], count[2] - 1, 0, 5, 'right', '%g'),
                    text(H(amount), money[1], money[2] - 1, 0, 5, 'right', '%2.2n')]


def goods_document(name, header_rows, header_height, columns, footer_rows, store_from=15, amount='theHJ',
                   font_size=9, margin=10, line_height=5, width=190):
    header = [title(width)] + header_rows + heading_row(columns, header_height - 5)
    summary = total_row(width, columns, amount) + footer_rows + store_lines(store_from, width)
    return template(name, [{'kind': 'pageHeader', 'height': header_height, 'objects': header},
                           line_band(columns, line_height),
                           {'kind': 'summary', 'height': store_from + 25, 'objects': summary}],
                    margin=margin, font_size=font_size)


def trade_header(partner, date):
    return [text(partner + H('MName'), 0, 93, 7), text('联系人：' + H('thePro'), 96, 94, 7),
            text('电话：' + H('thePho'), 0, 93, 12), text('地址：' + H('theAdd'), 96, 94, 12),
            text(date + H('myDate'), 0, 45, 17), text('仓库名称：' + H('WName'), 48, 45, 17),
            text('经手人：' + H('UName'), 96, 45, 17), text('单号：' + H('theNum'), 145, 45, 17)]


def trade_footer(paid, account, due, total_due, due_field, total_field):
    return [text(paid + H('theSJ'), 0, 45, 5), text(account + H('AName'), 48, 45, 5),
            text('录单人：' + H('IName'), 96, 45, 5), text('打印：[print.time]', 145, 45, 5),
            text(due + H(due_field), 0, 45, 10), text(total_due + H(total_field), 48, 45, 10),
            text('备注：' + H('Remark'), 96, 95, 10)]


def return_header(partner, date):
    return [text(partner + H('MName'), 0, 93, 7),
            text(date + H('myDate'), 0, 45, 12), text('仓库名称：' + H('WName'), 48, 45, 12),
            text('经手人：' + H('UName'), 96, 45, 12), text('单号：' + H('theNum'), 145, 45, 12, align='right')]


def return_footer(paid, account, due, due_field):
    return [text(paid + H('theSJ'), 0, 45, 5), text(account + H('AName'), 48, 45, 5),
            text('录单人：' + H('IName'), 96, 45, 5), text('打印：[print.time]', 145, 45, 5, align='right'),
            text(due + H(due_field), 0, 45, 10), text('备注：' + H('Remark'), 48, 142, 10)]


def stock_header(date_label, two_warehouses):
    if two_warehouses:
        return [text(date_label + H('myDate'), 0, 45, 7), text('调出仓库：' + H('DName'), 48, 45, 7),
                text('调入仓库：' + H('WName'), 96, 45, 7), text('单号：' + H('theNum'), 143, 46, 7, align='right')]
    return [text(date_label + H('myDate'), 0, 45, 7), text('仓库名称：' + H('WName'), 48, 45, 7),
            text('经手人：' + H('UName'), 96, 44, 7), text('单号：' + H('theNum'), 144, 46, 7, align='right')]


def money_document(name, partner, word):
    """fk, sk: one band per document."""
    amount = 'theFK' if word == '付款' else 'theSK'
    boxed = []

    def cell(label, x, w, value, vx, vw, y, fmt=None):
        boxed.append(text(label, x, w, y, 5, frame='ltrb'))
        boxed.append(text(value, vx, vw, y, 5, fmt=fmt, frame='ltrb'))
    cell(word + '日期', 0, 15, H('myDate'), 16, 29, 12)
    cell(word + '金额', 45, 15, H(amount), 61, 31, 12, '%2.2n')
    cell(word + '方式', 95, 15, H('AName'), 111, 28, 12)
    cell('经手人员', 140, 15, H('UName'), 156, 34, 12)
    cell('大写金额', 0, 15, H('theDX'), 16, 123, 17)
    cell('录单人员', 140, 15, H('IName'), 156, 34, 17)
    cell(word + '备注', 0, 15, H('Remark'), 16, 123, 22)
    cell('打印时间', 140, 15, '[print.time]', 156, 34, 22)
    objects = [title(190), text(partner + H('MName'), 0, 100, 7),
               text('单号：' + H('theNum'), 145, 45, 7, align='right')] + boxed + store_lines(27, 190)
    return template(name, [{'kind': 'data', 'dataset': 'header', 'height': 52, 'objects': objects}])


def settlement_history(name, partner, date, word, due, due_field):
    columns = [(word + '日期', 0, 20, word[0] == '收' and 'SKDate' or 'FKDate', 'center', None),
               (word + '金额', 20, 30, 'theMoney', 'right', '%2.2n'),
               (word + '方式', 50, 20, 'AName', None, None),
               (word + '人员', 70, 20, word[0] == '收' and 'theSKR' or 'theFKR', None, None),
               ('备注', 90, 100, 'Remark', None, None)]
    header = [title(190)] + trade_header(partner, date) + heading_row(columns, 22)
    footer = [text('合计金额：' + H('theHJ'), 0, 45, 0), text(word + '金额：' + H('theSJ'), 48, 45, 0),
              text(due + H(due_field), 96, 45, 0), text('录单人：' + H('IName'), 145, 45, 0),
              text('备注：' + H('Remark'), 0, 141, 5), text('打印：[print.time]', 145, 45, 5)] + store_lines(10, 190)
    return template(name, [{'kind': 'pageHeader', 'height': 27, 'objects': header},
                           line_band(columns),
                           {'kind': 'summary', 'height': 35, 'objects': footer}])


def labels():
    objects = [text('名称：[goods.theName]', 0, 56, 0, 3.8),
               text('分类：[goods.theType]', 0, 28, 3.8, 3.8), text('单位：[goods.theUnit]', 28, 28, 3.8, 3.8),
               text('规格：[goods.theStand]', 0, 28, 7.6, 3.8),
               text('单价：[goods.theXS]', 28, 28, 7.6, 3.8, fmt='%2.2n'),
               {'type': 'barcode', 'text': '[goods.theNum]', 'x': 2, 'y': 11.8, 'w': 34, 'h': 12, 'ratio': 2},
               text('[goods.theNum]', 2, 34, 24, 3.6, 'center', font={'size': 8})]
    return template('tm', [{'kind': 'data', 'dataset': 'goods', 'height': 28, 'pageBreak': True, 'objects': objects}],
                    page=(60, 30), margins=(2, 2, 0, 0))


def all_templates():
    std = goods_columns()
    narrow = goods_columns(narrow=True)
    t = {}
    t['cg'] = goods_document('cg', trade_header('供应商：', '采购日期：'), 27, std,
                             trade_footer('付款金额：', '付款方式：', '应付金额：', '累计应付：', 'theYF', 'UYF'))
    t['xs'] = goods_document('xs', trade_header('客户名称：', '销售日期：'), 27, std,
                             trade_footer('收款金额：', '收款方式：', '应收金额：', '累计应收：', 'theYS', 'UYS'))
    t['ct'] = goods_document('ct', return_header('供应商：', '退货日期：'), 22, goods_columns(fourth='规格'),
                             return_footer('收款金额：', '收款方式：', '应收金额：', 'theYS'))
    t['xt'] = goods_document('xt', return_header('客户名称：', '退货日期：'), 22, std,
                             return_footer('付款金额：', '付款方式：', '应付金额：', 'theYF'))
    t['db'] = goods_document('db', stock_header('调拨日期：', True), 17, narrow,
                             [text('经手人：' + H('UName'), 0, 44, 5), text('录单人：' + H('IName'), 48, 45, 5),
                              text('打印：[print.time]', 144, 46, 5, align='right'), text('备注：' + H('Remark'), 0, 190, 10)],
                             amount='theSum')
    for name, word in (('bs', '报损日期：'), ('by', '报溢日期：')):  # the total row shows theSum
        t[name] = goods_document(name, stock_header(word, False), 17, narrow,
                                 [text('录单人：' + H('IName'), 0, 45, 5), text('备注：' + H('Remark'), 48, 92, 5),
                                  text('打印：[print.time]', 145, 45, 5, align='right')],
                                 store_from=10, amount='theSum')
    t['xs1'] = goods_document('xs1', [text('客户名称：' + ' '.join(H(f) for f in ('theName', 'thePro', 'thePho', 'theAdd')), 0, 190, 7),
                                      text('销售日期：' + H('myDate'), 0, 45, 12), text('仓库名称：' + H('WName'), 48, 45, 12),
                                      text('经手人：' + H('UName'), 96, 45, 12),
                                      text('单号：' + H('theNum'), 145, 45, 12, align='right')], 22, narrow,
                              [text('收款金额：' + H('theSJ'), 0, 45, 5), text('收款方式：' + H('AName'), 48, 45, 5),
                               text('录单人：' + H('IName'), 96, 45, 5), text('打印：[print.time]', 145, 45, 5, align='right'),
                               text('备注：' + H('Remark'), 0, 190, 10)], font_size=10)
    xsp_columns = [('序号', 0, 10, 'theBH', 'center', None), ('商品编码', 10, 20, 'theNum', 'center', None),
                   ('商品名称', 30, 35, 'theName', None, None), ('规格型号', 65, 15, 'theStand', None, None),
                   ('[store.theCS1]', 80, 15, 'theCS1', None, None), ('[store.theCS2]', 95, 15, 'theCS2', None, None),
                   ('[store.theCS3]', 110, 15, 'theCS3', None, None), ('单位', 125, 10, 'theUnit', 'center', None),
                   ('单价', 135, 15, 'thePrice', 'right', '%2.2n'), ('数量', 150, 15, 'theCount', 'right', '%g'),
                   ('金额', 165, 20, 'theSum', 'right', '%2.2n'), ('备注', 185, 13, 'Remark', None, None)]
    t['xsp'] = goods_document('xsp', trade_header('客户名称：', '销售日期：'), 27, xsp_columns,
                              trade_footer('收款金额：', '收款方式：', '应收金额：', '累计应收：', 'theYS', 'UYS'),
                              margin=6, line_height=8, width=198)
    t['fk'] = money_document('fk', '供应商：', '付款')
    t['sk'] = money_document('sk', '客户名称：', '收款')
    t['xssk'] = settlement_history('xssk', '客户名称：', '销售日期：', '收款', '应收金额：', 'theYS')
    t['cgfk'] = settlement_history('cgfk', '供应商：', '采购日期：', '付款', '应付金额：', 'theYF')
    t['tm'] = labels()
    return t


def dump(tpl):
    """The template with one line per object, so that a layout reads like its table."""
    one = lambda v: json.dumps(v, ensure_ascii=False)
    head = ',\n'.join(' %s: %s' % (one(k), one(v)) for k, v in tpl.items() if k != 'bands')
    bands = []
    for b in tpl['bands']:
        attrs = ', '.join('%s: %s' % (one(k), one(v)) for k, v in b.items() if k != 'objects')
        objects = ',\n'.join('    ' + one(o) for o in b['objects'])
        bands.append('  {%s, "objects": [\n%s\n  ]}' % (attrs, objects))
    return '{\n%s,\n "bands": [\n%s\n ]\n}\n' % (head, ',\n'.join(bands))


def main():
    os.makedirs(OUT, exist_ok=True)
    names = []
    for name, tpl in all_templates().items():
        with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
            f.write(dump(tpl))
        names.append(name)
    with open(os.path.join(OUT, '..', 'reporttemplates.qrc'), 'w', encoding='utf-8') as f:
        f.write('<RCC>\n  <qresource prefix="/printing">\n')
        for n in sorted(names):
            f.write('    <file>templates/%s.json</file>\n' % n)
        f.write('  </qresource>\n</RCC>\n')


if __name__ == '__main__':
    main()
