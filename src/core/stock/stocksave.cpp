/*
 * Saves a stock document inside one transaction that is opened before any check runs. check()
 * reads each goods grid into ReadGrid values and refuses on the first failing rule. The same grids
 * then feed the header totals, the line rows and the stock moves. A WarehouseStockRows cache holds
 * stock rows per warehouse: check() reads it for the stock test, and the save loop reads it again,
 * moves stock and writes costs into it. A number is drawn only after every check passes, and
 * nothing is committed until all lines have moved.
 */
#include "stock/stocksave.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/statement.h"
#include "masterdata/namelists.h"
#include "services/costing.h"
#include "services/ledgers.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "services/stockrows.h"
#include "stock/stockkinds.h"
#include "text/numtochar.h"

#include <QHash>
#include <algorithm>

namespace qv {

namespace {

// One goods line once read: price and quantity are non-negative Money and amount is
// Money::lineAmount of the two. line points into the document's vector, so a ReadLine is only
// valid while that StockDocument lives.
struct ReadLine {
    const TradeLine *line = nullptr;
    Money price, quantity, amount;
};

// total and totalQuantity are running sums over lines, built in readGrid; writeHeader writes them
// only for members with totals.
struct ReadGrid {
    std::vector<ReadLine> lines; // in row order
    Money total, totalQuantity;
};

// Row 3 and column 单价 give "第 3 行 单价", the name every cell refusal carries.
QString cellName(const TradeLine &l, const QString &column)
{
    return QStringLiteral("第 %1 行 %2").arg(l.row).arg(column);
}

// Zero passes; only a value below zero is refused. out is left untouched on any refusal.
Done readCell(const TradeLine &l, const QString &column, const QString &text, const QString &field, Money &out)
{
    const Result<Money> v = readNumberField(text, cellName(l, column), field, false);
    if (!v)
        return v.refusal();
    if (v->isNegative())
        return Refusal{cellName(l, column) + QStringLiteral(" 不能小于零，请重新录入！"), field};
    out = *v;
    return {};
}

// A line with goodsId 0 counts as blank, so an empty vector or all-blank lines give false.
bool hasGoods(const std::vector<TradeLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const TradeLine &l) { return l.goodsId != 0; });
}

// The lines that carry goods, in row order, with their amounts computed from price and quantity.
Done readGrid(const std::vector<TradeLine> &lines, const QString &field, ReadGrid &out)
{
    // Pointers into lines; stable_sort keeps document order among lines that share a row number.
    std::vector<const TradeLine *> rows;
    for (const TradeLine &l : lines)
        if (l.goodsId != 0)
            rows.push_back(&l);
    std::stable_sort(rows.begin(), rows.end(), [](const TradeLine *a, const TradeLine *b) { return a->row < b->row; });
    for (const TradeLine *l : rows) {
        ReadLine r;
        r.line = l;
        if (const Done c = readCell(*l, QStringLiteral("单价"), l->price, field, r.price); !c)
            return c;
        if (const Done c = readCell(*l, QStringLiteral("数量"), l->quantity, field, r.quantity); !c)
            return c;
        // The first value past range decides the message: the line's own 金额 cell, then 合计金额, then
        // 合计数量. A refused grid may hold partial sums, but every caller drops it.
        try {
            r.amount = Money::lineAmount(r.price, r.quantity);
        } catch (const MoneyOverflow &) {
            return Refusal{outOfRange(cellName(*l, QStringLiteral("金额"))), field};
        }
        try {
            out.total += r.amount;
        } catch (const MoneyOverflow &) {
            return Refusal{outOfRange(QStringLiteral("合计金额")), field};
        }
        try {
            out.totalQuantity += r.quantity;
        } catch (const MoneyOverflow &) {
            return Refusal{outOfRange(QStringLiteral("合计数量")), field};
        }
        // A line is appended only after all three sums took it.
        out.lines.push_back(r);
    }
    return {};
}

// One id per line in line order, duplicates kept.
std::vector<int> goodsOf(const std::vector<ReadLine> &lines)
{
    std::vector<int> goods;
    goods.reserve(lines.size());
    for (const ReadLine &r : lines)
        goods.push_back(r.line->goodsId);
    return goods;
}

