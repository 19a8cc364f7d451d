#pragma once

#include "common/money.h"
#include "common/result.h"
#include "masterdata/workbookreader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class Database;
struct Session;

// Goods (TfrmShop_D) and partners (TfrmUnits_D) taken in bulk from the sheet "Sheet1" of a
// workbook whose first row holds the headings. Columns are found by heading; texts are cut
// to their columns' lengths. An import is checked whole before anything is written and is
// one transaction: a workbook that is not right imports nothing, with one message naming
// the file, the row and the heading.

// The headings each import reads, in the order the window's label shows them, with the
// number of characters kept of each (0: not cut).
struct ImportColumn {
    const char *heading;
    int maxLength;
};
const std::vector<ImportColumn> &goodsImportColumns();
const std::vector<ImportColumn> &partnerImportColumns();

// The preview's caption: "EXCEL数据  共有 {n} 条数据".
QString importPreviewCaption(int rows);

// The sheet must be named "Sheet1". A workbook whose first sheet has another name is refused
// when it is opened, naming the file.
Done checkImportSheet(const WorkbookSheet &sheet);

// Told now and then how far an import has come (rows done of all); answering false cancels
// it, and nothing is imported.
using ImportProgress = std::function<bool(int done, int total)>;
inline const QString ImportCancelled = QStringLiteral("导入已取消，没有导入任何数据。");

// Goods: a row without a name is skipped; empty prices and quantity are 0; a row without a
// number gets the next goods number (NewSPNum), rows of one import consecutive ones. A live
// goods item with the row's number is left as it is; otherwise the goods are created, with a
// new category (discount 100) when the category is unknown. With a warehouse (the window's
// "保存库存") each row's quantity is booked into it as a "商品导入" movement, the stock row of
// new goods costed at the row's purchase price, of existing goods at their purchase price.
// An empty warehouse with saveStock is refused with "请选择 仓库名称！".
// Answers the number of goods created.
Result<int> importGoods(Database &db, const Session &session, const WorkbookSheet &sheet, bool saveStock,
                        const QString &warehouse, const ImportProgress &progress = {});
// "成功导入数据 {count} 条！"
QString goodsImportedMessage(int count);

// Partners: a row without a name is skipped (and named afterwards); a live partner with the
// same name and contact is skipped without a word; the type must be one of the partner
// kinds. New partners are enabled, with zero balances recorded as their opening.
struct PartnerImport {
    int created = 0;
    QList<int> emptyNameRows; // sheet rows skipped for want of a name
};
Result<PartnerImport> importPartners(Database &db, const Session &session, const WorkbookSheet &sheet,
                                     const ImportProgress &progress = {});
inline const QString PartnersImported = QStringLiteral("数据导入 保存成功！");
// The second message after a partner import that skipped rows without a name; empty when none.
QString skippedPartnersMessage(const PartnerImport &result);

namespace importing {
// What both imports share (imports.cpp).
struct Columns {
    std::vector<int> index; // sheet column of each import column, in the import's order
};
// The columns of the import's headings, or the refusal naming those that are missing.
Result<Columns> findColumns(const WorkbookSheet &sheet, const std::vector<ImportColumn> &columns);
// A cell cut to its column's length, counted in characters.
QString cut(const QString &text, int maxLength);
// A cell's text; a formula the file holds without its result is refused naming file, row,
// heading and what to do.
Result<QString> textCell(const WorkbookSheet &sheet, const SheetRow &row, int column, const char *heading);
// A number cell: empty is 0; a negative number, one out of range or anything else that is no
// number is refused naming file, row, heading.
Result<Money> numberCell(const WorkbookSheet &sheet, const SheetRow &row, int column, const char *heading);
// The refusal of a faulty row: "文件“{file}”第 {row} 行“{heading}”{what}，没有导入任何数据。"
Refusal rowRefusal(const WorkbookSheet &sheet, int sheetRow, const char *heading, const QString &what);
// Asks the caller whether to go on, every so many rows and at the end.
bool goOn(const ImportProgress &progress, int done, int total);
} // namespace importing

} // namespace qv
