#include "widgets/printseam.h"

#include "printing/reportprinting.h"
#include "widgets/seam.h"

namespace qv {

namespace {

Seam<Printing, ReportPrinting> seam;

} // namespace

Printing &printing() { return seam.get(); }
Printing *setPrinting(Printing *replacement) { return seam.set(replacement); }
void usePrintContext(AppContext *context) { seam.own().setContext(context); }

} // namespace qv
