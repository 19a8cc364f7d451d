#pragma once

#include "common/money.h"
#include "common/result.h"
#include "db/rowset.h"
#include "lists/listdef.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv {

class Database;
struct Session;

// Stock count (盘点): the sheet of one warehouse, optionally one category, lists the goods
// held there with their book quantity; the counted quantities typed in turn the differences
// into one loss document (less counted than booked) and one surplus document (more), posted
// with the sheet in one transaction. The sheet is kept (QStockCount, QStockCountLine) with the
// numbers of the two documents.

// The goods of the sheet: live goods with a stock row in the warehouse (of the category when
// one is given), by category and name. Columns: SID, 商品编码 (code), 商品名称 (theName), 规格型号
// (theStand), 单位 (theUnit), 账面数量 (theBook), 单价 (thePrice, the purchase price).
RowSet stockCountSheet(Database &db, const QString &warehouse, const QString &category);

struct StockCountLine {
    int row = 0; // sheet row, 1.., for the messages
    int goodsId = 0;
    QString code, name;
    QString price;   // the price the loss or surplus line carries
    QString counted; // as typed; empty: not counted, left out
};

struct StockCount {
    QDate date;
    QString warehouse, category, handler, remark;
    std::vector<StockCountLine> lines;
};

struct StockCountSaved {
    int id = 0;
    QString lossNumber, surplusNumber; // empty when there was nothing to write off or book
};

// What posting a count will book, to be shown and agreed to first: the lines whose counted
// quantity differs from the book quantity as it stands now, and the totals of the loss and the
// surplus in quantity and value (at each line's price). Refused as the post would be.
struct StockCountDifference {
    int row = 0;
    QString code, name;
    Money book, counted, difference, value;
};
struct StockCountPreview {
    int countedLines = 0;
    std::vector<StockCountDifference> lines;
    Money lossQuantity, lossValue, surplusQuantity, surplusValue;
    bool booksAnything() const { return !lines.empty(); }
};
Result<StockCountPreview> previewStockCount(Database &db, const StockCount &count);
// The question before posting: the differing lines (the first `shownLines` of them), the two
// totals, "确定过账吗？".
QString stockCountQuestion(const StockCountPreview &preview, int shownLines = 30);

// A count books a loss and a surplus: it needs the rights to both ("商品报损单", "商品报溢单"),
// as granted in the permission window, not only the stock query's.
Done mayPostStockCount(Database &db, const Session &session);

// Posts a count: each counted line against the book quantity as it stands now; the loss and
// the surplus are saved as their entry windows would save them (numbers "BS…", "BY…", their
// movement words), and the sheet with both. A counted quantity that is no number, or below
// zero, is refused naming its row; nothing counted is refused; nothing is written then.
Result<StockCountSaved> postStockCount(Database &db, const Session &session, const StockCount &count);

// The kept count sheets, newest first, and the lines of one.
ListDef stockCountListDef();
ListDef stockCountLinesDef();

} // namespace qv
