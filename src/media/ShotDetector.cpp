#include "media/ShotDetector.h"

#include "media/CutRule.h"
#include "media/CutWindows.h"
#include "media/FrameNumbers.h"
#include "media/MediaError.h"
#include "media/MediaInput.h"
#include "media/MediaTime.h"
#include "media/ShotPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Frames around a key frame that are decoded whole: a cut usually starts one, and its
// decision looks this far to either side.
constexpr int NearKeyFrames = TCutRule::LongestFlash + 2;
// How long frames stay decoded whole after a stretch that may hold a cut, or a picture moving
// as fast as one: moving pictures go on moving, and the frames decoded meanwhile spare the
// stretches found there a second look.
constexpr int MovingFrames = 25;

bool MayHideCut(const TShotPicture &earlier, const TShotPicture &later, qint64 unseen)
{
    return TCutRule::MayHideCut(TCutRule::Difference(earlier.Fine, later.Fine), unseen)
           || TCutRule::MayHideCut(TCutRule::Difference(earlier.Coarse, later.Coarse), unseen);
}

// Chooses, packet by packet, which frames no other frame refers to are decoded all the same.
class TWholeFramePolicy {
public:
    explicit TWholeFramePolicy(double frameTicks) : FFrameTicks(std::max(1.0, frameTicks)) {}

    void Read(const AVPacket *packet)
    {
        if ((packet->flags & AV_PKT_FLAG_KEY) && packet->pts != AV_NOPTS_VALUE) {
            FKeys.push_back(packet->pts);
            if (FKeys.size() > 4)
                FKeys.pop_front();
        }
    }

    bool Whole(const AVPacket *packet) const
    {
        if (packet->pts == AV_NOPTS_VALUE || packet->pts <= FMovingUntil)
            return true;
        return std::any_of(FKeys.begin(), FKeys.end(), [&](qint64 key) {
            return std::abs(double(packet->pts - key)) <= NearKeyFrames * FFrameTicks;
        });
    }

    void Moving(qint64 timestamp) { FMovingUntil = std::max(FMovingUntil, timestamp + qint64(MovingFrames * FFrameTicks)); }

private:
    const double FFrameTicks;
    std::deque<qint64> FKeys;
    qint64 FMovingUntil = AV_NOPTS_VALUE;
};

// The first read of the film: numbers the frames that come out of the decoder, notes every
// stretch between two of them that may hold a cut, and decides it when the frames around it
// were decoded too.
class TFirstPass {
public:
    TFirstPass(TMediaInput &input, bool skim, const TShotDetector::TProgress &progress, std::set<qint64> &cuts)
        : FInput(input), FSkim(skim), FProgress(progress), FTimeBase(av_q2d(input.Stream()->time_base)),
          FOrigin(input.OriginSeconds()), FFrameMs(input.VideoFrameMs()),
          FPolicy(FFrameMs / 1000.0 / FTimeBase), FWindows([&cuts](qint64 frame) { cuts.insert(frame); })
    {
        FClock.start();
    }

    int Run(const std::atomic<bool> &cancel)
    {
        TMediaInput::TFrameHandlers handlers;
        handlers.Frame = [this](const AVFrame *frame) { Take(frame); };
        handlers.DamagedPacket = [this] { ++FFailedPackets; };
        if (FSkim) {
            handlers.PacketRead = [this](const AVPacket *packet) {
                FNumbers.Read(packet->pts);
                FPolicy.Read(packet);
            };
            handlers.FullFrame = [this](const AVPacket *packet) { return FPolicy.Whole(packet); };
        }
        const int readError = FInput.DecodeFrames(handlers, cancel);
        if (!cancel.load())
            Finish();
        return readError;
    }

