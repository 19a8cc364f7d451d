/*
 * Imports goods rows from a workbook sheet in two passes. First, readRows reads and checks every
 * row, and the first faulty cell refuses the whole sheet. Only then does importGoods open one
 * transaction and hand each row, in sheet order, to a GoodsWriter. The writer holds the state that
 * spans rows: the generated number sequence, a per-import cache of category discounts, and the
 * count of goods created. Both the numbering and the result depend on that count.
 */
#include "masterdata/imports.h"

#include "app/session.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "documents/ledgerwords.h"
#include "services/ledgers.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "text/texttopy.h"

#include <QHash>

namespace qv {

namespace {

using namespace importing;

// The import columns by position in goodsImportColumns().
enum GoodsColumn { Number, Category, Name, Model, Param1, Param2, Param3, Unit, PurchasePrice, SalesPrice, Quantity,
                   Supplier, Remark };

// text holds each column's cut cell text indexed by GoodsColumn, so its 13 slots must match the 13
// entries of goodsImportColumns(). The three number columns are also read into the Money fields.
struct GoodsRow {
    QString text[13];
    Money purchasePrice, salesPrice, quantity;
};

// Every row with a name, cut and with its numbers read; the first faulty one refuses the whole.
Result<std::vector<GoodsRow>> readRows(const WorkbookSheet &sheet)
{
    const auto &columns = goodsImportColumns();
    const Result<Columns> found = findColumns(sheet, columns);
    if (!found)
        return found.refusal();
    std::vector<GoodsRow> rows;
    rows.reserve(sheet.rows.size());
    for (const SheetRow &r : sheet.rows) {
        GoodsRow g;
        // A name that is an uncalculated formula is no reason to pass the row over.
        const Result<QString> name = textCell(sheet, r, found->index[Name], columns[Name].heading);
        if (!name)
            return name.refusal();
        if (name->trimmed().isEmpty())
            continue;
        for (int c = 0; c < int(columns.size()); ++c) {
            const Result<QString> text = textCell(sheet, r, found->index[c], columns[c].heading);
            if (!text)
                return text.refusal();
            // The number columns have maxLength 0, so their raw text is kept here as well.
            g.text[c] = cut(*text, columns[c].maxLength);
        }
        // Pointers to members let one loop fill the three Money fields. Each number cell is read
        // twice: once as text above, once as a number here.
        const std::pair<GoodsColumn, Money GoodsRow::*> numbers[] = {
            {PurchasePrice, &GoodsRow::purchasePrice}, {SalesPrice, &GoodsRow::salesPrice}, {Quantity, &GoodsRow::quantity}};
        for (const auto &[column, target] : numbers) {
            const Result<Money> m = numberCell(sheet, r, found->index[column], columns[column].heading);
            if (!m)
                return m.refusal();
            g.*target = *m;
        }
        rows.push_back(std::move(g));
    }
    return rows;
}

// The statements of one import, prepared once.
class GoodsWriter {
public:
    GoodsWriter(Database &db, const Session &session, bool saveStock, const QString &warehouse)
        : db_(db), session_(session), saveStock_(saveStock), warehouse_(warehouse)
    {
        // The default stock limits given to all goods this import creates are read once per
        // import. A value that does not parse falls back to a default-constructed Money.
        minStock_ = Money::parseOrZero(session.options.DefMinStock).value_or(Money());
        maxStock_ = Money::parseOrZero(session.options.DefMaxStock).value_or(Money());
    }

    // Returns whether the row created goods.
    Result<bool> write(const GoodsRow &row)
    {
        // A row whose number no live goods carry is created under that very number. Only an empty
        // number is generated.
        QString number = row.text[Number];
        if (number.isEmpty()) {
            const Result<QString> generated = nextNumber();
            if (!generated)
                return generated.refusal();
            number = *generated;
        } else if (const auto existing = liveGoods(number)) {
            // Goods already there keep their data; only the stock is added, at their price.
            if (saveStock_)
                bookStock(existing->first, row.quantity, existing->second);
            return false;
        }
        const QString &category = row.text[Category];
        // created_ is raised only after the insert, because nextNumber derives the next sequence
        // from it.
        const int id = insertGoods(row, number, discountOf(category));
        ++created_;
        if (saveStock_) {
            bookStock(id, row.quantity, row.purchasePrice);
            // Only the stock row of newly created goods gets its cost set to the row's purchase
            // price. The stock rows of existing goods are left as moveStock wrote them.
            QSqlQuery &cost = db_.cached(QStringLiteral("UPDATE UKC SET theCB = ? WHERE WName = ? AND SID = ?"));
            db_.run(cost, {row.purchasePrice.toDb(), warehouse_, id});
        }
        return true;
    }

    int created() const { return created_; }

private:
    std::optional<std::pair<int, Money>> liveGoods(const QString &number)
    {
        // When several live goods share the number, the lowest ID wins. Deleted goods are not
        // matched, so a row with a deleted goods' number creates new goods.
        QSqlQuery &q = db_.cached(
            QStringLiteral("SELECT ID, theJH FROM SShop WHERE theNum = ? AND theDel = '否' ORDER BY ID LIMIT 1"));
        db_.run(q, {number});
        std::optional<std::pair<int, Money>> found;
        if (q.next())
            found = std::pair{q.value(0).toInt(), Money::fromDb(q.value(1))};
        q.finish();
        return found;
    }

