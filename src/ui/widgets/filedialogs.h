#pragma once

#include <QString>

class QWidget;

namespace qv {

// The seam between the windows and the system's file and folder dialogs. Each returns the
// chosen path, or empty text when the person cancelled. Tests install a recorder.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A folder-browse dialog showing folders only, none preselected.
    virtual QString chooseFolder(QWidget *parent, const QString &title) = 0;
    // A file-open dialog with one filter ("EDB文件 (*.edb)").
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    // A save dialog proposing `suggested`, with one filter ("Excel 工作簿 (*.xlsx)"). A stand-in
    // that has no use for it need not answer (cancelled).
    virtual QString saveFile(QWidget *, const QString &, const QString &, const QString &) { return {}; }
};

FileDialogs &fileDialogs();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the program's.
FileDialogs *setFileDialogs(FileDialogs *seam);

} // namespace qv
