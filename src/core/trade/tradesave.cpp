#include "trade/tradesave.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/dialect.h"
#include "db/statement.h"
#include "documents/dockinds.h"
#include "masterdata/namelists.h"
#include "services/costing.h"
#include "services/ledgers.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "services/stockrows.h"
#include "text/numtochar.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>
#include <limits>

namespace qv {

namespace {

const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");

// A line with its numbers read and its amount computed.
struct ReadLine {
    const TradeLine *line = nullptr;
    Money price, quantity, amount;
    int discount = 100;
    Money purchasePrice; // the hidden purchase price, 0 when empty
};

// The document as the save writes it.
struct ReadDocument {
    std::vector<ReadLine> lines; // in row order
    Money total, totalQuantity, received, outstanding;
};

// The statements of a kind's save, composed once: a save runs some of them for every line.
struct SaveStatements {
    QString insertHeader, updateHeader, insertLine, insertSettlement;
};

const SaveStatements &statementsOf(const DocKindDef &def)
{
    static std::array<std::optional<SaveStatements>, 16> made;
    std::optional<SaveStatements> &s = made.at(size_t(def.kind));
    if (s)
        return *s;
    s.emplace();
    // theDate keeps the business date of the first save: the daily numbering counts by it.
    s->updateHeader = QStringLiteral("UPDATE %1 SET UID = ?, theHJ = ?, theSJ = ?, %2 = ?, AName = ?, WName = ?, "
                                     "UName = ?, IName = ?, Remark = ?, theCount = ?, theDX = ?, MName = ?, "
                                     "myDate = ?, theYC = ? WHERE theNum = ? AND theDel = ? AND theYC = ?")
                          .arg(def.header, def.outstandingColumn);
    s->insertHeader = QStringLiteral("INSERT INTO %1 (UID, theHJ, theSJ, %2, AName, WName, UName, IName, Remark, "
                                     "theCount, theDX, MName, myDate%3, theDate, theNum, theDel) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%4, ?, ?, ?)")
                          .arg(def.header, def.outstandingColumn,
                               def.canPreSave ? QStringLiteral(", theYC") : QString(),
                               def.canPreSave ? QStringLiteral(", ?") : QString());
    s->insertLine = def.hasDiscount
                        ? QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, theJJ, Remark, "
                                         "theBH, theZK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                              .arg(def.lineTable)
                        : QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)")
                              .arg(def.lineTable);
    if (!def.settlement.isEmpty())
        s->insertSettlement = QStringLiteral("INSERT INTO %1 (theNum, theMoney, AName, %2, %3, Remark) "
                                             "VALUES (?, ?, ?, ?, ?, '')")
                                  .arg(def.settlement, def.settlementPerson, def.settlementDate);
    return *s;
}

// Amounts and totals must fit the money columns; a discount above a hundredfold is a slip.
constexpr __int128 MoneyLimit = std::numeric_limits<std::int64_t>::max();
constexpr int MaxDiscount = 10000;

QString cellName(const TradeLine &l, const QString &column)
{
    return QStringLiteral("第 %1 行 %2").arg(l.row).arg(column);
}

// A number cell of a line: a number, and not below zero (the grid's keys let no sign in).
Done readCell(const TradeLine &l, const QString &column, const QString &text, Money &out)
{
    // The cell's name is made only for a refusal that names it.
    if (Money::read(text, out) == Money::Reading::Number && !out.isNegative())
        return {};
    const Result<Money> v = readNumberField(text, cellName(l, column), TradeField::Grid, false);
    if (!v)
        return v.refusal();
    if (v->isNegative())
        return Refusal{cellName(l, column) + QStringLiteral(" 不能小于零，请重新录入！"), TradeField::Grid};
    out = *v;
    return {};
}

Refusal tooLarge(const QString &what) { return Refusal{outOfRange(what), TradeField::Grid}; }

// Reads every line in row order: price, discount, quantity, each amount computed exactly
// (price × quantity × discount / 100, rounded once), and the totals.
Done readLines(const DocKindDef &def, const std::vector<TradeLine> &lines, ReadDocument &out)
{
    std::vector<const TradeLine *> rows;
    for (const TradeLine &l : lines)
        if (l.goodsId != 0)
            rows.push_back(&l);
    std::stable_sort(rows.begin(), rows.end(), [](const TradeLine *a, const TradeLine *b) { return a->row < b->row; });

    __int128 total = 0, quantity = 0;
    for (const TradeLine *l : rows) {
        ReadLine r;
        r.line = l;
        if (const Done cell = readCell(*l, QStringLiteral("单价"), l->price, r.price); !cell)
            return cell;
        if (def.hasDiscount) {
            Money discount;
            if (const Done cell = readCell(*l, QStringLiteral("折扣"), l->discount, discount); !cell)
                return cell;
            // A whole percentage: the grid takes digits only, and the line stores an integer.
            if (discount.raw() % Money::Scale != 0)
                return Refusal{cellName(*l, QStringLiteral("折扣")) + QStringLiteral(" 必须是整数，请重新录入！"),
                               TradeField::Grid};
            if (discount > Money::units(MaxDiscount))
                return tooLarge(cellName(*l, QStringLiteral("折扣")));
            r.discount = int(discount.raw() / Money::Scale);
        }
        if (const Done cell = readCell(*l, QStringLiteral("数量"), l->quantity, r.quantity); !cell)
            return cell;
        if (def.hasDiscount && !l->purchasePrice.trimmed().isEmpty()) {
            if (const Done cell = readCell(*l, QStringLiteral("进价"), l->purchasePrice, r.purchasePrice); !cell)
                return cell;
        }
        // The amount as the grid shows it, once it is known to fit a money column.
        const __int128 product = __int128(r.price.raw()) * r.quantity.raw();
        if (product > MoneyLimit * Money::Scale
            || product * r.discount / (__int128(Money::Scale) * 100) >= MoneyLimit)
            return tooLarge(cellName(*l, QStringLiteral("金额")));
        r.amount = Money::lineAmount(r.price, r.quantity, r.discount);
        total += r.amount.raw();
        quantity += r.quantity.raw();
        if (total > MoneyLimit)
            return tooLarge(QStringLiteral("合计金额"));
        if (quantity > MoneyLimit)
            return tooLarge(QStringLiteral("合计数量"));
        out.lines.push_back(r);
    }
    out.total = Money::fromRaw(std::int64_t(total));
    out.totalQuantity = Money::fromRaw(std::int64_t(quantity));
    return {};
}

std::vector<int> goodsOf(const std::vector<ReadLine> &lines)
{
    std::vector<int> goods;
    goods.reserve(lines.size());
    for (const ReadLine &r : lines)
        goods.push_back(r.line->goodsId);
    return goods;
}

// Goods going out: none may take more than the warehouse holds. Should a goods stand on two
// lines, the second is checked against what the first leaves.
Done checkStock(StockRows &stock, const std::vector<ReadLine> &lines)
{
    QHash<int, Money> taken;
    stock.readAll(goodsOf(lines));
    for (const ReadLine &r : lines) {
        Money &already = taken[r.line->goodsId];
        already += r.quantity;
        const Money held = stock.of(r.line->goodsId).count;
        if ((held - already).isNegative())
            return Refusal{stockShortMessage(r.line->code, r.line->name, stock.warehouse(), held), TradeField::Grid};
    }
    return {};
}

// Only a live, pre-saved document of the kind may be saved again; saving a posted one would
// post it twice, and one that is gone would leave lines without a header.
bool editable(Database &db, const DocKindDef &def, const QString &number)
{
    if (!def.canPreSave)
        return false;
    return db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE theNum = ? AND theDel = ? AND theYC = ?").arg(def.header),
                     {number, No, Yes});
}

