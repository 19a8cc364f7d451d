/*
 * Tests the partner master data: saving from the entry window (savePartner), quick add from a
 * document window (quickAddPartner), deleting, viewing and the filtered partner list. Each test
 * opens a fresh test::TestStore and writes only through these functions. It then checks the Result
 * (ok, or refused with a message and the field to focus) or reads SUnits cells directly. To prove
 * a refusal wrote nothing, it compares test::masterSnapshot taken before and after.
 */
#include "masterfixture.h"

#include "masterdata/partners.h"
#include "services/postings.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

// Sets only name and contact. Every other field keeps the PartnerFields default, which savePartner
// accepts, as the first save in TypeMustBeAPartnerKind shows.
PartnerFields partner(const char *name, const char *contact = "")
{
    PartnerFields f;
    f.name = QString::fromUtf8(name);
    f.contact = QString::fromUtf8(contact);
    return f;
}

// Keeps row order, so a comparison checks both which partners matched and the order the list
// sorted them in.
QStringList namesOf(const RowSet &rows)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.text(r, u8("theName"));
    return out;
}

} // namespace

// Entry window and quick add check the name and the opening balances in that order.
TEST(PartnerSave, RefusesTheFirstFaultyFieldAndWritesNothing)
{
    // Each case has one faulty field, with any fields after it left faulty too. The expected field
    // shows which check runs first: in the first case both balances are "x", yet the refusal names
    // theName.
    struct Case {
        const char *name, *receivable, *payable, *message, *field;
    };
    const Case cases[] = {
        {"", "x", "x", "单位名称 不能为空，请重新录入！", "theName"},
        {"甲", "1.2.3", "y", "应收金额 必须是数字，请重新录入！", "theYS"},
        {"甲", "", "1..", "应付金额 必须是数字，请重新录入！", "theYF"},
        {"甲", "100", "-", "应付金额 必须是数字，请重新录入！", "theYF"},
        {" 　 ", "", "", "单位名称 不能为空，请重新录入！", "theName"},
        // Used to be stored as −922337203685477.2616.
        {"甲", "922337203685477.9", "", "应收金额 超出范围，请重新录入！", "theYS"},
    };
    // One snapshot for all cases, so any write left by an earlier refused case would fail every
    // later comparison.
    test::TestStore s;
    const std::string before = test::masterSnapshot(*s.db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        PartnerFields f = partner(c.name);
        f.receivable = u8(c.receivable);
        f.payable = u8(c.payable);
        // Both paths get the same fields. Quick add uses the "xs" caller, and both must give the
        // same message and field.
        for (const Result<int> &o : {savePartner(*s.db, s.session, 0, f), quickAddPartner(*s.db, u8("xs"), f)}) {
            EXPECT_TRUE(o.refused());
            EXPECT_EQ(o.refusal().message, u8(c.message));
            EXPECT_EQ(o.refusal().field, QString::fromLatin1(c.field));
        }
        EXPECT_EQ(test::masterSnapshot(*s.db), before);
    }
}

// A type outside the partner kinds would keep the partner out of every picker.
TEST(PartnerSave, TypeMustBeAPartnerKind)
{
    test::TestStore s;
    // An existing partner so the loop below can try the edit path as well as adding (id 0).
    const Result<int> added = savePartner(*s.db, s.session, 0, partner("甲商行"));
    ASSERT_TRUE(added.ok());
    const std::string before = test::masterSnapshot(*s.db);
    // The type must match a partner kind exactly: empty, an unknown kind and a known kind with a
    // trailing space are all refused.
    for (const char *type : {"", "批发商", "客户 "}) {
        SCOPED_TRACE(type);
        PartnerFields f = partner("乙商行");
        f.type = u8(type);
        // Both saves are refused, so neither adds a row nor edits the first partner.
        for (const Result<int> &o : {savePartner(*s.db, s.session, 0, f), savePartner(*s.db, s.session, *added, f)}) {
            ASSERT_TRUE(o.refused());
            EXPECT_EQ(o.refusal().message, u8("请选择 单位类型！"));
            EXPECT_EQ(o.refusal().field, QStringLiteral("theType"));
        }
    }
    EXPECT_EQ(test::masterSnapshot(*s.db), before);
}

