/*
 * Provides the replaceable file-dialog seam. Its default, SystemFileDialogs, forwards each call to
 * the matching static QFileDialog function. fileDialogs returns the installed one, and
 * setFileDialogs swaps it and returns the previous one.
 */
#include "widgets/filedialogs.h"

#include "widgets/seam.h"

#include <QFileDialog>

namespace qv {

namespace {

class SystemFileDialogs final : public FileDialogs {
public:
    QString chooseFolder(QWidget *parent, const QString &title) override
    {
        // No start folder is passed, so the dialog opens wherever it chooses.
        return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
    }
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
    QString saveFile(QWidget *parent, const QString &title, const QString &suggested, const QString &filter) override
    {
        // suggested is the dialog's starting path, so both its folder and its file name prefill
        // the dialog.
        return QFileDialog::getSaveFileName(parent, title, suggested, filter);
    }
};

Seam<FileDialogs, SystemFileDialogs> seam;

} // namespace

FileDialogs &fileDialogs() { return seam.get(); }

FileDialogs *setFileDialogs(FileDialogs *s) { return seam.set(s); }

} // namespace qv
