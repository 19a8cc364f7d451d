#include "widgets/printseam.h"

namespace qv {

namespace {

class PendingPrints final : public Printing {
public:
    void print(QWidget *, const PrintJob &job) override { jobs << job; }
    QList<PrintJob> jobs;
};

PendingPrints pending;
Printing *current = &pending;

} // namespace

Printing &printing() { return *current; }

Printing *setPrinting(Printing *seam)
{
    Printing *old = current;
    current = seam ? seam : &pending;
    return old;
}

const QList<PrintJob> &pendingPrintJobs() { return pending.jobs; }

} // namespace qv
