/*
 * Caches spectrogram pictures as 8-bit indexed images keyed by zoom level and tile index. Tile
 * returns a cached image and marks it most recent. Otherwise it asks the worker once and returns
 * null. Take turns the worker's levels into an image, stores it, evicts the least recently used
 * tiles beyond MaxTiles and emits TileArrived so the view repaints.
 */
#include "app/waveform/SpectrogramTiles.h"

#include "media/SpectrogramWorker.h"

#include <algorithm>
#include <cmath>

namespace {
// Dark blue through red to yellow for quiet to loud.
QList<QRgb> SpectrumColours()
{
    QList<QRgb> colours;
    colours.reserve(256);
    // 256 entries, one for each possible level byte stored in a pixel.
    for (int i = 0; i < 256; ++i) {
        const double v = i / 255.0;
        const int r = int(std::clamp(v * 2.0 - 0.3, 0.0, 1.0) * 255);
        const int g = int(std::clamp(v * 2.0 - 1.0, 0.0, 1.0) * 255);
        const int b = int(std::clamp(v < 0.5 ? 0.15 + v * 1.4 : (1.0 - v) * 1.7, 0.0, 1.0) * 255);
        colours << qRgb(r, g, b);
    }
    return colours;
}
} // namespace

TSpectrogramTiles::TSpectrogramTiles(QObject *parent)
    : QObject(parent), FWorker(new TSpectrogramWorker(this))
{
    connect(FWorker, &TSpectrogramWorker::TileReady, this, &TSpectrogramTiles::Take);
}

TSpectrogramTiles::~TSpectrogramTiles() = default;

void TSpectrogramTiles::SetMedia(const QString &fileName, int streamIndex)
{
    Clear();
    FFileName = fileName;
    FWorker->SetMedia(fileName, streamIndex);
}

void TSpectrogramTiles::Clear()
{
    FImages.clear();
    FRequested.clear();
    FRecent.clear();
    FWorker->DropPending();
}

void TSpectrogramTiles::DropPending()
{
    FWorker->DropPending();
    FRequested.clear();
}

int TSpectrogramTiles::LevelFor(double msPerPixel)
{
    // Level k has 2^k ms per column. For example, 10 ms per pixel gives floor(log2 10) = 3, which
    // is 8 ms columns; anything at or below 1 ms gives level 0.
    return std::clamp(int(std::floor(std::log2(std::max(msPerPixel, 1.0)))), 0, 40);
}

double TSpectrogramTiles::MsPerColumn(int level)
{
    return std::ldexp(1.0, level);
}

quint64 TSpectrogramTiles::Key(int level, qint64 index)
{
    // The level sits in the top 8 bits and the index below it, so keys stay distinct only while
    // the index is non-negative and below 2^56.
    return (quint64(level) << 56) | quint64(index);
}

const QImage *TSpectrogramTiles::Tile(int level, qint64 index)
{
    const quint64 key = Key(level, index);
    const auto found = FImages.constFind(key);
    if (found != FImages.constEnd()) {
        FRecent.remove(key);
        FRecent.push_front(key);
        return &found.value();
    }
    // FRequested keeps a pending tile from being asked for again. With no file set, nothing is
    // requested.
    if (!FRequested.contains(key) && !FFileName.isEmpty()) {
        FRequested.insert(key, true);
        const double msPerColumn = MsPerColumn(level);
        // The tile's start in ms is index × 256 columns × ms per column. For example, level 3,
        // index 2 starts at 2 × 256 × 8 = 4,096 ms.
        FWorker->Request({key, qint64(double(index) * TileColumns * msPerColumn), msPerColumn, TileColumns});
    }
    return nullptr;
}

void TSpectrogramTiles::Take(quint64 key, const TSpectrogramTile &tile)
{
    FRequested.remove(key);
    QImage image(tile.Columns, tile.Rows, QImage::Format_Indexed8);
    static const QList<QRgb> colours = SpectrumColours();
    image.setColorTable(colours);
    for (int row = 0; row < tile.Rows; ++row) {
        uchar *line = image.scanLine(tile.Rows - 1 - row); // low frequencies at the bottom
        for (int column = 0; column < tile.Columns; ++column)
            line[column] = tile.Level(column, row);
    }
    // A tile with no rows is stored as a null image, so it counts as present and is not requested
    // again.
    if (tile.Rows == 0)
        image = QImage();
    FImages.insert(key, image);
    FRecent.push_front(key);
    // The least recently drawn keys are at the back of FRecent.
    while (int(FImages.size()) > MaxTiles && !FRecent.empty()) {
        FImages.remove(FRecent.back());
        FRecent.pop_back();
    }
    emit TileArrived();
}
