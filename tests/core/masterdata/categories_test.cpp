/*
 * Tests category maintenance against a fresh test store: saving a category with its checks,
 * listing it, offering it in the drop-down, changing its discount, and deleting it. Every write
 * goes through the Database of a test::TestStore. Categories are seeded with test::addCategory,
 * and goods are saved through the goods module so they carry a category name. test::masterSnapshot
 * is taken before refused calls and compared afterwards, which proves that a refusal leaves the
 * master tables untouched.
 */
#include "masterfixture.h"

#include "masterdata/categories.h"
#include "masterdata/goods.h"
#include "services/numbering.h"

#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

// Adds new goods with id 0 and returns the new row ID. The number doubles as the name, and the
// unit is fixed, so only the number and category vary between calls.
int addGoods(test::TestStore &s, const char *number, const char *category)
{
    GoodsFields f;
    f.number = QString::fromUtf8(number);
    f.name = QString::fromUtf8(number);
    f.unit = u8("个");
    f.category = QString::fromUtf8(category);
    return saveGoods(*s.db, s.session, 0, f).value();
}

} // namespace

TEST(CategorySave, RefusesInOrderAndWritesNothing)
{
    // One refused input: name and discount text, plus the expected refusal message and the field
    // name the window should focus.
    struct Case {
        const char *name, *discount, *message, *field;
    };
    // The order of checks shows in the mixed cases. An empty name is reported before the discount.
    // A decimal, a negative, 1000 and full-width digits all count as not a number. A name already
    // in use is refused even when that category is disabled. The last case has both a duplicate
    // name and a bad discount, and gets the discount message, so the discount is checked before
    // the duplicate.
    const Case cases[] = {
        {"", "", "商品分类 不能为空，请重新录入！", "theName"},
        {"新分类", "", "销售折扣 不能为空，请重新录入！", "theZK"},
        {"新分类", "9.5", "销售折扣 必须是数字，请重新录入！", "theZK"},
        {"新分类", "-5", "销售折扣 必须是数字，请重新录入！", "theZK"},
        {"新分类", "1000", "销售折扣 必须是数字，请重新录入！", "theZK"},
        {"新分类", "８０", "销售折扣 必须是数字，请重新录入！", "theZK"},
        {"水果", "100", "商品分类 已存在，请重新录入！", "theName"},
        {"停用的分类", "100", "商品分类 已存在，请重新录入！", "theName"},
        {"水果", "abc", "销售折扣 必须是数字，请重新录入！", "theZK"},
    };
    // One store serves all cases because none of them may change it, so a single snapshot is the
    // baseline for every case.
    test::TestStore s;
    test::addCategory(*s.db, u8("水果"), 90);
    test::addCategory(*s.db, u8("停用的分类"), 90, u8("停用"));
    const std::string before = test::masterSnapshot(*s.db);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.discount);
        const Result<int> o = saveCategory(*s.db, u8(c.name), u8(c.discount), QString());
        EXPECT_TRUE(o.refused());
        EXPECT_EQ(o.refusal().message, u8(c.message));
        EXPECT_EQ(o.refusal().field, QString::fromLatin1(c.field));
        // Compared after each case, so a stray write is pinned to the case that made it.
        EXPECT_EQ(test::masterSnapshot(*s.db), before);
    }
}

