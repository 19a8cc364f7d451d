#pragma once

#include "export/exportlist.h"

#include <functional>

class QWidget;

namespace qv {

// The seam between the list windows and the spreadsheet: "Excel" hands its list over here.
// The program's own writes the workbook and shows it (see showWorkbook); tests may install a
// recorder instead.
class Exporting {
public:
    virtual ~Exporting() = default;
    virtual void exportList(QWidget *parent, const ExportJob &job) = 0;
};

Exporting &exporting();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the program's.
Exporting *setExporting(Exporting *seam);

// The desktop side of a written workbook: opening it with the spreadsheet program, and
// asking where to keep it when nothing can open it. Tests install a recorder.
class WorkbookDesk {
public:
    virtual ~WorkbookDesk() = default;
    // False when the desktop has no program for it (nothing was started then).
    virtual bool openWorkbook(const QString &path) = 0;
    // The file the user chose to save it as; empty when they cancelled.
    virtual QString saveWorkbookAs(QWidget *parent, const QString &suggested) = 0;
};

WorkbookDesk &workbookDesk();
WorkbookDesk *setWorkbookDesk(WorkbookDesk *seam);

// Writes a workbook titled `title` into the export folder (exportfolder.h, cleared of what is
// older than a day first) under a name made of the title, showing progress (with "取消") once
// it takes more than a moment, the last phase of putting the file together included, and opens
// it with the desktop's program. When the desktop has none the user is told where it is and
// may save it elsewhere; a workbook that cannot be written gets "无法创建Xls文件，请确认是否安装
// EXCEL". Returns the file written, or empty.
using WorkbookWriter = std::function<ExportOutcome(const QString &path, const ExportProgress &progress)>;
QString showWorkbook(QWidget *parent, const QString &title, int rowCount, const WorkbookWriter &write);

// Where a workbook of this title is written: a name not yet taken in the export folder
// (an earlier workbook of the same title may still be open).
QString workbookPath(const QString &title);

// The message for a workbook that could not be written.
inline const QString CannotCreateWorkbook = QStringLiteral("无法创建Xls文件，请确认是否安装EXCEL");

} // namespace qv
