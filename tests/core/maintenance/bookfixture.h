#pragma once

#include "../trade/tradefixture.h"
#include "maintenance/bookcheck.h"
#include "services/ledgers.h"
#include "services/postings.h"

#include <QStringList>
#include <tuple>
#include <vector>

namespace qv::test {

// A small book with every kind of posting in it: the four trade documents saved by the
// program (one sales issue pre-saved with money typed on it), a later receipt against a sale,
// a receipt and a payment, a posted sale deleted with its reversal, and a transfer. Where the
// program has no save yet, the rows are written here through the posting services, step by
// step as those saves will write them.
struct Book {
    Book()
    {
        TradeDocument sale = t.document(DocKind::Sales);
        sale.header.received = QStringLiteral("10");
        openSale = t.saved(DocKind::Sales, sale).number;
        TradeDocument preSaved = t.document(DocKind::Sales);
        preSaved.header.preSave = true;
        preSaved.header.received = QStringLiteral("5");
        preSavedSale = t.saved(DocKind::Sales, preSaved).number;
        TradeDocument purchase = t.document(DocKind::Purchase);
        purchase.header.received = QStringLiteral("0");
        purchaseReceipt = t.saved(DocKind::Purchase, purchase).number;
        TradeDocument back = t.document(DocKind::PurchaseReturn);
        back.header.received = QStringLiteral("9.5");
        purchaseReturn = t.saved(DocKind::PurchaseReturn, back).number;
        TradeDocument returned = t.document(DocKind::SalesReturn);
        returned.header.received = QStringLiteral("0");
        salesReturn = t.saved(DocKind::SalesReturn, returned).number;
        TradeDocument gone = t.document(DocKind::Sales);
        gone.header.received = QStringLiteral("20");
        deletedSale = t.saved(DocKind::Sales, gone).number;

        receiveAgainstSale(openSale, "4.5");
        receipt = addReceipt("USK", "20");
        payment = addReceipt("UFK", "30");
        deleteSale(deletedSale);
        transfer = addTransfer("1");
    }

    Database &db() { return *t.s.db; }
    const Session &session() { return t.s.session; }

    // A later receipt against a sales issue: settlement row, receivable down, money log, and
    // the amount moved from outstanding to settled on the document.
    void receiveAgainstSale(const QString &number, const char *amount)
    {
        const Money a = money(amount);
        db().exec(QStringLiteral("INSERT INTO UXS_SK (theNum, theMoney, AName, theSKR, SKDate, Remark) "
                                 "VALUES (?, ?, '现金', '掌柜', '2024-03-15', '')"),
                  {number, a.toDb()});
        YS_Do(db(), t.partner, a);
        SaveList(db(), session(), FlowKind::SalesReceipt, number, a, Money(), QStringLiteral("现金"),
                 QStringLiteral("掌柜"), session().CurUser);
        db().exec(QStringLiteral("UPDATE UXS SET theYS = theYS - ?, theSJ = theSJ + ? WHERE theNum = ?"),
                  {a.toDb(), a.toDb(), number});
    }

    // A receipt (USK) lowers the receivable, a payment (UFK) the payable, each with its log row.
    QString addReceipt(const char *table, const char *amount)
    {
        const bool isReceipt = QByteArray(table) == "USK";
        const Money a = money(amount);
        const QString number = QStringLiteral("%1240315-0001").arg(isReceipt ? "SK" : "FK");
        db().exec(QStringLiteral("INSERT INTO %1 (theDate, theNum, UID, MName, theDel, %2, AName, UName, IName, "
                                 "Remark, theDX, myDate) VALUES ('2024-03-15', ?, ?, '甲商行', '否', ?, '现金', "
                                 "'掌柜', ?, '', '', '2024-03-15')")
                      .arg(QString::fromLatin1(table), isReceipt ? QStringLiteral("theSK") : QStringLiteral("theFK")),
                  {number, t.partner, a.toDb(), session().CurUser});
        if (isReceipt) {
            YS_Do(db(), t.partner, a);
            SaveList(db(), session(), FlowKind::ReceiptEntry, number, a, Money(), QStringLiteral("现金"),
                     QStringLiteral("掌柜"), session().CurUser);
        } else {
            YF_Do(db(), t.partner, a);
            SaveList(db(), session(), FlowKind::PaymentEntry, number, Money(), a, QStringLiteral("现金"),
                     QStringLiteral("掌柜"), session().CurUser);
        }
        return number;
    }

