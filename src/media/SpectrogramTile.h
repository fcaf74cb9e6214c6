#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

// The spectrum of a stretch of a film's sound: Columns columns of MsPerColumn each from
// StartMs, each column Rows levels from the lowest frequency up (23 Hz a row at 48 kHz), 0
// (quiet) to 255 (loud).
struct TSpectrogramTile {
    qint64 StartMs = 0;
    double MsPerColumn = 1;
    int Columns = 0;
    int Rows = 0;
    QByteArray Levels; // column after column
    QString Message;   // why the tile is empty, when it is

    uchar Level(int column, int row) const { return uchar(Levels[column * Rows + row]); }
};

// Decodes stretches of one audio track and takes their spectrum with FFTW, on the calling
// thread; a worker keeps one for its film and reuses the opened file and FFT plan.
class TSpectrogramComputer {
public:
    static constexpr int Rows = 256;

    // Throws EMediaError when the file or its track cannot be opened.
    TSpectrogramComputer(const QString &fileName, int streamIndex);
    ~TSpectrogramComputer();

    TSpectrogramTile Compute(qint64 startMs, double msPerColumn, int columns);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
