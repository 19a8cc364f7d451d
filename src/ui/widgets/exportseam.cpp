#include "widgets/exportseam.h"

#include "widgets/seam.h"

namespace qv {

namespace {

class PendingExports final : public Exporting {
public:
    void exportList(QWidget *, const ExportJob &job) override { jobs << job; }
    QList<ExportJob> jobs;
};

Seam<Exporting, PendingExports> seam;

} // namespace

Exporting &exporting() { return seam.get(); }
Exporting *setExporting(Exporting *replacement) { return seam.set(replacement); }
const QList<ExportJob> &pendingExports() { return seam.own().jobs; }

} // namespace qv
