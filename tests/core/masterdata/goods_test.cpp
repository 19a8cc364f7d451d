/*
 * Tests goods master data: saving new and edited goods, the quick add used from a line grid,
 * duplicate detection, discount and pinyin code, numbering, deletion, and the goods list with its
 * filters and headings. apples() gives a full valid baseline, which each case spoils or changes.
 * named() gives a minimal valid item, and saveNew() adds it and fails the test on a refusal.
 * Checks read stored columns back through the test cell helpers or through runList over
 * goodsListDef. test::masterSnapshot shows that refusals write nothing.
 */
#include "masterfixture.h"

#include "masterdata/categories.h"
#include "masterdata/goods.h"
#include "services/numbering.h"
#include "services/postings.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

// A valid item with every field filled, prices and stock included, used as the baseline that cases
// alter.
GoodsFields apples()
{
    GoodsFields f;
    f.number = QStringLiteral("SP0001");
    f.category = u8("水果");
    f.name = u8("苹果");
    f.model = u8("一级");
    f.unit = u8("斤");
    f.purchasePrice = QStringLiteral("4.5");
    f.salesPrice = QStringLiteral("6");
    f.remark = u8("山东");
    f.minStock = QStringLiteral("10");
    f.maxStock = QStringLiteral("200");
    f.param1 = QStringLiteral("B20240301");
    f.param2 = QStringLiteral("2024-03-01");
    f.param3 = QStringLiteral("2024-09-01");
    return f;
}

// The smallest valid item: number, name and unit, with an optional category. Prices and stock are
// left empty.
GoodsFields named(const char *number, const char *name, const char *category = "")
{
    GoodsFields f;
    f.number = QString::fromUtf8(number);
    f.name = QString::fromUtf8(name);
    f.category = QString::fromUtf8(category);
    f.unit = u8("个");
    return f;
}

// Saves as new goods (id 0). A refusal fails the calling test with its message.
int saveNew(test::TestStore &s, const GoodsFields &f)
{
    const Result<int> o = saveGoods(*s.db, s.session, 0, f);
    EXPECT_TRUE(o.ok()) << o.refusal().message.toStdString();
    return o.value();
}

QStringList namesOf(const RowSet &rows)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.text(r, u8("theName"));
    return out;
}

} // namespace

