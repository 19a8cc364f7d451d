/*
 * Asks xdg-mime which program the desktop uses for a file's MIME type, found by extension alone.
 * The file is opened through QDesktopServices only when a program is named or the question could
 * not be asked.
 */
#include "widgets/desktopopener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace qv {

QString desktopProgramFor(const QString &path, bool *unknown)
{
    if (unknown)
        *unknown = false;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty()) {
        if (unknown)
            *unknown = true;
        return {};
    }
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    // The query gets ten seconds. A timeout kills it and counts as unknown, not as having no
    // program.
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished();
        if (unknown)
            *unknown = true;
        return {};
    }
    // A failed exit is taken as a definite answer of no program, so unknown stays false.
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool openWithDesktop(const QString &path)
{
    bool unknown = false;
    // An empty answer with unknown set still tries to open; an empty answer with unknown false
    // means the desktop has no program, and nothing is started.
    if (desktopProgramFor(path, &unknown).isEmpty() && !unknown)
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qv
