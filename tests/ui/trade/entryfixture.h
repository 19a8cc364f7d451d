/*
 * Shared setup for the entry-window tests: a Fixture owns a test store and a message recorder,
 * points its AppContext at the store, and seeds three goods and one customer. window() builds an
 * EntryWindow on that context whose quick-add callbacks only record what they were given, so tests
 * can tell when quick entry would have opened. typeCode and onPicker drive the grid and the picker
 * dialog; onPicker must be called before the step that opens the picker.
 */
#pragma once

// The store, the recorders and the helpers the entry-window tests share.
#include "widgets/appcontext.h"
#include "messagerecorder.h"
#include "testdb.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "widgets/pickerdialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

struct Fixture {
    TestStore store;
    MessageRecorder messages;
    AppContext ctx;
    QStringList quickGoods;
    QStringList quickPartners;
    int customer = 0;

    Fixture()
    {
        // The context borrows the store's database, app and session; because store is declared
        // before ctx, it is destroyed after ctx.
        ctx.db = store.db.get();
        ctx.app = store.app;
        ctx.session = store.session;
        ctx.session.options.AllowNegative = true;
        ctx.loggedIn = true;
        addGoods("A001", "苹果", "PG", "5", "3", 90, "红富士");
        addGoods("A002", "苹果汁", "PGZ", "8", "6", 100, "");
        addGoods("B001", "香蕉", "XJ", "4", "2.5", 100, "");
        ctx.db->exec("INSERT INTO SUnits (theName, thePY, thePro, thePho, theAdd, theType, theState, theDel) "
                     "VALUES ('客户甲', 'KHJ', '张三', '123', '东街', '客户', '启用', '否')");
        customer = ctx.db->scalar("SELECT max(ID) FROM SUnits").toInt();
    }
    void addGoods(const char *code, const char *name, const char *py, const char *sales, const char *purchase,
                  int discount, const char *remark)
    {
        ctx.db->exec("INSERT INTO SShop (theNum, theName, thePY, theStand, theUnit, theXS, theJH, theCB, theZK, Remark, "
                     "theState, theDel, theType) VALUES (?, ?, ?, '', '个', ?, ?, ?, ?, ?, '启用', '否', '水果')",
                     {QString(code), QString::fromUtf8(name), QString(py), Money::parse(sales)->toDb(),
                      Money::parse(purchase)->toDb(), Money::parse(purchase)->toDb(), discount, QString::fromUtf8(remark)});
    }
    std::unique_ptr<EntryWindow> window(const DocKindDef &d)
    {
        QuickAdd quick;
        // Quick-add opens no dialog here: goods records the search text and partner records the
        // searched name, into quickGoods and quickPartners.
        quick.goods = [this](AppContext &, QWidget *, GoodsLineTarget &, const QString &text) { quickGoods << text; };
        quick.partner = [this](AppContext &, QWidget *, PartnerTarget &, const PartnerChoice &p) { quickPartners << p.name; };
        auto w = std::make_unique<EntryWindow>(ctx, d, nullptr, quick);
        w->show();
        return w;
    }
};

// Types text into a grid cell and presses Enter, as at the counter.
inline void typeCode(EntryGrid *grid, int line, const QString &text)
{
    grid->setCurrent(line, grid->columns().code);
    QTest::keyClicks(grid, text);
    QTest::keyClick(grid, Qt::Key_Return);
}

// Acts on the picker the next modal loop shows.
inline void onPicker(std::function<void(PickerDialog *)> act)
{
    // A zero-delay timer fires only once an event loop runs, here the picker's modal loop; a
    // failed ASSERT returns from this lambda, so act is skipped.
    QTimer::singleShot(0, [act] {
        auto *p = qobject_cast<PickerDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        act(p);
    });
}

} // namespace qv::test
