#include "documents/dockinds.h"

#include <gtest/gtest.h>

using namespace qv;

// The one table of document kinds is read by kind everywhere: each row must stand at its own
// kind, and what one reader takes for granted of a kind must hold in its row.
TEST(DocKinds, EachRowStandsAtItsKindAndAgreesWithItself)
{
    const DocKind all[] = {DocKind::Purchase, DocKind::PurchaseReturn, DocKind::Sales,  DocKind::SalesReturn,
                           DocKind::Payment,  DocKind::Receipt,        DocKind::Transfer, DocKind::Loss,
                           DocKind::Surplus,  DocKind::Assembly};
    ASSERT_EQ(docKinds().size(), std::size(all));
    for (DocKind k : all) {
        const DocKindDef &d = docKind(k);
        SCOPED_TRACE(d.title.toStdString());
        EXPECT_EQ(d.kind, k);
        EXPECT_FALSE(d.header.isEmpty());
        EXPECT_EQ(d.prefix.size(), 2);
        // Goods going out are checked against stock; money documents move no goods.
        EXPECT_EQ(d.checksStock, d.stockOut());
        EXPECT_EQ(d.sides.empty(), d.lineTable.isEmpty());
        EXPECT_EQ(d.sides.empty(), k == DocKind::Payment || k == DocKind::Receipt);
        // A kind that settles money has its words for the money log, and moves a balance.
        EXPECT_EQ(d.moneySign != 0, !d.flowKind.isEmpty());
        EXPECT_EQ(d.moneySign != 0, !d.balanceColumn.isEmpty());
        // The trade documents are entered with a partner, the stock documents without.
        EXPECT_EQ(d.isTrade(), d.entry.header == HeaderBlock::PartnerAndMoney);
        EXPECT_EQ(d.entry.grids > 0, !d.sides.empty());
    }
}
