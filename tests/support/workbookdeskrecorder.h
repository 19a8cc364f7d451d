#pragma once

#include "widgets/exportseam.h"
#include "widgets/seam.h"

#include <QStringList>

namespace qv::test {

// Stands in for the desktop: records the workbooks the program would open, and answers the
// save dialog with `saveAs`. Installed for its lifetime.
class WorkbookDeskRecorder final : public InstalledSeam<WorkbookDesk, &setWorkbookDesk> {
public:
    bool openWorkbook(const QString &path) override
    {
        opened << path;
        return canOpen;
    }
    QString saveWorkbookAs(QWidget *, const QString &suggested) override
    {
        suggestions << suggested;
        return saveAs;
    }
    QString last() const { return opened.isEmpty() ? QString() : opened.last(); }

    QStringList opened;
    bool canOpen = true;
    QStringList suggestions;
    QString saveAs; // empty: the user cancels the dialog
};

} // namespace qv::test