// The entry window and the quick add check the same fields in the same order; a refused
// save writes nothing, whether it adds or edits.
TEST(GoodsSave, RefusesTheFirstFaultyFieldAndWritesNothing)
{
    // spoil turns the valid baseline into faulty input. message and field are what all three save
    // paths must report.
    struct Case {
        const char *name;
        std::function<void(GoodsFields &)> spoil;
        const char *message;
        const char *field;
    };
    // Cases with several faults fix the order of checks: number before name, name before unit,
    // unit before purchase price, and purchase price before sales price. "1.2.3", ".", "1,5" and
    // "1e3" are not numbers. The last three cases reach checks for a blank-only name, a negative
    // value and a value past the money range.
    const Case cases[] = {
        {"number empty", [](GoodsFields &f) { f.number.clear(); }, "商品编码 不能为空，请重新录入！", "theNum"},
        {"number before name",
         [](GoodsFields &f) {
             f.number.clear();
             f.name.clear();
             f.unit.clear();
         },
         "商品编码 不能为空，请重新录入！", "theNum"},
        {"name empty",
         [](GoodsFields &f) {
             f.name.clear();
             f.unit.clear();
         },
         "商品名称 不能为空，请重新录入！", "theName"},
        {"unit empty",
         [](GoodsFields &f) {
             f.unit.clear();
             f.purchasePrice = "x";
         },
         "单位 不能为空，请重新录入！", "theUnit"},
        {"purchase price of two points",
         [](GoodsFields &f) {
             f.purchasePrice = "1.2.3";
             f.salesPrice = "y";
         },
         "采购单价 必须是数字，请重新录入！", "theJH"},
        {"sales price", [](GoodsFields &f) { f.salesPrice = "."; }, "销售单价 必须是数字，请重新录入！", "theXS"},
        {"minimum stock", [](GoodsFields &f) { f.minStock = "1,5"; }, "最低库存 必须是数字，请重新录入！", "theKCMin"},
        {"maximum stock", [](GoodsFields &f) { f.maxStock = "1e3"; }, "最高库存 必须是数字，请重新录入！", "theKCMax"},
        // What the entry boxes cannot type, but an import or another caller could hand in.
        {"name of blanks only", [](GoodsFields &f) { f.name = "   "; }, "商品名称 不能为空，请重新录入！", "theName"},
        {"negative purchase price", [](GoodsFields &f) { f.purchasePrice = "-1"; }, "采购单价 不能小于零，请重新录入！",
         "theJH"},
        {"sales price past the range", [](GoodsFields &f) { f.salesPrice = "922337203685477.9"; },
         "销售单价 超出范围，请重新录入！", "theXS"},
    };
    test::TestStore s;
    // An existing item gives the edit path a real ID to refuse against.
    const int existing = saveNew(s, named("OLD1", "旧货"));
    const std::string before = test::masterSnapshot(*s.db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GoodsFields f = apples();
        c.spoil(f);
        // The same spoiled fields go through adding, editing and quick add, and each must give the
        // same refusal.
        const Result<int> added = saveGoods(*s.db, s.session, 0, f);
        const Result<int> edited = saveGoods(*s.db, s.session, existing, f);
        const auto quick = quickAddGoods(*s.db, s.session, f);
        for (const Refusal &r : {added.refusal(), edited.refusal(), (quick).refusal()}) {
            EXPECT_EQ(r.message, u8(c.message));
            EXPECT_EQ(r.field, QString::fromLatin1(c.field));
        }
        EXPECT_TRUE(added.refused() && edited.refused());
        EXPECT_EQ(test::masterSnapshot(*s.db), before);
    }
}