    // Deleting a posted sales issue: marked deleted, what it still had outstanding taken off
    // the receivable, each line's goods back into stock, each receipt given back.
    void deleteSale(const QString &number)
    {
        const Money due = t.moneyAt(QStringLiteral("SELECT theYS FROM UXS WHERE theNum = ?"), {number});
        db().exec(QStringLiteral("UPDATE UXS SET theDel = '是' WHERE theNum = ?"), {number});
        if (due > Money())
            YS_Do(db(), t.partner, due);
        // Each read to its end before the postings write: a server connection runs one statement at a time.
        std::vector<std::tuple<int, Money, Money>> lines;
        QSqlQuery read = db().exec(QStringLiteral("SELECT SID, theCount, thePrice FROM UXS_List WHERE theNum = ?"),
                                   {number});
        while (read.next())
            lines.emplace_back(read.value(0).toInt(), Money::fromDb(read.value(1)), Money::fromDb(read.value(2)));
        for (const auto &[goods, qty, price] : lines) {
            KC_Up(db(), QStringLiteral("商品仓库"), goods, qty);
            SaveSList(db(), session(), MoveKind::SalesOutDeleted, number, QStringLiteral("商品仓库"), goods, qty,
                      Money(), price);
        }
        std::vector<Money> paid;
        QSqlQuery receipts = db().exec(QStringLiteral("SELECT theMoney FROM UXS_SK WHERE theNum = ?"), {number});
        while (receipts.next())
            paid.push_back(Money::fromDb(receipts.value(0)));
        for (const Money &amount : paid)
            SaveList(db(), session(), FlowKind::SalesDeleted, number, Money(), amount, QStringLiteral("现金"),
                     QStringLiteral("掌柜"), session().CurUser);
    }

    // A transfer of screws from the main warehouse to a second one.
    QString addTransfer(const char *quantity)
    {
        const QString number = QStringLiteral("DB240315-0001");
        const Money qty = money(quantity);
        const QString from = QStringLiteral("商品仓库"), to = QStringLiteral("二号库");
        db().exec(QStringLiteral("INSERT INTO UDB (theDate, theNum, theDel, DName, WName, UName, IName, Remark, "
                                 "theSum, theDX, myDate, theCount) VALUES ('2024-03-15', ?, '否', ?, ?, '掌柜', ?, "
                                 "'', ?, '', '2024-03-15', ?)"),
                  {number, from, to, session().CurUser, (money("3") * qty).toDb(), qty.toDb()});
        db().exec(QStringLiteral("INSERT INTO UDB_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                                 "VALUES (?, ?, ?, ?, ?, '', 1)"),
                  {number, t.screws, money("3").toDb(), qty.toDb(), (money("3") * qty).toDb()});
        KC_Do(db(), from, t.screws, qty);
        SaveSList(db(), session(), MoveKind::TransferOut, number, from, t.screws, Money(), qty, money("3"));
        KC_Up(db(), to, t.screws, qty);
        SaveSList(db(), session(), MoveKind::TransferIn, number, to, t.screws, qty, Money(), money("3"));
        return number;
    }

    std::vector<BookFinding> faults()
    {
        std::vector<BookFinding> out;
        for (const BookFinding &f : checkBook(db()).findings)
            if (f.level == FindingLevel::Fault)
                out.push_back(f);
        return out;
    }

    static QString lines(const std::vector<BookFinding> &findings)
    {
        QStringList out;
        for (const BookFinding &f : findings)
            out << findingLine(f);
        return out.join(u'\n');
    }

    TradeStore t;
    QString openSale, preSavedSale, purchaseReceipt, purchaseReturn, salesReturn, deletedSale;
    QString receipt, payment, transfer;
};

} // namespace qv::test
