/*
 * Checks that every way of adding a named master-data entry refuses a second name that differs
 * only in letter case. The five savers are a warehouse list entry, a category, a partner by full
 * save, a partner by quick add, and goods. Each runs in a fresh store, and the test expects three
 * things: the first add succeeds, the case-changed add is refused with "已存在" and writes nothing,
 * and a really different name still goes through.
 */
#include "masterdata/categories.h"
#include "masterdata/goods.h"
#include "masterdata/namelists.h"
#include "masterdata/partners.h"
#include "masterfixture.h"

#include <gtest/gtest.h>

using namespace qv;

// The book's text comparison ignores case: a second "a仓" beside "A仓" would be a second
// warehouse to the program and one to the shopkeeper. Every "已存在" check agrees.
TEST(NameCase, NamesThatDifferOnlyInCaseAreTheSameName)
{
    struct Case {
        const char *name;
        // Each case adds one entry under the given name and returns the saver's result, so the
        // loop treats all five savers alike.
        std::function<Result<int>(test::TestStore &, const char *)> add;
    };
    const Case cases[] = {
        {"warehouse", [](test::TestStore &s, const char *n) {
             return saveNameListEntry(*s.db, wareList(), QString::fromUtf8(n), QString());
         }},
        {"category", [](test::TestStore &s, const char *n) {
             return saveCategory(*s.db, QString::fromUtf8(n), QStringLiteral("100"), QString());
         }},
        {"partner", [](test::TestStore &s, const char *n) {
             PartnerFields f;
             f.name = QString::fromUtf8(n);
             f.contact = QString::fromUtf8(n);
             return savePartner(*s.db, s.session, 0, f);
         }},
        {"partner quick add", [](test::TestStore &s, const char *n) {
             PartnerFields f;
             f.name = QString::fromUtf8(n);
             return quickAddPartner(*s.db, QStringLiteral("xs"), f);
         }},
        {"goods", [](test::TestStore &s, const char *n) {
             // The same text fills number, name, unit and model, so the second call differs from
             // the first only in case, in every field.
             GoodsFields f;
             f.number = QString::fromUtf8(n);
             f.name = QString::fromUtf8(n);
             f.unit = QString::fromUtf8(n);
             f.model = QString::fromUtf8(n);
             return saveGoods(*s.db, s.session, 0, f);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        ASSERT_TRUE(c.add(s, "Abc号").ok());
        const std::string before = test::masterSnapshot(*s.db);
        const Result<int> again = c.add(s, "aBC号");
        ASSERT_TRUE(again.refused());
        EXPECT_TRUE(again.refusal().message.contains(QStringLiteral("已存在"))) << again.refusal().message.toStdString();
        EXPECT_EQ(test::masterSnapshot(*s.db), before);
        // Abd号 differs from Abc号 in a letter, not only in case, so it must pass; the refusal above
        // therefore came from the case-blind comparison, not from a block on all further adds.
        EXPECT_TRUE(c.add(s, "Abd号").ok());
    }
}