// The same goods are refused only when every identifying field matches, the number too; an
// edit is never tested.
TEST(GoodsSave, SameGoodsAreThoseAlikeInEveryFieldTheNumberToo)
{
    // change alters a copy of the first item's fields. firstDeleted deletes that first item before
    // the second save, and refused is the expected outcome.
    struct Case {
        const char *name;
        std::function<void(GoodsFields &)> change;
        bool firstDeleted;
        bool refused;
    };
    // Prices and remark are not part of the identity, so changing them still counts as the same
    // goods. Number, model, unit and category each make an item different. A deleted first item is
    // not compared at all.
    const Case cases[] = {
        {"identical", [](GoodsFields &) {}, false, true},
        {"other prices and remark",
         [](GoodsFields &f) {
             f.salesPrice = "9";
             f.remark = "x";
         },
         false, true},
        {"another number", [](GoodsFields &f) { f.number = "SP0002"; }, false, false},
        {"another model", [](GoodsFields &f) { f.model = u8("二级"); }, false, false},
        {"another unit", [](GoodsFields &f) { f.unit = u8("箱"); }, false, false},
        {"another category", [](GoodsFields &f) { f.category.clear(); }, false, false},
        {"the first one deleted", [](GoodsFields &) {}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case keeps row counts independent.
        test::TestStore s;
        const int first = saveNew(s, apples());
        if (c.firstDeleted)
            ASSERT_TRUE(deleteGoods(*s.db, s.session, first).ok());
        GoodsFields second = apples();
        c.change(second);
        const Result<int> o = saveGoods(*s.db, s.session, 0, second);
        EXPECT_EQ(o.refused(), c.refused);
        if (c.refused) {
            EXPECT_EQ(o.refusal().message, u8("同一商品信息 已存在，请重新录入！"));
            EXPECT_EQ((quickAddGoods(*s.db, s.session, second)).refusal().message, o.refusal().message);
        }
        // A refused save leaves only the first row, and an accepted one adds a second.
        EXPECT_EQ(test::rowCount(*s.db, "SShop"), c.refused ? 1 : 2);

        // Editing other goods into an exact copy of the first is not refused.
        if (!c.refused && !c.firstDeleted) {
            // Turning the second item back into an exact copy by editing it is accepted, because
            // only adds are checked for duplicates.
            EXPECT_TRUE(saveGoods(*s.db, s.session, o.value(), apples()).ok());
        }
    }
}

TEST(GoodsSave, NewGoodsTakeTheCategoryDiscountAndStartAsTheEntryWindowWritesThem)
{
    struct Case {
        const char *category;
        int discount;
    };
    // A known category gives its discount of 90. An empty or unknown category gives 100.
    const Case cases[] = {{"饮料", 90}, {"", 100}, {"没有这个分类", 100}};
    test::TestStore s;
    test::addCategory(*s.db, u8("饮料"), 90);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        GoodsFields f = apples();
        // Distinct numbers N1, N2, N3 keep the cases from being refused as the same goods.
        f.number = QStringLiteral("N%1").arg(++n);
        f.category = u8(c.category);
        f.name = u8("O'Brien 苹果");
        const int id = saveNew(s, f);
        Database &db = *s.db;
        EXPECT_EQ(test::cell(db, "SShop", id, "theZK").toInt(), c.discount);
        EXPECT_EQ(test::textCell(db, "SShop", id, "theName"), f.name);
        // The expected code is the Latin letters upper-cased without the apostrophe and blank,
        // followed by the initials of the Chinese characters.
        EXPECT_EQ(test::textCell(db, "SShop", id, "thePY"), QStringLiteral("OBRIENPG"));
        // The cost starts at the purchase price, and the creation date is the session's work date.
        EXPECT_EQ(test::moneyCell(db, "SShop", id, "theCB"), test::amount("4.5"));
        EXPECT_EQ(test::moneyCell(db, "SShop", id, "theXS"), test::amount("6"));
        EXPECT_EQ(test::moneyCell(db, "SShop", id, "theKCMax"), test::amount("200"));
        EXPECT_EQ(test::textCell(db, "SShop", id, "theState"), u8("启用"));
        EXPECT_EQ(test::textCell(db, "SShop", id, "theDel"), u8("否"));
        EXPECT_EQ(test::textCell(db, "SShop", id, "theDate"), s.session.WorkDate);
        EXPECT_EQ(test::textCell(db, "SShop", id, "theCS3"), f.param3);
        // What the edit window is filled with is what was saved.
        const std::optional<GoodsFields> loaded = loadGoods(db, id);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->purchasePrice, f.purchasePrice);
        EXPECT_EQ(loaded->minStock, f.minStock);
        EXPECT_EQ(loaded->category, f.category);
        EXPECT_EQ(loaded->param1, f.param1);
    }
}

