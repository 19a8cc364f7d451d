/*
 * Names the export folder inside the system temporary folder and deletes its files last changed
 * before a given time.
 */
#include "widgets/exportfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

QString exportFolder() { return QDir::temp().filePath(QStringLiteral("Qorvan进销存")); }

int removeOldExports(const QDateTime &olderThan)
{
    int removed = 0;
    const QDir folder(exportFolder());
    for (const QFileInfo &f : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (f.lastModified() < olderThan && QFile::remove(f.filePath()))
            ++removed;
    return removed;
}

} // namespace qv
