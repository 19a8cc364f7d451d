#include "widgets/exportseam.h"

namespace qv {

namespace {

class PendingExports final : public Exporting {
public:
    void exportList(QWidget *, const ExportJob &job) override { jobs << job; }
    QList<ExportJob> jobs;
};

PendingExports pending;
Exporting *current = &pending;

} // namespace

Exporting &exporting() { return *current; }

Exporting *setExporting(Exporting *seam)
{
    Exporting *old = current;
    current = seam ? seam : &pending;
    return old;
}

const QList<ExportJob> &pendingExports() { return pending.jobs; }

} // namespace qv