TEST(GoodsSave, EmptyNumberFieldsSaveAsZero)
{
    test::TestStore s;
    const int id = saveNew(s, named("N1", "空价"));
    // named() leaves every price and stock field empty, and each is stored as zero, the cost
    // included.
    for (const char *column : {"theJH", "theXS", "theCB", "theKCMin", "theKCMax"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(test::moneyCell(*s.db, "SShop", id, column).isZero());
    }
}

// An edit makes the pinyin code from the name and the discount from the category again,
// whatever was set by hand in between; it leaves cost, state and creation date alone.
TEST(GoodsSave, EditResetsPinyinCodeAndDiscount)
{
    test::TestStore s;
    Database &db = *s.db;
    test::addCategory(db, u8("水果"), 90);
    const int id = saveNew(s, apples());
    // Cost and creation date are set by hand, so the edit below can be shown to leave them alone.
    db.exec(QStringLiteral("UPDATE SShop SET theCB = ?, theDate = '2023-01-01' WHERE ID = ?"),
            {test::amount("3.3").toDb(), id});
    setGoodsState(db, id, false);
    // The pinyin code and discount are set by hand, which the edit must overwrite.
    ASSERT_TRUE(saveGoodsPinyin(db, s.session, id, QStringLiteral("HONGFUSHI")).ok());
    ASSERT_TRUE(setGoodsDiscount(db, s.session, id, QStringLiteral("50")).ok());
    ASSERT_EQ(test::textCell(db, "SShop", id, "thePY"), QStringLiteral("HONGFUSHI"));

    GoodsFields f = apples();
    f.name = u8("香蕉");
    f.purchasePrice = QStringLiteral("7");
    // The edit recomputes the pinyin code from the new name and takes the category's 90 again. The
    // purchase price changes to 7 while the cost stays 3.3.
    ASSERT_TRUE(saveGoods(db, s.session, id, f).ok());
    EXPECT_EQ(test::textCell(db, "SShop", id, "thePY"), QStringLiteral("XJ"));
    EXPECT_EQ(test::cell(db, "SShop", id, "theZK").toInt(), 90);
    EXPECT_EQ(test::moneyCell(db, "SShop", id, "theJH"), test::amount("7"));
    EXPECT_EQ(test::moneyCell(db, "SShop", id, "theCB"), test::amount("3.3"));
    EXPECT_EQ(test::textCell(db, "SShop", id, "theState"), u8("停用"));
    EXPECT_EQ(test::textCell(db, "SShop", id, "theDate"), QStringLiteral("2023-01-01"));
    // The edit updated the row in place; no second row was added.
    EXPECT_EQ(test::rowCount(db, "SShop"), 1);
}

TEST(GoodsSave, ContinuousEntryProposesConsecutiveNumbers)
{
    test::TestStore s;
    saveNew(s, named("2403140001", "昨天的"));
    // The existing item is given an earlier date, so the proposals for the session's date start at
    // that date's first number. Each save then moves the next proposal on by one.
    s.db->exec(QStringLiteral("UPDATE SShop SET theDate = '2024-03-14'"));
    QStringList numbers;
    for (const char *name : {"甲", "乙", "丙"}) {
        GoodsFields f = named("", name);
        f.number = nextGoodsNumber(*s.db, s.session);
        numbers << f.number;
        saveNew(s, f);
    }
    EXPECT_EQ(numbers, (QStringList{"2403150001", "2403150002", "2403150003"}));
    // The window's proposal matches NewSPNum for the work date once the three are saved.
    EXPECT_EQ(nextGoodsNumber(*s.db, s.session), NewSPNum(*s.db, s.session.WorkDate).value());
}

TEST(GoodsQuickAdd, HandsBackTheNewGoodsAsTheLineGridNeedsThem)
{
    test::TestStore s;
    Database &db = *s.db;
    test::addCategory(db, u8("水果"), 85);
    // The quick-add defaults come from the store options, not from the category or existing goods.
    s.session.options.DefMinStock = QStringLiteral("5");
    s.session.options.DefMaxStock = QStringLiteral("500");
    const GoodsFields start = quickAddFields(db, s.session);
    EXPECT_EQ(start.number, NewSPNum(db, s.session.WorkDate).value());
    EXPECT_EQ(start.minStock, QStringLiteral("5"));
    EXPECT_EQ(start.maxStock, QStringLiteral("500"));

    GoodsFields f = apples();
    f.number = start.number;
    // On success the result holds the NewGoodsLine the grid fills a line from.
    const auto result = quickAddGoods(db, s.session, f);
    ASSERT_TRUE(result.ok());
    const NewGoodsLine &line = *result;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ID FROM SShop WHERE theNum = ?"), {start.number}).toInt(), line.id);
    EXPECT_EQ(line.number, start.number);
    EXPECT_EQ(line.name, f.name);
    EXPECT_EQ(line.model, f.model);
    EXPECT_EQ(line.unit, f.unit);
    EXPECT_EQ(line.remark, f.remark);
    EXPECT_EQ(line.purchasePrice, test::amount("4.5"));
    EXPECT_EQ(line.salesPrice, test::amount("6"));
    // The line and the stored row both take the category's 85.
    EXPECT_EQ(line.discount, 85);
    EXPECT_EQ(test::cell(db, "SShop", line.id, "theZK").toInt(), 85);
}

// Goods with stock get a warning, not a refusal: the delete still flags them, and stock rows
// stay.
TEST(GoodsDelete, FlagsTheGoodsEvenWithStockAndTheListForgetsThem)
{
    test::TestStore s;
    // KC_Up writes stock directly, so the book check would find stock with no movement behind it.
    s.skipBookCheck("stock posted without its movement record");
    Database &db = *s.db;
    const int stocked = saveNew(s, named("A1", "有库存"));
    const int emptyRow = saveNew(s, named("A2", "零库存"));
    const int none = saveNew(s, named("A3", "无库存"));
    KC_Up(db, u8("商品仓库"), stocked, test::amount("3"));
    // A stock row with quantity zero still counts as stock.
    KC_Up(db, u8("商品仓库"), emptyRow, test::amount("0"));
    EXPECT_TRUE(goodsHasStock(db, stocked));
    EXPECT_TRUE(goodsHasStock(db, emptyRow));
    EXPECT_FALSE(goodsHasStock(db, none));

    EXPECT_TRUE(deleteGoods(db, s.session, stocked).ok());
    EXPECT_EQ(test::textCell(db, "SShop", stocked, "theDel"), u8("是"));
    // The delete only flags the goods; their stock row keeps 3.
    EXPECT_EQ(myRetKC(db, u8("商品仓库"), stocked), test::amount("3"));
    // Only the flagged item leaves the list; both other items stay.
    EXPECT_EQ(namesOf(runList(db, goodsListDef(s.session.options)).rows), (QStringList{u8("无库存"), u8("零库存")}));
}

TEST(GoodsPinyin, EmptyCodeIsRefused)
{
    test::TestStore s;
    const int id = saveNew(s, apples());
    // An empty code is refused, and the code made from the name at save time stays.
    const Result<int> o = saveGoodsPinyin(*s.db, s.session, id, QString());
    EXPECT_EQ(o.refusal().message, u8("拼音码 不能为空，请重新录入！"));
    EXPECT_EQ(test::textCell(*s.db, "SShop", id, "thePY"), QStringLiteral("PG"));
}

// The filter boxes of the goods list: the name box also finds the pinyin code, and typed
// text is taken literally, wildcards and quotes included.
TEST(GoodsList, FilterBoxesFindTypedTextLiterally)
{
    test::TestStore s;
    struct Goods {
        const char *number, *category, *name, *model, *unit, *remark;
    };
    // The names and remarks hold %, _ and an apostrophe, so literal matching can be told from
    // wildcard matching. G01 and X10 share a name and differ in model and unit.
    const Goods goods[] = {
        {"G01", "水果", "苹果", "一级", "斤", "山东"},
        {"G02", "饮料", "100%纯果汁", "1L", "瓶", "折扣_价"},
        {"G03", "饮料", "100纯水", "500ml", "瓶", "折扣价"},
        {"G04", "", "a_b 工具", "", "把", ""},
        {"G05", "", "ab 工具", "", "把", ""},
        {"G06", "水果", "李's 梨", "", "斤", ""},
        {"X10", "水果", "苹果", "二级", "箱", "山东"},
    };
    for (const Goods &g : goods) {
        GoodsFields f;
        f.number = u8(g.number);
        f.category = u8(g.category);
        f.name = u8(g.name);
        f.model = u8(g.model);
        f.unit = u8(g.unit);
        f.remark = u8(g.remark);
        saveNew(s, f);
    }
    // A deleted item whose name also matches "苹" must never show in any case.
    const int gone = saveNew(s, named("G99", "苹果干", "水果"));
    ASSERT_TRUE(deleteGoods(*s.db, s.session, gone).ok());

    // Filter boxes by the column they filter: 商品分类, 商品名称, 商品编码, 规格型号, 单位, 备注.
    const auto every = [](const char *unit) {
        return std::map<QString, FilterValue>{{"theType", "水果"}, {"theName", "苹"}, {"theNum", "X"},
                                              {"theStand", "二"},  {"theUnit", unit}, {"Remark", "东"}};
    };
    struct Case {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList numbers; // in list order: category, name, unit
    };
    // Unticked, the list shows every live item. The name box matches the pinyin code in either
    // case. "%" finds G02 but not G03, and "_" finds G04 but not G05, so both are literal. The
    // category box needs the whole name, while the number box matches part of it.
    const Case cases[] = {
        {"nothing ticked", {}, {"G04", "G05", "G06", "G01", "X10", "G02", "G03"}},
        {"pinyin initials", {{"theName", "PG"}}, {"G01", "X10"}},
        {"pinyin in lower case", {{"theName", "pg"}}, {"G01", "X10"}},
        {"part of the name", {{"theName", "果"}}, {"G01", "X10", "G02"}},
        {"percent sign", {{"theName", "%"}}, {"G02"}},
        {"underscore", {{"theName", "_"}}, {"G04"}},
        {"apostrophe", {{"theName", "'s"}}, {"G06"}},
        {"category is exact", {{"theType", "水"}}, {}},
        {"category", {{"theType", "饮料"}}, {"G02", "G03"}},
        {"number", {{"theNum", "G0"}}, {"G04", "G05", "G06", "G01", "G02", "G03"}},
        {"remark underscore", {{"Remark", "_"}}, {"G02"}},
        {"every box", every("箱"), {"X10"}},
        {"every box, one not matching", every("斤"), {}},
    };
    const ListDef list = goodsListDef(s.session.options);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // listCondition turns the ticked boxes into the list's condition.
        const RowSet rows = runList(*s.db, list, listCondition(list, c.ticked)).rows;
        QStringList numbers;
        for (int r = 0; r < rows.size(); ++r)
            numbers << rows.text(r, u8("theNum"));
        EXPECT_EQ(numbers, c.numbers);
    }
}

