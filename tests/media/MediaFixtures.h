#pragma once

#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QtTest>

// Runs ffmpeg to make a small test film; false (with ffmpeg's complaint logged) when it fails.
inline bool MakeMedia(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return false;
    }
    return true;
}

// Five seconds of silence with 1 kHz tones over [1.000, 1.200) and [3.250, 3.400) s.
inline QString TonesSource(int sampleRate = 48000, double seconds = 5)
{
    return QStringLiteral("aevalsrc='if(between(t\\,1\\,1.2)+between(t\\,3.25\\,3.4)\\,0.8*sin(2*PI*1000*t)\\,0)|"
                          "if(between(t\\,1\\,1.2)+between(t\\,3.25\\,3.4)\\,0.8*sin(2*PI*1000*t)\\,0)':s=%1:d=%2")
        .arg(sampleRate)
        .arg(seconds);
}

// Waits for a loader's Finished signal; false when it did not come in time.
template <typename TLoader>
bool WaitFinished(TLoader &loader, int timeoutMs = 60000)
{
    QSignalSpy finished(&loader, &TLoader::Finished);
    return finished.wait(timeoutMs);
}
