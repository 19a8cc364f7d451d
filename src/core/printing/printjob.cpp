#include "printing/printjob.h"

#include "app/session.h"
#include "trade/tradedocument.h"

namespace qv {

PrintJob printAfterSave(TradeKind kind, const StoreOptions &options, const QString &number, bool tillReceipt)
{
    switch (kind) {
    case TradeKind::SalesIssue:
        if (tillReceipt)
            return {PrintRoutine::myPos_XS, number};
        return {options.PrintWithParams ? PrintRoutine::PrintOut_XSP : PrintRoutine::PrintOut_XS, number};
    case TradeKind::PurchaseReceipt: return {PrintRoutine::PrintIn_CG, number};
    case TradeKind::PurchaseReturn: return {PrintRoutine::PrintIn_CT, number};
    case TradeKind::SalesReturn: return {PrintRoutine::PrintOut_XT, number};
    }
    return {PrintRoutine::PrintOut_XS, number};
}

} // namespace qv
