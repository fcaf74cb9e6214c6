#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <list>

class TSpectrogramWorker;
struct TSpectrogramTile;

// The pictures of the spectrogram the pane has seen, in tiles of TileColumns columns at zoom
// levels of 2^k ms a column; a fixed number of them is kept, the least recently drawn dropped
// first. Missing tiles are asked of a worker and arrive later (TileArrived).
class TSpectrogramTiles : public QObject {
    Q_OBJECT

public:
    static constexpr int TileColumns = 256;
    static constexpr int MaxTiles = 96; // 256 x 256 bytes each: 6 MB

    explicit TSpectrogramTiles(QObject *parent = nullptr);
    ~TSpectrogramTiles() override;

    void SetMedia(const QString &fileName, int streamIndex);
    void Clear();
    // The zoom level whose columns are the widest not wider than `msPerPixel`.
    static int LevelFor(double msPerPixel);
    static double MsPerColumn(int level);
    // The tile's picture, or null while it is being computed (it is asked for then).
    const QImage *Tile(int level, qint64 index);
    int TileCount() const { return int(FImages.size()); }
    // Drops requests for tiles no longer on screen.
    void DropPending();

signals:
    void TileArrived();

private:
    void Take(quint64 key, const TSpectrogramTile &tile);
    static quint64 Key(int level, qint64 index);

    TSpectrogramWorker *FWorker;
    QHash<quint64, QImage> FImages;
    QHash<quint64, bool> FRequested;
    std::list<quint64> FRecent; // most recently drawn first
    QString FFileName;
};
