/*
 * Runs each master-data write that needs the Modify or Delete right once without the right and
 * once with it. Each case gets a fresh store seeded with one category, one goods item, one partner
 * and one warehouse, and the seeded ids are handed to the case's action. Without the right, with
 * the other right set to 是, the action must return NotAllowed with no message and leave the
 * snapshot unchanged. With the right set to an empty string, the outcome must match doneWithRight,
 * and the snapshot must change exactly when the write succeeds.
 */
#include "masterfixture.h"

#include "masterdata/categories.h"
#include "masterdata/goods.h"
#include "masterdata/namelists.h"
#include "masterdata/partners.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using test::u8;

// Every write that needs a right does nothing without it, says nothing (no refusal text)
// and comes back NotAllowed even when its fields would also be refused; with the right
// (anything but "否") it goes ahead to its checks.
TEST(MasterDataRights, WritesUnderARightDoNothingWithoutIt)
{
    // Ids of the seeded rows, filled in afresh for each case.
    struct Ids {
        int goods, category, partner, warehouse;
    };
    enum Right { Modify, Delete };
    struct Case {
        const char *name;
        Right right;
        // False only for the faulty-price edit, which passes the right check and is then refused
        // on its fields.
        bool doneWithRight;
        // Takes the session as an argument, so the same action runs under the refused session and
        // the granted one.
        std::function<Result<int>(Database &, const Session &, const Ids &)> act;
    };
    // Captured by reference in the lambdas. Its number N2 differs from the seeded N1, so a
    // successful edit changes the snapshot.
    GoodsFields edited;
    edited.number = QStringLiteral("N2");
    edited.name = u8("改名");
    edited.unit = u8("个");
    PartnerFields partner;
    partner.name = u8("改名");
    const Case cases[] = {
        {"goods edit", Modify, true,
         [&](Database &db, const Session &s, const Ids &i) { return saveGoods(db, s, i.goods, edited); }},
        {"goods edit with a faulty price", Modify, false,
         [&](Database &db, const Session &s, const Ids &i) {
             // A copy, so the faulty price stays out of the plain goods edit case.
             GoodsFields f = edited;
             f.salesPrice = QStringLiteral("1.2.3");
             return saveGoods(db, s, i.goods, f);
         }},
        {"pinyin edit", Modify, true,
         [](Database &db, const Session &s, const Ids &i) { return saveGoodsPinyin(db, s, i.goods, "X"); }},
        {"goods discount", Modify, true,
         [](Database &db, const Session &s, const Ids &i) { return setGoodsDiscount(db, s, i.goods, "5"); }},
        {"category discount", Modify, true,
         [](Database &db, const Session &s, const Ids &i) { return setCategoryDiscount(db, s, i.category, "5"); }},
        {"partner edit", Modify, true,
         [&](Database &db, const Session &s, const Ids &i) { return savePartner(db, s, i.partner, partner); }},
        {"goods delete", Delete, true,
         [](Database &db, const Session &s, const Ids &i) { return deleteGoods(db, s, i.goods); }},
        {"category delete", Delete, true,
         [](Database &db, const Session &s, const Ids &i) { return deleteCategory(db, s, i.category); }},
        {"partner delete", Delete, true,
         [](Database &db, const Session &s, const Ids &i) { return deletePartner(db, s, i.partner); }},
        {"warehouse delete", Delete, true,
         [](Database &db, const Session &s, const Ids &i) {
             return deleteNameListEntry(db, s, wareList(), i.warehouse);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        Database &db = *s.db;
        Ids ids;
        ids.category = test::addCategory(db, u8("水果"), 90);
        GoodsFields g;
        g.number = QStringLiteral("N1");
        g.name = u8("苹果");
        g.unit = u8("斤");
        g.category = u8("水果");
        ids.goods = saveGoods(db, s.session, 0, g).value();
        PartnerFields p;
        p.name = u8("甲");
        ids.partner = savePartner(db, s.session, 0, p).value();
        ids.warehouse = saveNameListEntry(db, wareList(), u8("二号"), QString()).value();
        const std::string before = test::masterSnapshot(db);

        // Copies of the store's session, so each case changes only the rights it tests.
        Session refused = s.session;
        (c.right == Modify ? refused.CanModify : refused.CanDelete) = u8("否");
        // The other right does not stand in for it.
        (c.right == Modify ? refused.CanDelete : refused.CanModify) = u8("是");
        const Result<int> o = c.act(db, refused, ids);
        EXPECT_TRUE(o.notAllowed());
        EXPECT_TRUE(o.refusal().message.isEmpty());
        EXPECT_EQ(test::masterSnapshot(db), before);

        Session granted = s.session;
        (c.right == Modify ? granted.CanModify : granted.CanDelete) = QString();
        const Result<int> allowed = c.act(db, granted, ids);
        EXPECT_EQ(allowed.ok(), c.doneWithRight);
        // Once the right is granted, a refusal on the fields must never come back as NotAllowed.
        EXPECT_NE(allowed.notAllowed(), true);
        EXPECT_EQ(test::masterSnapshot(db) != before, allowed.ok());
    }
}
