#pragma once

#include <QString>

class QWidget;

namespace qv {

// The seam of the open-file dialogs: the path a person chose, or empty text when they
// cancelled. Tests install one that answers with their own files.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &filter) = 0;
};

FileChooser &fileChooser();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the real one.
FileChooser *setFileChooser(FileChooser *seam);

} // namespace qv
