#include "printing/printjob.h"

#include "app/session.h"
#include "documents/dockinds.h"

namespace qv {

PrintJob printAfterSave(DocKind kind, const StoreOptions &options, const QString &number, bool tillReceipt)
{
    if (kind == DocKind::Sales) {
        if (tillReceipt)
            return {PrintRoutine::myPos_XS, number};
        if (options.PrintWithParams)
            return {PrintRoutine::PrintOut_XSP, number};
    }
    return {docKind(kind).print, number};
}

} // namespace qv