// The entry window refuses the same name with the same contact; the quick add refuses the
// same name whatever the contact. Deleted partners do not count.
TEST(PartnerSave, DuplicateRulesOfEntryWindowAndQuickAdd)
{
    struct Case {
        const char *name;
        PartnerFields second;
        bool firstDeleted;
        const char *entryRefusal; // empty: accepted
        const char *quickRefusal;
    };
    const Case cases[] = {
        {"same name and contact", partner("甲商行", "王'五"), false, "单位名称及联系人 已存在，请重新录入！",
         "单位名称 已存在，请重新录入！"},
        {"same name, other contact", partner("甲商行", "李四"), false, "", "单位名称 已存在，请重新录入！"},
        {"same name, no contact", partner("甲商行"), false, "", "单位名称 已存在，请重新录入！"},
        {"other name", partner("乙商行", "王'五"), false, "", ""},
        {"the first one deleted", partner("甲商行", "王'五"), true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each path gets its own store so a row added by one cannot turn the other into a
        // duplicate.
        for (bool quick : {false, true}) {
            test::TestStore s;
            // The contact holds an apostrophe, so the duplicate lookup must compare it as text.
            const Result<int> first = savePartner(*s.db, s.session, 0, partner("甲商行", "王'五"));
            ASSERT_TRUE(first.ok());
            if (c.firstDeleted)
                ASSERT_TRUE(deletePartner(*s.db, s.session, first.value()).ok());
            const Result<int> o =
                quick ? quickAddPartner(*s.db, u8("jh"), c.second) : savePartner(*s.db, s.session, 0, c.second);
            const QString expected = u8(quick ? c.quickRefusal : c.entryRefusal);
            EXPECT_EQ(o.ok() ? QString() : o.refusal().message, expected) << (quick ? "quick add" : "entry window");
            // The refused save leaves only the first partner (1 row), an accepted one adds a
            // second. Deleting keeps the first row, so 2 rows are also expected in the deleted
            // case.
            EXPECT_EQ(test::rowCount(*s.db, "SUnits"), expected.isEmpty() ? 2 : 1);
        }
    }
}

TEST(PartnerQuickAdd, TypeFollowsTheCallingWindow)
{
    struct Case {
        const char *caller, *type;
    };
    // Callers not listed, including the empty one and "XS" in capitals, fall back to 两者皆是, so the
    // caller match is case-sensitive.
    const Case cases[] = {
        {"jh", "供应商"}, {"cgth", "供应商"}, {"fk", "供应商"}, {"xs", "客户"},     {"xsth", "客户"},
        {"sk", "客户"},   {"db", "两者皆是"}, {"", "两者皆是"}, {"XS", "两者皆是"},
    };
    test::TestStore s;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caller);
        PartnerFields f = partner("单位");
        // One store serves every case, so each name gets a number to keep quick add's same-name
        // refusal out of the way.
        f.name += QString::number(++n);
        f.type = u8("客户"); // the entry window's drop-down plays no part
        f.receivable = QStringLiteral("12.5");
        const Result<int> o = quickAddPartner(*s.db, u8(c.caller), f);
        ASSERT_TRUE(o.ok());
        EXPECT_EQ(test::textCell(*s.db, "SUnits", o.value(), "theName"), f.name);
        EXPECT_EQ(test::textCell(*s.db, "SUnits", o.value(), "theType"), u8(c.type));
        EXPECT_EQ(test::moneyCell(*s.db, "SUnits", o.value(), "theYS"), test::amount("12.5"));
    }
}

// Opening balances are written once; an edit changes the other fields and never a balance.
TEST(PartnerSave, EditNeverChangesBalances)
{
    test::TestStore s;
    // YS_Up below changes a balance without a document, which the store's book check would
    // otherwise flag.
    s.skipBookCheck("moves a balance without a document");
    Database &db = *s.db;
    PartnerFields f = partner("苹果公司", "张三");
    f.receivable = QStringLiteral("100");
    f.payable = QStringLiteral("0.3");
    const Result<int> added = savePartner(db, s.session, 0, f);
    ASSERT_TRUE(added.ok());
    // With no type given, a new partner is stored as 两者皆是. thePY holds the pinyin initials of the
    // name (苹果公司 → PGGS).
    EXPECT_EQ(test::textCell(db, "SUnits", added.value(), "theType"), u8("两者皆是"));
    EXPECT_EQ(test::textCell(db, "SUnits", added.value(), "thePY"), QStringLiteral("PGGS"));
    // Opening balances are written into SUnits alone, and UList stays empty.
    EXPECT_EQ(test::rowCount(db, "UList"), 0);
    // Receivable becomes 100 + 30 = 130. The edit's 999 must leave it at 130.
    YS_Up(db, added.value(), test::amount("30"));

    PartnerFields edit = partner("香蕉公司", "李四");
    edit.type = u8("客户");
    edit.phone = QStringLiteral("123");
    edit.address = u8("北京");
    edit.remark = u8("老客户");
    edit.receivable = QStringLiteral("999");
    // Not refused: an edit ignores both balance fields, so they are not checked either.
    edit.payable = QStringLiteral("not a number either");
    ASSERT_TRUE(savePartner(db, s.session, added.value(), edit).ok());

    const std::optional<PartnerView> v = viewPartner(db, added.value());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, edit.name);
    EXPECT_EQ(v->contact, edit.contact);
    EXPECT_EQ(v->phone, edit.phone);
    EXPECT_EQ(v->address, edit.address);
    EXPECT_EQ(v->remark, edit.remark);
    EXPECT_EQ(v->receivable, test::amount("130"));
    EXPECT_EQ(v->payable, test::amount("0.3"));
    EXPECT_EQ(test::textCell(db, "SUnits", added.value(), "theType"), u8("客户"));
    // thePY is worked out again from the new name (香蕉公司 → XJGS).
    EXPECT_EQ(test::textCell(db, "SUnits", added.value(), "thePY"), QStringLiteral("XJGS"));

    // The edit still needs a name.
    EXPECT_EQ(savePartner(db, s.session, added.value(), partner("")).refusal().message, u8("单位名称 不能为空，请重新录入！"));
}

