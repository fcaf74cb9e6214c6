#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <stdexcept>

// The peak resident memory of this process so far (VmHWM), in megabytes; 0 where the
// system does not report it.
inline double PeakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Runs this program again as a probe with the arguments, so that a peak figure belongs to the
// one state the probe holds, and gives what it printed.
inline QString RunMemoryProbe(const QStringList &arguments)
{
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    if (!probe.waitForFinished(600000) || probe.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("memory probe %1 failed: %2")
                                     .arg(arguments.join(u' '), QString::fromLocal8Bit(probe.readAllStandardError()))
                                     .toStdString());
    return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
}
