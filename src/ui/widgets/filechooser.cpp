/*
 * Provides the replaceable open-file seam. By default, DialogChooser opens the platform's
 * open-file dialog with no start folder. setFileChooser swaps in another chooser and returns the
 * one it replaced.
 */
#include "widgets/filechooser.h"

#include "widgets/seam.h"

#include <QFileDialog>

namespace qv {

namespace {

class DialogChooser final : public FileChooser {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    }
};

Seam<FileChooser, DialogChooser> seam;

} // namespace

FileChooser &fileChooser() { return seam.get(); }
FileChooser *setFileChooser(FileChooser *replacement) { return seam.set(replacement); }

} // namespace qv