    // The goods number of the next goods created today, as NewSPNum gives it after every
    // insert of this import; one that live goods already carry is passed over, so that a row
    // without a number never lands on other goods.
    Result<QString> nextNumber()
    {
        // NewSPNum is asked only once per import, on the first row without a number. Later numbers
        // are counted on locally from created_, so goods inserted earlier in this import are
        // accounted for.
        if (firstSequence_ < 0) {
            const Result<QString> first = NewSPNum(db_, session_.WorkDate);
            if (!first)
                return first;
            datePart_ = first->left(6);
            // The sequence the first goods of this import would have had.
            firstSequence_ = first->mid(6).toLongLong() - created_;
        }
        // Example: created_ is 2 and NewSPNum answers a six-character prefix followed by 0005, so
        // firstSequence_ is 3 and this row tries 0005. After that insert, created_ is 3 and
        // lastSequence_ is 5, so the next row tries max(6, 6) = 6. Any number live goods already
        // hold is stepped past, and the max keeps numbers rising past the skipped ones.
        qint64 sequence = std::max(firstSequence_ + created_, lastSequence_ + 1);
        QString number;
        do
            number = datePart_ + QString::number(sequence++).rightJustified(4, u'0');
        while (liveGoods(number));
        // The loop increments once past the number it returns, so the number actually handed out
        // is sequence - 1.
        lastSequence_ = sequence - 1;
        return number;
    }

    // The category's discount (100 for none or an unknown one); an unknown category is created.
    int discountOf(const QString &category)
    {
        if (category.isEmpty())
            return 100;
        const auto known = discounts_.constFind(category);
        if (known != discounts_.constEnd())
            return *known;
        // myRetZK is read before any SType row is created, and a newly created category gets
        // discount 100. Because of the cache, each category is looked up and created at most once
        // per import.
        const int discount = myRetZK(db_, category);
        if (!db_.exists(QStringLiteral("SELECT ID FROM SType WHERE theName = ?"), {category}))
            db_.exec(QStringLiteral("INSERT INTO SType (theName, theState, Remark, theZK) VALUES (?, '启用', '', 100)"),
                     {category});
        discounts_.insert(category, discount);
        return discount;
    }

    int insertGoods(const GoodsRow &row, const QString &number, int discount)
    {
        QSqlQuery &q = db_.cached(QStringLiteral(
            "INSERT INTO SShop (theType, theName, theUnit, theJH, Remark, thePY, theState, theNum, theDate, theXS, "
            "theDel, theStand, theCB, theKCMin, theKCMax, theZK, theCD, thePH, MName, theCS1, theCS2, theCS3) "
            "VALUES (?, ?, ?, ?, ?, ?, '启用', ?, ?, ?, '否', ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?)"));
        // The name also yields the pinyin code. The purchase price fills both theJH and the cost
        // theCB, and the supplier column goes to MName.
        const QString &t = row.text[Name];
        db_.run(q, {row.text[Category], t, row.text[Unit], row.purchasePrice.toDb(), row.text[Remark], TextToPY(t),
                    number, session_.WorkDate, row.salesPrice.toDb(), row.text[Model], row.purchasePrice.toDb(),
                    minStock_.toDb(), maxStock_.toDb(), discount, row.text[Supplier], row.text[Param1],
                    row.text[Param2], row.text[Param3]});
        // The ID of this very insert.
        const int id = insertedId(db_, QStringLiteral("SShop"));
        q.finish();
        return id;
    }

    void bookStock(int goodsId, Money quantity, Money price)
    {
        // Both the new-goods path and the existing-goods path book through here, so every movement
        // of this import is of kind GoodsImport into warehouse_.
        moveStock(db_, session_, MoveKind::GoodsImport, QString(), warehouse_, goodsId, quantity, price, true);
    }

    Database &db_;
    const Session &session_;
    bool saveStock_;
    QString warehouse_;
    Money minStock_, maxStock_;
    QHash<QString, int> discounts_;
    QString datePart_;
    // -1 marks that NewSPNum has not been asked yet in this import.
    qint64 firstSequence_ = -1, lastSequence_ = -1;
    int created_ = 0;
};

} // namespace

Result<int> importGoods(Database &db, const Session &session, const WorkbookSheet &sheet, bool saveStock,
                        const QString &warehouse, const ImportProgress &progress)
{
    // The warehouse is checked only when stock is saved. A name that no SWare row carries is
    // refused like an empty one.
    if (saveStock && (warehouse.isEmpty() ||
                      !db.exists(QStringLiteral("SELECT 1 FROM SWare WHERE theName = ?"), {warehouse})))
        return Refusal{QStringLiteral("请选择 仓库名称！"), QStringLiteral("WName")};
    if (const Done named = checkImportSheet(sheet); !named)
        return named.refusal();
    // All rows are read and checked before the transaction opens, so a faulty cell anywhere
    // refuses the import before anything is written.
    const Result<std::vector<GoodsRow>> rows = readRows(sheet);
    if (!rows)
        return rows.refusal();

    Transaction tx(db);
    GoodsWriter writer(db, session, saveStock, warehouse);
    const int total = int(rows->size());
    for (int i = 0; i < total; ++i) {
        // A refusal or a cancel returns without reaching tx.commit(), so the rows written so far
        // are not committed.
        if (const Result<bool> written = writer.write((*rows)[i]); !written)
            return written.refusal();
        if (!goOn(progress, i + 1, total))
            return Refusal{ImportCancelled, QString()};
    }
    tx.commit();
    // Rows that only added stock to existing goods are not counted.
    return writer.created();
}

} // namespace qv
