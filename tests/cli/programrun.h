#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv::test {

struct ProgramRun {
    int exitCode = -1; // -1: it did not end, or crashed
    QString out, err;
};

// How a run differs from the caller's own: environment variables set (a null value removes
// one), the working folder, and the program file (the one built, unless another is named).
struct RunSetting {
    QList<QPair<QString, QString>> env;
    QString workDir;
    QString program;
};

// The real program with the given arguments; its temporary folder (where the single-instance
// lock lives) is `tempDir`, and no QORVAN_HOME of the caller's leaks into it.
inline ProgramRun qorvan(const QStringList &args, const QString &tempDir, const RunSetting &setting = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempDir);
    env.remove(QStringLiteral("QORVAN_HOME"));
    for (const auto &[name, value] : setting.env) {
        if (value.isNull())
            env.remove(name);
        else
            env.insert(name, value);
    }
    p.setProcessEnvironment(env);
    if (!setting.workDir.isEmpty())
        p.setWorkingDirectory(setting.workDir);
    p.start(setting.program.isEmpty() ? QStringLiteral(QORVAN_BINARY) : setting.program, args);
    ProgramRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace qv::test