    qint64 Frames() const { return FSkim ? FNumbers.Count() : qint64(FSeconds.size()); }
    // Display times (s) of the frames by number.
    std::vector<double> Seconds() const
    {
        if (!FSkim)
            return FSeconds;
        std::vector<double> seconds;
        for (qint64 timestamp : FNumbers.Timestamps())
            seconds.push_back(double(timestamp) * FTimeBase - FOrigin);
        return seconds;
    }
    std::vector<qint64> Timestamps() const { return FNumbers.Timestamps(); }
    const std::vector<TCutWindows::TStretch> &Undecided() const { return FUndecided; }
    qint64 LastFrameEndMs() const { return FLastEndMs; }
    int FailedPackets() const { return FFailedPackets; }
    qint64 Decoded() const { return FDecoded; }

private:
    void Take(const AVFrame *frame)
    {
        double seconds = FLastSeconds + FFrameMs / 1000.0;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
            seconds = double(frame->best_effort_timestamp) * FTimeBase - FOrigin;
        FLastSeconds = seconds;
        FLastEndMs = qint64(std::llround(seconds * 1000.0 + FFrameMs));
        qint64 number = qint64(FSeconds.size());
        if (FSkim)
            number = FNumbers.Number(frame->pts);
        else
            FSeconds.push_back(seconds);
        ++FDecoded;
        TShotPicture picture = FMaker.Make(frame);
        NoteStretch(number, picture, frame->pts);
        FWindows.AddPicture(number, std::move(picture));
        if (FProgress && FClock.elapsed() >= TShotDetector::ProgressIntervalMs) {
            FClock.restart();
            FProgress(std::max<qint64>(0, FLastEndMs), FInput.DeclaredDurationMs());
        }
    }

    void NoteStretch(qint64 number, const TShotPicture &picture, qint64 timestamp)
    {
        const qint64 unseen = number - FPrevious.Number - 1;
        const bool mayHide = FPrevious.Number < 0 ? number > 0 : MayHideCut(FPrevious.Picture, picture, unseen);
        if (mayHide)
            FWindows.AddStretch(FPrevious.Number + 1, number);
        // Whether leaving out the frame between would have left a stretch to look at.
        const bool moving = mayHide
                            || (unseen == 0 && FBeforePrevious.Number == number - 2
                                && MayHideCut(FBeforePrevious.Picture, picture, 1));
        if (moving && timestamp != AV_NOPTS_VALUE)
            FPolicy.Moving(timestamp);
        FBeforePrevious = std::move(FPrevious);
        FPrevious = {number, picture};
    }

    void Finish()
    {
        const qint64 frames = Frames();
        if (FPrevious.Number < frames - 1)
            FWindows.AddStretch(FPrevious.Number + 1, frames - 1);
        FUndecided = FWindows.Finish(frames);
        if (FSkim && frames > 0)
            FLastEndMs = qint64(std::llround(Seconds().back() * 1000.0 + FFrameMs));
    }

    TMediaInput &FInput;
    const bool FSkim;
    const TShotDetector::TProgress &FProgress;
    const double FTimeBase;
    const double FOrigin;
    const double FFrameMs;
    TFrameNumbers FNumbers;
    TWholeFramePolicy FPolicy;
    TShotPictureMaker FMaker;
    TCutWindows FWindows;
    TCutWindows::TNumberedPicture FPrevious{-1, {}};
    TCutWindows::TNumberedPicture FBeforePrevious{-1, {}};
    std::vector<TCutWindows::TStretch> FUndecided;
    std::vector<double> FSeconds; // display time (s) of each frame when not numbered by timestamps
    double FLastSeconds = 0;
    qint64 FLastEndMs = 0;
    int FFailedPackets = 0;
    qint64 FDecoded = 0;
    QElapsedTimer FClock;
};

// Windows of the stretches the first read could not decide, joined where they overlap.
std::vector<TCutWindows::TStretch> Spans(const std::vector<TCutWindows::TStretch> &stretches, qint64 frames)
{
    std::vector<TCutWindows::TStretch> spans;
    for (const TCutWindows::TStretch &stretch : stretches) {
        const TCutWindows::TStretch window = TCutWindows::Window(stretch, frames);
        if (!spans.empty() && window.First <= spans.back().Last + 1)
            spans.back().Last = std::max(spans.back().Last, window.Last);
        else
            spans.push_back(window);
    }
    return spans;
}

