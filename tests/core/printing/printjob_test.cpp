#include "app/session.h"
#include "documents/dockinds.h"
#include "printing/printjob.h"

#include <gtest/gtest.h>

using namespace qv;

// What a save or a list prints: the till receipt when asked for, the sales forms with the goods
// parameters when the store prints them, every other kind its own form.
TEST(PrintJob, RoutinesFollowTheKindAndTheStore)
{
    StoreOptions plain, withParams;
    withParams.PrintWithParams = true;
    struct Case {
        DocKind kind;
        bool till;
        const StoreOptions &options;
        PrintRoutine expected;
    };
    const Case cases[] = {
        {DocKind::Sales, false, plain, PrintRoutine::PrintOut_XS},
        {DocKind::Sales, false, withParams, PrintRoutine::PrintOut_XSP},
        {DocKind::Sales, true, withParams, PrintRoutine::myPos_XS},
        {DocKind::Purchase, false, withParams, PrintRoutine::PrintIn_CG},
        {DocKind::PurchaseReturn, false, plain, PrintRoutine::PrintIn_CT},
        {DocKind::SalesReturn, false, withParams, PrintRoutine::PrintOut_XT},
    };
    for (const Case &c : cases)
        EXPECT_EQ(printAfterSave(c.kind, c.options, "N1", c.till), (PrintJob{c.expected, "N1"})) << int(c.kind);
    EXPECT_EQ(withStoreForm(PrintRoutine::PrintOut_XS1, withParams), PrintRoutine::PrintOut_XSP);
    EXPECT_EQ(withStoreForm(PrintRoutine::PrintOut_XS1, plain), PrintRoutine::PrintOut_XS1);
    EXPECT_EQ(withStoreForm(PrintRoutine::XSSK, withParams), PrintRoutine::XSSK);
}
