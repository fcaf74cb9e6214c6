#include "media/CutRule.h"

#include <algorithm>
#include <cstdlib>

double TCutRule::Difference(const std::vector<quint8> &a, const std::vector<quint8> &b)
{
    const size_t count = std::min(a.size(), b.size());
    if (count == 0)
        return 0;
    quint64 sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += quint64(std::abs(int(a[i]) - int(b[i])));
    return double(sum) / double(count);
}

bool TCutRule::MayHideCut(double change, qint64 unseen)
{
    if (unseen == 0)
        return change >= MinChange;
    if (unseen == 1)
        return change >= MinChange * (1.0 - 1.0 / NeighbourFactor);
    return true;
}

void TCutRule::Add(const std::vector<quint8> &grey)
{
    TFrame frame{grey, FFrames.empty() ? 0.0 : Difference(FFrames.back().Grey, grey)};
    FFrames.push_back(std::move(frame));
    const qint64 last = FFirstNumber + qint64(FFrames.size()) - 1;
    // A frame is decided once the frames a flash starting on it could span have come.
    while (FNextToDecide + LongestFlash <= last) {
        Decide(size_t(FNextToDecide - FFirstNumber));
        ++FNextToDecide;
    }
    // Keep what the next decision looks back at: its frame, a flash before it and one more.
    while (FNextToDecide - FFirstNumber > LongestFlash + 2) {
        FFrames.pop_front();
        ++FFirstNumber;
    }
}

void TCutRule::Finish()
{
    const qint64 end = FFirstNumber + qint64(FFrames.size());
    for (; FNextToDecide < end; ++FNextToDecide)
        Decide(size_t(FNextToDecide - FFirstNumber));
    FFrames.clear();
}

void TCutRule::Decide(size_t at)
{
    if (at == 0)
        return;
    const double change = At(at).Change;
    const double before = at >= 2 ? At(at - 1).Change : 0.0;
    const double after = at + 1 < FFrames.size() ? At(at + 1).Change : 0.0;
    if (change < MinChange || change < NeighbourFactor * std::max(before, after))
        return;
    if (StartsFlash(at) || EndsFlash(at))
        return;
    FOnCut(FFirstNumber + qint64(at));
}

// Frames at, at+1, ... differ from the one before `at` and give way to it again.
bool TCutRule::StartsFlash(size_t at) const
{
    const double limit = FlashReturnShare * At(at).Change;
    for (size_t back = at + 1; back < FFrames.size() && back <= at + LongestFlash; ++back)
        if (Difference(At(back).Grey, At(at - 1).Grey) < limit)
            return true;
    return false;
}

// The frame at `at` brings back the picture from before a few differing frames.
bool TCutRule::EndsFlash(size_t at) const
{
    const double limit = FlashReturnShare * At(at).Change;
    for (size_t length = 1; length <= LongestFlash && length + 1 <= at; ++length)
        if (Difference(At(at).Grey, At(at - length - 1).Grey) < limit)
            return true;
    return false;
}
