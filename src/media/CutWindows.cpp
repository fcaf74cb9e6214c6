/*
 * Queues stretches that may hold a cut and the numbered pictures that come after them. Once the
 * newest picture reaches the end of the oldest open stretch's window, that stretch is decided: a
 * fine and a coarse TCutRule run over the pictures in its window, and the cuts that fall inside
 * the stretch go to FOnCut. Pictures are dropped once no open stretch's window reaches back to
 * them, though KeptPictures of them always stay. Stretches whose window lacks pictures wait in
 * FShort until Finish returns them.
 */
#include "media/CutWindows.h"

#include "media/CutRule.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {
// Passed as the frame count while the film's length is unknown, so Window never clips the end of a
// window.
constexpr qint64 NoEnd = std::numeric_limits<qint64>::max();
// Pictures kept besides those open stretches need: a new stretch starts after the newest
// picture but one, and looks LongestFlash + 1 frames back from there.
constexpr size_t KeptPictures = 2 * TCutRule::LongestFlash + 2;

using TPictureRun = std::vector<const TCutWindows::TNumberedPicture *>::const_iterator;

// Both rules over consecutive frames; the cuts either finds within the stretch go to `cuts`.
void JudgeRun(TPictureRun first, TPictureRun end, const TCutWindows::TStretch &stretch, std::set<qint64> &cuts)
{
    auto keep = [&](qint64 frame) {
        if (frame >= stretch.First && frame <= stretch.Last)
            cuts.insert(frame);
    };
    // Both rules number from the run's first picture, so that frame is never a cut. A cut that
    // both rules find lands only once in the set.
    TCutRule fine(keep, (*first)->Number);
    TCutRule coarse(keep, (*first)->Number);
    for (TPictureRun at = first; at != end; ++at) {
        fine.Add((*at)->Picture.Fine);
        coarse.Add((*at)->Picture.Coarse);
    }
    fine.Finish();
    coarse.Finish();
}
} // namespace

TCutWindows::TStretch TCutWindows::Window(const TStretch &stretch, qint64 frames)
{
    // Example: stretch 100..105 gives window 93..111, clipped at frame 0 and at the film's last
    // frame.
    return {std::max<qint64>(0, stretch.First - TCutRule::LongestFlash - 1),
            std::min(stretch.Last + TCutRule::LongestFlash, frames - 1)};
}

void TCutWindows::AddStretch(qint64 first, qint64 last)
{
    FOpen.push_back({first, last});
}

void TCutWindows::AddPicture(qint64 number, TShotPicture picture)
{
    FPictures.push_back({number, std::move(picture)});
    DecideReady(number);
    Forget();
}

std::vector<TCutWindows::TStretch> TCutWindows::Finish(qint64 frames, bool evenIfIncomplete)
{
    for (const TStretch &stretch : FOpen)
        Decide(stretch, frames, evenIfIncomplete);
    FOpen.clear();
    FPictures.clear();
    return std::move(FShort);
}

void TCutWindows::DecideReady(qint64 newest)
{
    // Stretches come in frame order, so only the front one can be the next whose window is
    // complete.
    while (!FOpen.empty() && Window(FOpen.front(), NoEnd).Last <= newest) {
        Decide(FOpen.front(), NoEnd, false);
        FOpen.pop_front();
    }
}

void TCutWindows::Decide(const TStretch &stretch, qint64 frames, bool evenIfIncomplete)
{
    const TStretch window = Window(stretch, frames);
    std::vector<const TNumberedPicture *> pictures;
    for (const TNumberedPicture &picture : FPictures)
        if (picture.Number >= window.First && picture.Number <= window.Last)
            pictures.push_back(&picture);
    // Pictures are unique and in order, so a count equal to the window's length means none is
    // missing.
    if (qint64(pictures.size()) != window.Last - window.First + 1 && !evenIfIncomplete) {
        FShort.push_back(stretch);
        return;
    }
    std::set<qint64> cuts;
    // Frames that never came are not guessed at: each unbroken run is judged on its own.
    for (size_t first = 0, end = 0; first < pictures.size(); first = end) {
        end = first + 1;
        while (end < pictures.size() && pictures[end]->Number == pictures[end - 1]->Number + 1)
            ++end;
        JudgeRun(pictures.begin() + qint64(first), pictures.begin() + qint64(end), stretch, cuts);
    }
    for (qint64 frame : cuts)
        FOnCut(frame);
}

void TCutWindows::Forget()
{
    // With no open stretch nothing pins old pictures, but KeptPictures of them stay for the next
    // stretch added.
    qint64 needed = FOpen.empty() ? NoEnd : Window(FOpen.front(), NoEnd).First;
    while (FPictures.size() > KeptPictures && FPictures.front().Number < needed)
        FPictures.pop_front();
}