// Decodes every frame around the stretches the first read left undecided, going back to the
// key frame before each (and decoding only the frames others refer to up to them).
void SecondLook(const QString &fileName, const TFirstPass &first, std::set<qint64> &cuts, const std::atomic<bool> &cancel,
                TShotDetector::TWork &work)
{
    const std::vector<TCutWindows::TStretch> &stretches = first.Undecided();
    if (stretches.empty())
        return;
    const std::vector<qint64> timestamps = first.Timestamps();
    const qint64 frames = qint64(timestamps.size());
    TMediaInput input(fileName);
    input.OpenVideo();
    TShotPictureMaker maker;
    auto stretch = stretches.begin();
    for (const TCutWindows::TStretch &span : Spans(stretches, frames)) {
        if (cancel.load() || !input.SeekBefore(timestamps[size_t(span.First)]))
            return;
        ++work.SecondLooks;
        TCutWindows windows([&cuts](qint64 frame) { cuts.insert(frame); });
        for (; stretch != stretches.end() && stretch->First <= span.Last; ++stretch)
            windows.AddStretch(stretch->First, stretch->Last);
        qint64 newest = -1;
        TMediaInput::TFrameHandlers handlers;
        handlers.FullFrame = [&](const AVPacket *packet) {
            return packet->pts >= timestamps[size_t(span.First)] && packet->pts <= timestamps[size_t(span.Last)];
        };
        handlers.Frame = [&](const AVFrame *frame) {
            ++work.DecodedAgain;
            const auto at = std::lower_bound(timestamps.begin(), timestamps.end(), frame->pts);
            if (at == timestamps.end() || *at != frame->pts)
                return;
            newest = at - timestamps.begin();
            if (newest >= span.First && newest <= span.Last)
                windows.AddPicture(newest, maker.Make(frame));
        };
        handlers.Enough = [&] { return newest >= span.Last; };
        input.DecodeFrames(handlers, cancel);
        // A frame that would not decode now either leaves its stretch judged without it.
        windows.Finish(frames, true);
    }
}

QVector<TShotCut> TimedCuts(const std::set<qint64> &frames, const std::vector<double> &seconds)
{
    QVector<TShotCut> cuts;
    for (qint64 frame : frames) {
        if (frame >= qint64(seconds.size()))
            break;
        // The frame is on screen from its timestamp on; a subtitle set to the whole
        // millisecond at or after it appears with the new shot, never a frame early.
        const double ms = seconds[size_t(frame)] * 1000.0;
        cuts.append({frame, std::max<qint64>(0, qint64(std::ceil(ms - 1e-6)))});
    }
    return cuts;
}

TShotList DetectOnce(const QString &fileName, bool skim, const TShotDetector::TProgress &progress,
                     const std::atomic<bool> &cancel, TShotDetector::TWork &work)
{
    TMediaInput input(fileName);
    input.OpenVideo();
    TShotList list;
    list.FrameMs = input.VideoFrameMs();
    std::set<qint64> cuts;
    TFirstPass first(input, skim, progress, cuts);
    const int readError = first.Run(cancel);
    work = {first.Frames(), first.Decoded(), 0, 0};
    if (!cancel.load())
        SecondLook(fileName, first, cuts, cancel, work);
    list.Cuts = TimedCuts(cuts, first.Seconds());
    list.DurationMs = first.LastFrameEndMs();
    if (cancel.load())
        return list;
    if (readError != 0)
        list.Message = QCoreApplication::translate("TShotDetector", "视频解码在 %1 处停止（%2），之后的镜头切换未找到。")
                           .arg(MediaTimeText(list.DurationMs), MediaErrorText(readError));
    else if (first.FailedPackets() > 0)
        list.Message = QCoreApplication::translate("TShotDetector", "有 %1 段视频数据已损坏，无法解码，其中的镜头切换可能缺失。")
                           .arg(first.FailedPackets());
    return list;
}

} // namespace

TShotList TShotDetector::Detect(const QString &fileName, const TProgress &progress, const std::atomic<bool> &cancel,
                                TWork *work)
{
    TWork unused;
    TWork &done = work ? *work : unused;
    try {
        return DetectOnce(fileName, true, progress, cancel, done);
    } catch (const TFrameNumbers::EUnnumbered &) {
        // Without a timestamp on every packet, a frame's number is its place among the
        // decoded ones, so every frame is decoded.
        return DetectOnce(fileName, false, progress, cancel, done);
    }
}
