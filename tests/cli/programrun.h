#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv::test {

struct ProgramRun {
    int exitCode = -1; // -1: it did not end, or crashed
    QString out, err;
};

// The real program with the given arguments; its temporary folder (where the single-instance
// lock lives) is `tempDir`, and no QORVAN_HOME of the caller's leaks into it.
inline ProgramRun qorvan(const QStringList &args, const QString &tempDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempDir);
    env.remove(QStringLiteral("QORVAN_HOME"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QORVAN_BINARY), args);
    ProgramRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace qv::test
