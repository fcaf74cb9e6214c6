#pragma once

#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

// Decides which frames start a new shot from a stream of small grey pictures of one size.
// A cut is a change between two frames far above the changes just before and after it:
// a fade or a dissolve changes the picture a little on every frame, and fast motion changes
// it a lot on every frame, so neither stands out from its neighbours. A flash (a few bright
// or different frames that give way to the earlier picture again) does stand out, twice;
// it is told apart because the picture after it matches the picture before it.
class TCutRule {
public:
    // Mean absolute difference of grey levels (0..255) a cut needs at least, and by how much
    // it must exceed the larger of its neighbours' differences.
    static constexpr double MinChange = 8.0;
    static constexpr double NeighbourFactor = 2.5;
    // Longest flash, in frames, and how close (a share of the change into it) the picture
    // after it must come to the one before it.
    static constexpr int LongestFlash = 6;
    static constexpr double FlashReturnShare = 0.4;

    // Receives the number of each frame that starts a shot, in order. The first frame added is
    // numbered `firstNumber` and is never a cut; a frame's decision looks back LongestFlash + 1
    // frames, so a rule started inside a film decides the same from that many frames on.
    explicit TCutRule(std::function<void(qint64 frame)> onCut, qint64 firstNumber = 0)
        : FOnCut(std::move(onCut)), FFirstNumber(firstNumber), FNextToDecide(firstNumber + 1)
    {
    }

    // Frames in display order; `grey` holds the picture's pixels, the same count every call.
    void Add(const std::vector<quint8> &grey);
    // The film ended: decides the frames still waiting for the ones after them.
    void Finish();

    static double Difference(const std::vector<quint8> &a, const std::vector<quint8> &b);
    // Whether one of the frames after a picture, up to and including a later picture, can be
    // a cut when the two differ by `change` and the `unseen` frames between them were not
    // looked at.
    // With none between, the change is the frame's own; with one between, a cut on either
    // frame exceeds the change beside it by NeighbourFactor, so (the difference being a
    // distance) the two ends still differ by MinChange * (1 - 1 / NeighbourFactor). More
    // unseen frames bound nothing.
    static bool MayHideCut(double change, qint64 unseen);

private:
    struct TFrame {
        std::vector<quint8> Grey;
        double Change = 0; // against the frame before; 0 for the first
    };

    void Decide(size_t at);
    bool EndsFlash(size_t at) const;
    bool StartsFlash(size_t at) const;
    const TFrame &At(size_t index) const { return FFrames[index]; }

    std::function<void(qint64)> FOnCut;
    // The frames around the next one to decide: up to LongestFlash + 1 before it and
    // LongestFlash after it. FFirstNumber is the number of FFrames.front().
    std::deque<TFrame> FFrames;
    qint64 FFirstNumber = 0;
    qint64 FNextToDecide = 1;
};
