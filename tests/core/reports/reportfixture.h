#pragma once

#include "../settlement/settlefixture.h"
#include "stock/stocksave.h"
#include "trade/tradedelete.h"

namespace qv::test {

// The trade store with documents of every kind on known dates around the turn of February:
//   2023-12-31 sales 24.5 (received 4.5)
//   2024-01-31 purchase 29.5 (paid 10), a held one, a deleted one
//   2024-02-10 payment 50 (现金)
//   2024-02-29 purchase return 29.5 (received 5) from 二号库, sales 24.5 (received 4.5) by 掌柜,
//              loss 9.8 (3.5 units)
//   2024-03-01 sales return 29.5 (paid 9.5), a held sales issue, receipt 30 (银行),
//              surplus 9.8 in 二号库
// Every trade document holds 3.5 units; the user is 系统管理员 throughout.
struct ReportStore : SettleStore {
    ReportStore()
    {
        s.session.options.AllowNegative = true;
        s.db->exec(QStringLiteral("INSERT INTO SAccount (theName, Remark, theState) VALUES ('银行', '', '启用')"));
        trade(DocKind::Sales, QDate(2023, 12, 31), "4.5");
        trade(DocKind::Purchase, QDate(2024, 1, 31), "10");
        trade(DocKind::Purchase, QDate(2024, 1, 31), "10", main, true);
        const QString gone = trade(DocKind::Purchase, QDate(2024, 1, 31), "10");
        EXPECT_TRUE(deleteTradeDocument(*s.db, s.session, DocKind::Purchase, gone, BelowZeroConsent::NotGiven).ok());
        money(DocKind::Payment, QDate(2024, 2, 10), "50", u8("现金"));
        trade(DocKind::PurchaseReturn, QDate(2024, 2, 29), "5", second);
        TradeDocument sale = document(DocKind::Sales);
        sale.header.date = QDate(2024, 2, 29);
        sale.header.received = QStringLiteral("4.5");
        sale.header.handler = u8("掌柜");
        saved(DocKind::Sales, sale);
        stock(DocKind::Loss, QDate(2024, 2, 29), main);
        trade(DocKind::SalesReturn, QDate(2024, 3, 1), "9.5");
        trade(DocKind::Sales, QDate(2024, 3, 1), "4.5", main, true);
        money(DocKind::Receipt, QDate(2024, 3, 1), "30", u8("银行"));
        stock(DocKind::Surplus, QDate(2024, 3, 1), second);
    }

    QString trade(DocKind kind, const QDate &date, const char *received, const QString &warehouse = QString(),
                  bool held = false)
    {
        TradeDocument doc = document(kind);
        doc.header.date = date;
        doc.header.received = u8(received);
        doc.header.preSave = held;
        if (!warehouse.isEmpty())
            doc.header.warehouse = warehouse;
        return saved(kind, doc).number;
    }

    void money(DocKind kind, const QDate &date, const char *amount, const QString &account)
    {
        MoneyDocument m = moneyDoc(amount);
        m.date = date;
        m.account = account;
        savedMoney(kind, m);
    }

    void stock(DocKind kind, const QDate &date, const QString &warehouse)
    {
        StockDocument doc;
        doc.header.date = date;
        doc.header.handler = u8("店小二");
        doc.header.warehouse = warehouse;
        doc.lines = {line(5, nuts, "1.2", "1.5"), line(2, screws, "4", "2")};
        const Result<StockSaved> r = saveStockDocument(*s.db, s.session, kind, doc);
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.refusal().message.toStdString());
    }

    const QString main = u8("商品仓库");
    const QString second = u8("二号库");
};

} // namespace qv::test