bool partnerExists(Database &db, int partnerId)
{
    Statement &q = db.prepared(QStringLiteral("SELECT 1 FROM SUnits WHERE ID = ? AND theDel = '否'"));
    const bool found = q.run(partnerId).next();
    q.done();
    return found;
}

// The checks, in the window's order, plus the number checks the window's keys cannot make.
// They run inside the save's transaction: what they read (stock, the pre-saved mark) cannot
// change before the save writes.
Done check(Database &db, const Session &session, const DocKindDef &def, const TradeDocument &doc, StockRows &stock,
           ReadDocument &out)
{
    const TradeHeader &h = doc.header;
    if (!h.myNum.isEmpty() && !editable(db, def, h.myNum))
        return Refusal{QStringLiteral("单据 %1 不是可修改的预存单据，不能保存！").arg(h.myNum), QString()};
    if (h.partnerId == 0 || !partnerExists(db, h.partnerId))
        return Refusal{def.noPartner, TradeField::Partner};
    if (!isListedName(db, QStringLiteral("SWare"), h.warehouse))
        return Refusal{QStringLiteral("请选择 仓库名称！"), TradeField::Warehouse};
    if (!isListedName(db, QStringLiteral("SStaff"), h.handler))
        return Refusal{QStringLiteral("请选择 经手人！"), TradeField::Handler};
    if (!h.date.isValid())
        return Refusal{QStringLiteral("请选择 %1！").arg(def.dateName), TradeField::Date};
    if (std::none_of(doc.lines.begin(), doc.lines.end(), [](const TradeLine &l) { return l.goodsId != 0; }))
        return Refusal{QStringLiteral("商品信息 不能为空！ 请重新选择！"), TradeField::Grid};
    if (const Done lines = readLines(def, doc.lines, out); !lines)
        return lines;
    if (def.checksStock && !session.options.AllowNegative) {
        if (const Done enough = checkStock(stock, out.lines); !enough)
            return enough;
    }
    if (h.received.trimmed().isEmpty())
        return Refusal{def.amountEmpty, TradeField::Amount};
    const Result<Money> received = readNumberField(h.received, def.amountName, TradeField::Amount, false);
    if (!received)
        return received.refusal();
    if (received->isNegative())
        return Refusal{QStringLiteral("%1 不能小于零，请重新录入 %1！").arg(def.amountName), TradeField::Amount};
    out.received = *received;
    out.outstanding = out.total - out.received;
    if (out.outstanding.isNegative())
        return Refusal{def.amountTooHigh, TradeField::Amount};
    if (!isListedName(db, QStringLiteral("SAccount"), h.account))
        return Refusal{def.noAccount, TradeField::Account};
    if (!isListedName(db, QStringLiteral("SStaff"), h.person))
        return Refusal{def.noPerson, TradeField::Person};
    // An unknown cost word would leave the goods without a cost half-way through the lines.
    if (def.costsLines && !isCostMethod(session.options.CostMethod))
        return Refusal{QStringLiteral("成本核算方法“%1”无效，请在系统设置中重新选择！").arg(session.options.CostMethod),
                       QString()};
    return {};
}