// No goods out may take more than the warehouse holds; a goods on two lines is checked
// against what the first leaves.
Done checkStock(StockRows &stock, const std::vector<ReadLine> &lines, const QString &field)
{
    // Quantity taken so far per goods. With 10 held, lines of 6 and 5: after the first, 10−6=4
    // passes; after the second, 10−11 is negative and the refusal names the second line with 10
    // held.
    QHash<int, Money> taken;
    // Loads the rows that of() reads below.
    stock.readAll(goodsOf(lines));
    const QString &warehouse = stock.warehouse();
    for (const ReadLine &r : lines) {
        Money &already = taken[r.line->goodsId];
        already += r.quantity;
        const Money held = stock.of(r.line->goodsId).count;
        // Leaving exactly zero passes; only a shortfall is refused.
        if ((held - already).isNegative())
            return Refusal{stockShortMessage(r.line->code, r.line->name, warehouse, held), field};
    }
    return {};
}

// A side whose warehouse column is DName moves stock in the header's source warehouse; any other
// side uses the header's warehouse.
const QString &warehouseOf(const LineSide &side, const StockHeader &h)
{
    return side.wareColumn == QStringLiteral("DName") ? h.source : h.warehouse;
}

// The checks in the member's order.
Done check(Database &db, const Session &session, const StockMember &m, const StockDocument &doc,
           std::vector<ReadGrid> &grids, WarehouseStockRows &rows)
{
    const StockHeader &h = doc.header;
    // The stock test runs only for members that check stock, and only while the options forbid
    // negative stock.
    const bool checkStockNow = m.checksStock && !session.options.AllowNegative;
    // The stock test always uses the first side and grid 0, in that side's warehouse.
    const StockSide &out = m.sides.front();
    // Deferred so the same test can run either before the warehouse checks or after them, as
    // stockBeforeWarehouses picks.
    const auto stock = [&] {
        return checkStock(rows.in(warehouseOf(out.side, h)), grids[0].lines, StockField::Grid);
    };

    // Sized before filling, so grids[1] exists only for members with two grids.
    grids.resize(m.grids());
    if (!hasGoods(doc.lines))
        return Refusal{m.noLines, StockField::Grid};
    if (const Done r = readGrid(doc.lines, StockField::Grid, grids[0]); !r)
        return r;
    // The assembly checks its goods out before anything else, with no warehouse as no stock.
    if (m.stockBeforeWarehouses && checkStockNow)
        if (const Done r = stock(); !r)
            return r;
    if (m.grids() > 1) {
        if (!hasGoods(doc.linesIn))
            return Refusal{m.noLinesIn, StockField::GridIn};
        if (const Done r = readGrid(doc.linesIn, StockField::GridIn, grids[1]); !r)
            return r;
    }
    // The source warehouse is checked only for two-warehouse members.
    if (m.twoWarehouses && !isListedName(db, QStringLiteral("SWare"), h.source))
        return Refusal{m.noSource, StockField::Source};
    if (!isListedName(db, QStringLiteral("SWare"), h.warehouse))
        return Refusal{m.noWarehouse, StockField::Warehouse};
    // Exact name comparison of source and destination.
    if (m.sameWarehouseRefused && h.source == h.warehouse)
        return Refusal{QStringLiteral("不能在同一仓库里进行商品调拨！"), StockField::Warehouse};
    if (!m.stockBeforeWarehouses && checkStockNow)
        if (const Done r = stock(); !r)
            return r;
    if (!isListedName(db, QStringLiteral("SStaff"), h.handler))
        return Refusal{QStringLiteral("请选择 经手人！"), StockField::Handler};
    // The label loses its last character before it is put into the message.
    if (!h.date.isValid()) {
        QString label = m.def().entry.dateLabel;
        label.chop(1);
        return Refusal{QStringLiteral("请选择 %1！").arg(label), StockField::Date};
    }
    // An unknown cost word would leave the goods in without a cost half-way through the lines.
    if (m.costsGoodsIn && !isCostMethod(session.options.CostMethod))
        return Refusal{QStringLiteral("成本核算方法“%1”无效，请在系统设置中重新选择！").arg(session.options.CostMethod),
                       QString()};
    return {};
}

// theDate takes the session's work date and myDate the entered date as yyyy-MM-dd. columns and
// values are built in step, so index i of one matches index i of the other.
void writeHeader(Database &db, const Session &session, const StockMember &m, const StockHeader &h,
                 const ReadGrid &lines, const QString &number)
{
    QStringList columns{QStringLiteral("theDate"), QStringLiteral("theNum"), QStringLiteral("theDel")};
    QVariantList values{session.WorkDate, number, QStringLiteral("否")};
    if (m.twoWarehouses) {
        columns << QStringLiteral("DName");
        values << h.source;
    }
    columns << QStringLiteral("WName") << QStringLiteral("UName") << QStringLiteral("IName") << QStringLiteral("Remark")
            << QStringLiteral("myDate");
    values << h.warehouse << h.handler << session.CurUser << h.remark << h.date.toString(QStringLiteral("yyyy-MM-dd"));
    if (m.totals) {
        columns << QStringLiteral("theSum") << QStringLiteral("theDX") << QStringLiteral("theCount");
        values << lines.total.toDb() << NumToChar(lines.total) << lines.totalQuantity.toDb();
    }
    // One placeholder per column; eight columns give eight "?" joined by ", ".
    const QString marks = QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m.def().header, columns.join(QStringLiteral(", ")), marks),
            values);
}