// The parameter columns are headed by the store's labels, whatever they hold.
TEST(GoodsList, ColumnsAndParameterHeadings)
{
    test::TestStore s;
    StoreOptions options = s.session.options;
    // The labels hold a double quote, text like a column list, and an apostrophe; each must head
    // its column verbatim.
    options.ParamLabel1 = u8("批\"号");
    options.ParamLabel2 = u8("日期 AS x, theJH");
    options.ParamLabel3 = u8("产地'");
    GoodsFields f = apples();
    // "4.50" is shown as 4.5, and 0.3 keeps its leading zero.
    f.purchasePrice = QStringLiteral("4.50");
    f.salesPrice = QStringLiteral("0.3");
    const int id = saveNew(s, f);
    const RowSet rows = runList(*s.db, goodsListDef(options)).rows;
    QStringList headings;
    for (const RowSet::Column &c : rows.columns)
        headings << c.name;
    EXPECT_EQ(headings, (QStringList{u8("商品编码"), u8("商品分类"), u8("商品名称"), u8("规格型号"),
                                     options.ParamLabel1, options.ParamLabel2, options.ParamLabel3, u8("单位"),
                                     u8("采购单价"), u8("销售单价"), u8("销售折扣"), u8("备注"), u8("最低库存"),
                                     u8("最高库存"), u8("状态"), u8("ID"), u8("thePY")}));
    ASSERT_EQ(rows.size(), 1);
    // Found by their field names, never by the labels heading them.
    EXPECT_EQ(rows.text(0, u8("theCS1")), f.param1);
    EXPECT_EQ(rows.text(0, u8("theCS2")), f.param2);
    EXPECT_EQ(rows.text(0, u8("theCS3")), f.param3);
    // Looking a column up by its label fails, so callers must use field names.
    EXPECT_EQ(rows.column(options.ParamLabel1), -1);
    EXPECT_EQ(rows.text(0, u8("theJH")), QStringLiteral("4.5"));
    EXPECT_EQ(rows.text(0, u8("theXS")), QStringLiteral("0.3"));
    EXPECT_EQ(rows.text(0, u8("theKCMax")), QStringLiteral("200"));
    EXPECT_EQ(rows.text(0, u8("theZK")), QStringLiteral("100"));
    EXPECT_EQ(rows.text(0, u8("theState")), u8("启用"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ID")).toInt(), id);
}
