// Test support for the plotvane command's tests: running the built command, files' bytes.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>

struct Run
{
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs the command with the given arguments, extra environment entries (NAME=VALUE) and
// standard input, and waits for it to end.
inline Run plotvane(const QStringList &arguments, const QStringList &environment = QStringList(),
    const QByteArray &input = QByteArray())
{
    QProcess process;
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(PLOTVANE_EXECUTABLE), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return { -1, QByteArray(), "did not finish" };
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return { status, process.readAllStandardOutput(), process.readAllStandardError() };
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
