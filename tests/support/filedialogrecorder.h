#pragma once

#include "widgets/filedialogs.h"
#include "widgets/seam.h"

#include <QStringList>

namespace qv::test {

// Stands in for the person at a file or folder dialog: records each dialog's title (and
// filter) and answers with the next prepared path (empty: cancelled). Installed for its lifetime.
class FileDialogRecorder final : public InstalledSeam<FileDialogs, &setFileDialogs> {
public:
    QString chooseFolder(QWidget *, const QString &title) override
    {
        titles << title;
        return next();
    }
    QString openFile(QWidget *, const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return next();
    }
    QString saveFile(QWidget *, const QString &title, const QString &suggested, const QString &filter) override
    {
        titles << title;
        filters << filter;
        suggestions << suggested;
        return next();
    }

    QStringList answers; // taken in order
    QStringList titles, filters, suggestions;

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

} // namespace qv::test
