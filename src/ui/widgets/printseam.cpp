#include "widgets/printseam.h"

#include "widgets/seam.h"

namespace qv {

namespace {

class PendingPrints final : public Printing {
public:
    void print(QWidget *, const PrintJob &job) override { jobs << job; }
    QList<PrintJob> jobs;
};

Seam<Printing, PendingPrints> seam;

} // namespace

Printing &printing() { return seam.get(); }
Printing *setPrinting(Printing *replacement) { return seam.set(replacement); }
const QList<PrintJob> &pendingPrintJobs() { return seam.own().jobs; }

} // namespace qv