TEST(PartnerView, ShowsDeletedPartnersAndNothingForUnknownOnes)
{
    test::TestStore s;
    PartnerFields f = partner("旧客户", "赵六");
    f.payable = QStringLiteral("8");
    const Result<int> o = savePartner(*s.db, s.session, 0, f);
    ASSERT_TRUE(deletePartner(*s.db, s.session, o.value()).ok());
    // Deleting only marks theDel as 是 and keeps the row, which is why viewPartner still finds it.
    EXPECT_EQ(test::textCell(*s.db, "SUnits", o.value(), "theDel"), u8("是"));
    const std::optional<PartnerView> v = viewPartner(*s.db, o.value());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, f.name);
    EXPECT_EQ(v->payable, test::amount("8"));
    // An id with no row gives an empty optional rather than a refusal.
    EXPECT_FALSE(viewPartner(*s.db, o.value() + 100));
}

TEST(PartnerList, FilterBoxesFindTypedTextLiterally)
{
    test::TestStore s;
    struct Row {
        const char *name, *type, *contact, *phone, *address, *remark;
    };
    // The names and phones hold %, _ and ', which a LIKE pattern or quoted SQL would treat as
    // special. "100%果园" against "100果园" and "020_2" against "0202" tell a literal match from a
    // wildcard one.
    const Row partners[] = {
        {"苹果公司", "供应商", "张三", "010-1", "北京", "老"},
        {"100%果园", "客户", "李四", "020_2", "上海", ""},
        {"100果园", "客户", "王五", "0202", "上海", ""},
        {"O'Hara 贸易", "两者皆是", "O'Hara", "", "广州", "外贸"},
    };
    for (const Row &r : partners) {
        PartnerFields f = partner(r.name, r.contact);
        f.type = u8(r.type);
        f.phone = u8(r.phone);
        f.address = u8(r.address);
        f.remark = u8(r.remark);
        f.receivable = QStringLiteral("1.25");
        ASSERT_TRUE(savePartner(*s.db, s.session, 0, f).ok());
    }
    // The deleted 苹果旧公司 must be absent from every result below, even with nothing ticked.
    ASSERT_TRUE(deletePartner(*s.db, s.session, savePartner(*s.db, s.session, 0, partner("苹果旧公司")).value()).ok());

    // Filter boxes by the column they filter: 单位名称, 联系人, 联系电话, 地址, 备注, 单位类型.
    struct Case {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList names; // by type, then name
    };
    const Case cases[] = {
        {"nothing ticked", {}, {"O'Hara 贸易", "苹果公司", "100%果园", "100果园"}},
        {"pinyin initials", {{"theName", "pggs"}}, {"苹果公司"}},
        {"percent sign", {{"theName", "%"}}, {"100%果园"}},
        {"apostrophe", {{"theName", "O'H"}}, {"O'Hara 贸易"}},
        {"underscore in the phone", {{"thePho", "_"}}, {"100%果园"}},
        {"type is exact", {{"theType", "客"}}, {}},
        {"type", {{"theType", "客户"}}, {"100%果园", "100果园"}},
        {"every box",
         {{"theName", "果"}, {"thePro", "王"}, {"thePho", "02"}, {"theAdd", "海"}, {"Remark", ""}, {"theType", "客户"}},
         {"100果园"}},
    };
    // listCondition turns the ticked boxes, keyed by field name, into the condition runList
    // applies.
    const ListDef list = partnerListDef();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(runList(*s.db, list, listCondition(list, c.ticked)).rows), c.names);
    }

    // Without a condition the query lists every partner that is not deleted. The first seven
    // headings are display names, and the last four are raw field names.
    const RowSet rows = runList(*s.db, list).rows;
    QStringList headings;
    for (const RowSet::Column &c : rows.columns)
        headings << c.name;
    EXPECT_EQ(headings, (QStringList{u8("单位类型"), u8("单位名称"), u8("联系人"), u8("联系电话"), u8("地址"),
                                     u8("备注"), u8("状态"), u8("thePY"), u8("ID"), u8("theYS"), u8("theYF")}));
    // The stored amount 1.25 comes back as the text 1.25.
    EXPECT_EQ(rows.text(0, u8("theYS")), QStringLiteral("1.25"));
}