// A new category is listed and offered by the drop-downs; disabled, it stays listed but
// leaves the drop-downs.
TEST(CategorySave, NewCategoryIsListedAndOfferedUntilDisabled)
{
    test::TestStore s;
    Database &db = *s.db;
    // The apostrophe in the name must survive quoting. A discount of "0" is accepted, and the
    // remark is kept.
    const Result<int> saved = saveCategory(db, u8("O'Neil 五金"), u8("0"), u8("进口"));
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saveCategory(db, u8("饮料"), u8("95"), QString()).ok());
    const RowSet rows = runList(db, categoryListDef()).rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(0, u8("theName")), u8("O'Neil 五金"));
    EXPECT_EQ(rows.text(0, u8("theZK")), QStringLiteral("0"));
    EXPECT_EQ(rows.text(0, u8("Remark")), u8("进口"));
    EXPECT_EQ(rows.text(0, u8("theState")), u8("启用"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ID")).toInt(), saved.value());
    // The drop-down lists enabled category names; both new ones appear here.
    EXPECT_EQ(DBComSType(db), (QStringList{u8("O'Neil 五金"), u8("饮料")}));

    // Disabling removes the category from the drop-down only. The list still shows it with the
    // disabled state.
    setCategoryState(db, saved.value(), false);
    EXPECT_EQ(DBComSType(db), QStringList{u8("饮料")});
    EXPECT_EQ(runList(db, categoryListDef()).rows.text(0, u8("theState")), u8("停用"));
    setCategoryState(db, saved.value(), true);
    EXPECT_EQ(DBComSType(db).size(), 2);
}

// The category edit reaches every goods item of the category (disabled and deleted ones too)
// and nothing else; the goods edit reaches that one item only.
TEST(CategoryDiscount, CategoryEditReachesItsGoodsAndGoodsEditOnlyOne)
{
    test::TestStore s;
    Database &db = *s.db;
    const int fruit = test::addCategory(db, u8("O'Neil 水果"), 100);
    test::addCategory(db, u8("饮料"), 100);
    const int apple = addGoods(s, "A1", "O'Neil 水果");
    const int pear = addGoods(s, "A2", "O'Neil 水果");
    // This item is deleted below. C1 has no category, and juice belongs to another one; neither
    // may be touched by the fruit category's edit.
    const int removed = addGoods(s, "A3", "O'Neil 水果");
    const int juice = addGoods(s, "B1", "饮料");
    const int loose = addGoods(s, "C1", "");
    setGoodsState(db, pear, false);
    ASSERT_TRUE(deleteGoods(db, s.session, removed).ok());

    // The category discount goes to the SType row and to every SShop row naming this category,
    // including the disabled pear and the deleted item.
    ASSERT_TRUE(setCategoryDiscount(db, s.session, fruit, u8("90")).ok());
    const auto discount = [&db](int id) { return test::cell(db, "SShop", id, "theZK").toInt(); };
    EXPECT_EQ(test::cell(db, "SType", fruit, "theZK").toInt(), 90);
    EXPECT_EQ(myRetZK(db, u8("O'Neil 水果")), 90);
    EXPECT_EQ(discount(apple), 90);
    EXPECT_EQ(discount(pear), 90);
    EXPECT_EQ(discount(removed), 90);
    EXPECT_EQ(discount(juice), 100);
    EXPECT_EQ(discount(loose), 100);

    // A goods discount of 0 changes only that one row. The category keeps 90.
    ASSERT_TRUE(setGoodsDiscount(db, s.session, apple, u8("0")).ok());
    EXPECT_EQ(discount(apple), 0);
    EXPECT_EQ(discount(pear), 90);
    EXPECT_EQ(test::cell(db, "SType", fruit, "theZK").toInt(), 90);

    // The same checks as the category window, nothing written on a refusal.
    const std::string before = test::masterSnapshot(db);
    EXPECT_EQ(setCategoryDiscount(db, s.session, fruit, QString()).refusal().message,
              u8("销售折扣 不能为空，请重新录入！"));
    EXPECT_EQ(setGoodsDiscount(db, s.session, apple, u8("1.5")).refusal().message,
              u8("销售折扣 必须是数字，请重新录入！"));
    EXPECT_EQ(test::masterSnapshot(db), before);
}

// Goods warn before the delete but do not stop it; goods keep the category's name.
TEST(CategoryDelete, RemovesTheRowAndGoodsKeepTheName)
{
    test::TestStore s;
    Database &db = *s.db;
    const int used = test::addCategory(db, u8("水果"), 90);
    const int onlyDeleted = test::addCategory(db, u8("旧货"), 90);
    const int unused = test::addCategory(db, u8("空"), 90);
    const int apple = addGoods(s, "A1", "水果");
    // The only goods of this category are deleted, so categoryHasGoods ignores deleted goods and
    // reports false for it.
    ASSERT_TRUE(deleteGoods(db, s.session, addGoods(s, "A2", "旧货")).ok());
    EXPECT_TRUE(categoryHasGoods(db, used));
    EXPECT_FALSE(categoryHasGoods(db, onlyDeleted));
    EXPECT_FALSE(categoryHasGoods(db, unused));

    // The delete succeeds even though a live item uses the category; categoryHasGoods only serves
    // as a warning.
    ASSERT_TRUE(deleteCategory(db, s.session, used).ok());
    EXPECT_FALSE(db.exists(QStringLiteral("SELECT ID FROM SType WHERE ID = ?"), {used}));
    // Goods store the category as text, so the apple still names the deleted category.
    EXPECT_EQ(test::textCell(db, "SShop", apple, "theType"), u8("水果"));
    EXPECT_EQ(DBComSType(db), (QStringList{u8("旧货"), u8("空")}));
}