// theBH stores the 1-based position of the line within its grid.
void writeLine(Database &db, const QString &table, const QString &number, const ReadLine &r, int sequence)
{
    db.prepared(QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)")
                    .arg(table))
        .run(number, r.line->goodsId, r.price, r.quantity, r.amount, r.line->remark, sequence);
}

} // namespace

Result<StockSaved> saveStockDocument(Database &db, const Session &session, DocKind kind, const StockDocument &doc)
{
    const StockMember &m = stockMember(kind);
    const StockHeader &h = doc.header;

    // BEGIN IMMEDIATE before the checks: the stock checked is the stock the save moves.
    Transaction tx(db);
    // Both are filled by check() and reused below, so the grids are not read twice.
    std::vector<ReadGrid> grids;
    WarehouseStockRows rows(db);
    if (const Done checked = check(db, session, m, doc, grids, rows); !checked)
        return checked.refusal();
    // The number is drawn inside the transaction and only once every check has passed.
    const Result<QString> next = NewDJNum(db, session.WorkDate, kind);
    if (!next)
        return next.refusal();
    const QString number = *next;

    writeHeader(db, session, m, h, grids[0], number);
    // Loads stock rows for every warehouse that each grid's sides touch, so every of(goods) in the
    // move loop finds a loaded row.
    for (int g = 0; g < m.grids(); ++g)
        for (const StockSide &s : m.sides)
            if (s.grid == g)
                rows.in(warehouseOf(s.side, h)).readAll(goodsOf(grids[g].lines));
    for (int g = 0; g < m.grids(); ++g) {
        // A line row is written once, into the table of the first side on its grid, even when
        // several sides move the same line.
        const auto first = std::find_if(m.sides.begin(), m.sides.end(), [g](const StockSide &s) { return s.grid == g; });
        // Numbering restarts at 1 for each grid.
        int sequence = 0;
        for (const ReadLine &r : grids[g].lines) {
            writeLine(db, first->side.table, number, r, ++sequence);
            const int goods = r.line->goodsId;
            for (const StockSide &s : m.sides) {
                if (s.grid != g)
                    continue;
                const QString &warehouse = warehouseOf(s.side, h);
                StockRows &stock = rows.in(warehouse);
                const bool in = s.side.sign > 0;
                // A copy taken before the move, so costing sees the stock as it stood.
                const StockRows::Row before = stock.of(goods);
                stock.move(session, s.move, number, goods, r.quantity, r.price, in);
                // A reference into the cache, so a cost written here is what later lines of the
                // same goods read.
                StockRows::Row &after = stock.of(goods);
                // Goods arriving where they have no cost yet keep the one they left with, so
                // that the stock value does not vanish on the way.
                if (in && m.carriesCost) {
                    // Copies the source warehouse's cost only onto a destination row whose cost is
                    // still 0; an existing cost is kept.
                    db.prepared(QStringLiteral(
                                    "UPDATE UKC SET theCB = (SELECT s.theCB FROM UKC s WHERE s.WName = ? AND s.SID = ?) "
                                    "WHERE WName = ? AND SID = ? AND theCB = 0"))
                        .run(h.source, goods, warehouse, goods);
                    // Mirrors the SQL in the cache, so a repeated goods later in the document sees
                    // the carried cost.
                    if (after.cost.isZero())
                        after.cost = rows.in(h.source).of(goods).cost;
                }
                if (in && m.costsGoodsIn) {
                    // Hands myShopCB the pre-move existence, count and cost, so the new cost
                    // blends the old stock with this line's price.
                    const StockBefore held{before.exists, before.count, before.cost};
                    const Result<Money> cost =
                        myShopCB(db, session.options, goods, r.quantity, warehouse, r.price, true, &held);
                    // Returns before the commit is reached.
                    if (!cost)
                        return cost.refusal();
                    after.cost = *cost;
                }
            }
        }
    }
    tx.commit();
    // An assembly prints from its list only, never at its save.
    return StockSaved{number, kind == DocKind::Assembly ? PrintRoutine::None : m.def().print};
}

} // namespace qv