// Writes the header; false when a stored document to be saved again is no longer a live
// pre-saved one (it can then be posted only once).
bool writeHeader(Database &db, const Session &session, const DocKindDef &def, const TradeHeader &h,
                 const ReadDocument &d, const QString &number, bool editing, bool preSave)
{
    const SaveStatements &sql = statementsOf(def);
    const QString words = NumToChar(d.total);
    const QString date = h.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString &preSaved = preSave ? Yes : No;
    if (editing) {
        Statement &q = db.prepared(sql.updateHeader);
        q.run(h.partnerId, d.total, d.received, d.outstanding, h.account, h.warehouse, h.handler, session.CurUser,
              h.remark, d.totalQuantity, words, h.partnerName, date, preSaved, number, No, Yes);
        return q.changes() == 1;
    }
    Statement &q = db.prepared(sql.insertHeader);
    if (def.canPreSave)
        q.run(h.partnerId, d.total, d.received, d.outstanding, h.account, h.warehouse, h.handler, session.CurUser,
              h.remark, d.totalQuantity, words, h.partnerName, date, preSaved, session.WorkDate, number, No);
    else
        q.run(h.partnerId, d.total, d.received, d.outstanding, h.account, h.warehouse, h.handler, session.CurUser,
              h.remark, d.totalQuantity, words, h.partnerName, date, session.WorkDate, number, No);
    return true;
}

// The warehouse's current cost of the goods, as it stands before the line's stock moves; the
// goods' purchase price from the line when the warehouse has no stock row.
Money lineCost(StockRows &stock, const ReadLine &r)
{
    const StockRows::Row &row = stock.of(r.line->goodsId);
    return row.exists ? row.cost : r.purchasePrice;
}

void writeLine(Database &db, const DocKindDef &def, const QString &number, const ReadLine &r, int sequence, Money cost)
{
    const TradeLine &l = *r.line;
    Statement &q = db.prepared(statementsOf(def).insertLine);
    if (def.hasDiscount)
        q.run(number, l.goodsId, r.price, r.quantity, r.amount, cost, l.remark, sequence, r.discount);
    else
        q.run(number, l.goodsId, r.price, r.quantity, r.amount, l.remark, sequence);
}

