#pragma once

#include "media/ShotPicture.h"

#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

// Decides the cuts within stretches of frames that may hold one, each from the pictures of
// the frames around it, by the same rules a run over every frame uses: a frame's decision
// looks at the frames from TCutRule::LongestFlash + 1 before it to LongestFlash after it, and
// at nothing else. Pictures come in display order and may leave frames out; a stretch whose
// frames around it did not all come is handed back undecided.
class TCutWindows {
public:
    struct TStretch {
        qint64 First = 0;
        qint64 Last = 0;
    };

    explicit TCutWindows(std::function<void(qint64 frame)> onCut) : FOnCut(std::move(onCut)) {}

    // Stretches and pictures in increasing order of frames; a stretch before the pictures
    // its decision needs.
    void AddStretch(qint64 first, qint64 last);
    void AddPicture(qint64 number, TShotPicture picture);
    // The film has `frames` frames: decides the stretches still open. With `evenIfIncomplete`
    // they are decided from the pictures at hand, else handed back with the others that were
    // short of pictures.
    std::vector<TStretch> Finish(qint64 frames, bool evenIfIncomplete = false);

    // The frames a stretch's decision looks at, from `First` to `Last`.
    static TStretch Window(const TStretch &stretch, qint64 frames);

    struct TNumberedPicture {
        qint64 Number = 0;
        TShotPicture Picture;
    };

private:

    void DecideReady(qint64 newest);
    void Decide(const TStretch &stretch, qint64 frames, bool evenIfIncomplete);
    void Forget();

    std::function<void(qint64)> FOnCut;
    std::deque<TNumberedPicture> FPictures;
    std::deque<TStretch> FOpen;
    std::vector<TStretch> FShort;
};
