/*
 * Picks what prints once a document is saved: the till receipt for a sales document when asked,
 * else the kind's form.
 */
#include "printing/printjob.h"

#include "app/session.h"
#include "documents/dockinds.h"

namespace qv {

PrintRoutine withStoreForm(PrintRoutine routine, const StoreOptions &options)
{
    // Only the two sales forms switch to the parameter form.
    const bool salesForm = routine == PrintRoutine::PrintOut_XS || routine == PrintRoutine::PrintOut_XS1;
    return salesForm && options.PrintWithParams ? PrintRoutine::PrintOut_XSP : routine;
}

PrintJob printAfterSave(DocKind kind, const StoreOptions &options, const QString &number, bool tillReceipt)
{
    if (kind == DocKind::Sales && tillReceipt)
        return {PrintRoutine::myPos_XS, number};
    return {withStoreForm(docKind(kind).print, options), number};
}

} // namespace qv
