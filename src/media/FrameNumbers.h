#pragma once

#include <QtGlobal>
#include <set>
#include <vector>

// Numbers a video stream's frames in display order from the timestamps of its packets, so a
// frame keeps its number when frames before it were read but not decoded. Throws
// TFrameNumbers::EUnnumbered when a packet has no timestamp or shares one, or a frame comes
// out with one no packet had.
class TFrameNumbers {
public:
    struct EUnnumbered {};

    // Every packet of the stream, as it is read.
    void Read(qint64 timestamp);
    // A decoded frame, in display order.
    qint64 Number(qint64 timestamp);
    // Frames read so far, decoded or not.
    qint64 Count() const { return FPassed + qint64(FWaiting.size()); }
    // The timestamps of all frames read, in display order: a frame's number is its index.
    std::vector<qint64> Timestamps() const;

private:
    std::set<qint64> FWaiting; // read, and not before the last frame numbered
    std::vector<qint64> FAll;
    qint64 FPassed = 0;
    qint64 FLastNumbered = 0;
    bool FNumberedAny = false;
};