Done postLine(Database &db, const Session &session, const DocKindDef &def, const TradeHeader &h,
              const QString &number, const ReadLine &r, bool preSave, StockRows &stock)
{
    const int goods = r.line->goodsId;
    const StockRows::Row before = stock.of(goods);
    if (!preSave)
        stock.move(session, def.moveKind, number, goods, r.quantity, r.price, !def.stockOut());
    // What the line sets on its goods — the supplier, the undiscounted price (pre-saved or not),
    // the cost — goes into the goods row in one statement.
    const bool supplier = def.stampsSupplier;
    const bool salesPrice =
        def.priceWriteBack == DocKindDef::PriceWriteBack::SalesPrice && session.options.AutoSalesPrice;
    const bool purchasePrice =
        def.priceWriteBack == DocKindDef::PriceWriteBack::PurchasePrice && session.options.AutoPurchasePrice;
    Money cost;
    if (def.costsLines) {
        // Costing reads the line just written; the stock it averages over is the one kept.
        const StockBefore held{before.exists, before.count, before.cost};
        const Result<Money> costed =
            costOfGoodsIn(db, session.options, goods, r.quantity, h.warehouse, r.price, !preSave, &held);
        if (!costed)
            return costed.refusal();
        cost = *costed;
    }
    if (supplier || salesPrice || purchasePrice || def.costsLines)
        db.prepared(QStringLiteral("UPDATE SShop SET MName = CASE WHEN ? = 1 THEN ? ELSE MName END, "
                                   "theXS = CASE WHEN ? = 1 THEN ? ELSE theXS END, "
                                   "theJH = CASE WHEN ? = 1 THEN ? ELSE theJH END, "
                                   "theCB = CASE WHEN ? = 1 THEN ? ELSE theCB END WHERE ID = ?"))
            .run(int(supplier), h.partnerName, int(salesPrice), r.price, int(purchasePrice), r.price,
                 int(def.costsLines), cost, goods);
    if (def.costsLines) {
        setStockCost(db, goods, h.warehouse, cost);
        if (StockRows::Row &row = stock.of(goods); row.exists)
            row.cost = cost;
    }
    return {};
}

// The money moved with the document: its settlement row, the partner's balance by what is
// left outstanding, and the money flow log. All dated with the business date of this save.
void postMoney(Database &db, const Session &session, const DocKindDef &def, const TradeHeader &h,
               const ReadDocument &d, const QString &number)
{
    if (!d.received.isZero())
        db.prepared(statementsOf(def).insertSettlement).run(number, d.received, h.account, h.person, session.WorkDate);
    if (!d.outstanding.isZero())
        movePartnerBalance(db, def.balanceColumn, def.balanceSign, h.partnerId, d.outstanding);
    if (!d.received.isZero()) {
        SaveList(db, session, def.flowKind, number, def.moneyIn() ? d.received : Money(),
                 def.moneyIn() ? Money() : d.received, h.account, h.person, session.CurUser);
    }
}

} // namespace

Result<TradeSaved> saveTradeDocument(Database &db, const Session &session, DocKind kind, const TradeDocument &doc)
{
    const DocKindDef &def = docKind(kind);
    const TradeHeader &h = doc.header;
    const bool preSave = def.canPreSave && h.preSave;
    const bool editing = !h.myNum.isEmpty();

    // BEGIN IMMEDIATE before the checks: another program on the same book waits until this
    // save is over, so the stock and the pre-saved mark checked are those the save changes.
    Transaction tx(db);
    ReadDocument d;
    StockRows stock(db, h.warehouse);
    if (const Done checked = check(db, session, def, doc, stock, d); !checked)
        return checked.refusal();

    QString number = h.myNum;
    if (!editing) {
        const Result<QString> next = NewDJNum(db, session.WorkDate, def.kind);
        if (!next)
            return next.refusal();
        number = *next;
    }
    if (editing)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE theNum = ?").arg(def.lineTable), {number});
    if (!writeHeader(db, session, def, h, d, number, editing, preSave))
        return Refusal{QStringLiteral("单据 %1 不是可修改的预存单据，不能保存！").arg(number), QString()};
    stock.readAll(goodsOf(d.lines));
    int sequence = 0;
    for (const ReadLine &r : d.lines) {
        const Money cost = def.hasDiscount ? lineCost(stock, r) : Money();
        writeLine(db, def, number, r, ++sequence, cost);
        if (const Done posted = postLine(db, session, def, h, number, r, preSave, stock); !posted)
            return posted.refusal();
    }
    if (!preSave)
        postMoney(db, session, def, h, d, number);
    tx.commit();

    TradeSaved saved;
    saved.number = number;
    saved.edited = editing;
    saved.printNow = !preSave;
    saved.tillReceipt = saved.printNow && def.offersTillReceipt && h.tillReceipt;
    return saved;
}

} // namespace qv
