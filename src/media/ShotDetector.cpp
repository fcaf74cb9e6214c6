#include "media/ShotDetector.h"

#include "media/CutRule.h"
#include "media/MediaError.h"
#include "media/MediaInput.h"
#include "media/MediaTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Shrinks decoded frames to the grey picture. Only the luma plane is read, and of a tall
// frame only every n-th line, which is what the small picture can show anyway.
class TGreyShrinker {
public:
    ~TGreyShrinker() { sws_freeContext(FScaler); }

    const std::vector<quint8> &Shrink(const AVFrame *frame)
    {
        FGrey.resize(size_t(TShotDetector::PictureWidth) * TShotDetector::PictureHeight);
        const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
        const bool plainLuma = format && !(format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL))
                               && (format->flags & AV_PIX_FMT_FLAG_PLANAR) && format->comp[0].depth == 8
                               && format->comp[0].plane == 0 && format->comp[0].step == 1;
        const int step = std::max(1, frame->height / (4 * TShotDetector::PictureHeight));
        const int height = plainLuma ? frame->height / step : frame->height;
        const AVPixelFormat source = plainLuma ? AV_PIX_FMT_GRAY8 : AVPixelFormat(frame->format);
        FScaler = sws_getCachedContext(FScaler, frame->width, height, source, TShotDetector::PictureWidth,
                                       TShotDetector::PictureHeight, AV_PIX_FMT_GRAY8, SWS_AREA, nullptr, nullptr,
                                       nullptr);
        if (!FScaler || frame->width <= 0 || height <= 0) {
            std::fill(FGrey.begin(), FGrey.end(), 0);
            return FGrey;
        }
        uint8_t *target[4] = {FGrey.data(), nullptr, nullptr, nullptr};
        const int targetStride[4] = {TShotDetector::PictureWidth, 0, 0, 0};
        if (plainLuma) {
            const uint8_t *planes[4] = {frame->data[0], nullptr, nullptr, nullptr};
            const int strides[4] = {frame->linesize[0] * step, 0, 0, 0};
            sws_scale(FScaler, planes, strides, 0, height, target, targetStride);
        } else {
            sws_scale(FScaler, frame->data, frame->linesize, 0, height, target, targetStride);
        }
        return FGrey;
    }

private:
    SwsContext *FScaler = nullptr;
    std::vector<quint8> FGrey;
};

// Walks the video stream's frames in display order, numbers them and feeds the rule.
class TFrameWalker {
public:
    TFrameWalker(TMediaInput &input, TShotList &list, const TShotDetector::TProgress &progress)
        : FInput(input), FList(list), FProgress(progress), FTimeBase(av_q2d(input.Stream()->time_base)),
          FOrigin(input.OriginSeconds()), FFrameMs(input.VideoFrameMs()), FFineRule([this](qint64 frame) { AddCut(frame); }),
          FCoarseRule([this](qint64 frame) { AddCut(frame); })
    {
        FClock.start();
    }

    int Run(const std::atomic<bool> &cancel)
    {
        TMediaInput::TFrameHandlers handlers;
        handlers.Frame = [this](const AVFrame *frame) { Take(frame); };
        handlers.DamagedPacket = [this] { ++FFailedPackets; };
        const int readError = FInput.DecodeFrames(handlers, cancel);
        if (!cancel.load()) {
            FFineRule.Finish();
            FCoarseRule.Finish();
        }
        return readError;
    }

    qint64 LastFrameEndMs() const { return FLastEndMs; }
    int FailedPackets() const { return FFailedPackets; }

private:
    void Take(const AVFrame *frame)
    {
        double seconds = FLastSeconds + FFrameMs / 1000.0;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
            seconds = double(frame->best_effort_timestamp) * FTimeBase - FOrigin;
        FLastSeconds = seconds;
        FTimes.push_back(seconds);
        FLastEndMs = qint64(std::llround(seconds * 1000.0 + FFrameMs));
        const std::vector<quint8> &grey = FShrinker.Shrink(frame);
        FFineRule.Add(grey);
        FCoarseRule.Add(Coarse(grey));
        if (FProgress && FClock.elapsed() >= TShotDetector::ProgressIntervalMs) {
            FClock.restart();
            FProgress(std::max<qint64>(0, FLastEndMs), FInput.DeclaredDurationMs());
        }
    }

    // Block means of the grey picture. A busy texture that moves (leaves, water, a crowd)
    // changes the small picture a lot on every frame, so a cut from it to a calm picture of
    // similar brightness does not stand out there; in the block means the texture is evened
    // out and the cut stands out again.
    const std::vector<quint8> &Coarse(const std::vector<quint8> &grey)
    {
        constexpr int Block = TShotDetector::CoarseBlock;
        constexpr int Width = TShotDetector::PictureWidth / Block;
        constexpr int Height = TShotDetector::PictureHeight / Block;
        FCoarse.assign(size_t(Width) * Height, 0);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                int sum = 0;
                for (int row = y * Block; row < (y + 1) * Block; ++row) {
                    const quint8 *line = grey.data() + size_t(row) * TShotDetector::PictureWidth + x * Block;
                    for (int column = 0; column < Block; ++column)
                        sum += line[column];
                }
                FCoarse[size_t(y) * Width + x] = quint8((sum + Block * Block / 2) / (Block * Block));
            }
        return FCoarse;
    }

    void AddCut(qint64 frame)
    {
        // Both rules decide a frame in the same call, so a cut both find comes twice in a row;
        // only at the film's end does the second rule go back over the frames the first
        // decided last.
        auto at = FList.Cuts.end();
        while (at != FList.Cuts.begin() && (at - 1)->Frame >= frame)
            --at;
        if (at != FList.Cuts.end() && at->Frame == frame)
            return;
        // The frame is on screen from its timestamp on; a subtitle set to the whole
        // millisecond at or after it appears with the new shot, never a frame early.
        const double ms = FTimes[size_t(frame - FTimesFirst)] * 1000.0;
        FList.Cuts.insert(at, {frame, std::max<qint64>(0, qint64(std::ceil(ms - 1e-6)))});
        // Times of frames the rules no longer look at can go.
        const qint64 keepFrom = frame - TCutRule::LongestFlash - 2;
        if (keepFrom > FTimesFirst + 4096) {
            FTimes.erase(FTimes.begin(), FTimes.begin() + (keepFrom - FTimesFirst));
            FTimesFirst = keepFrom;
        }
    }

    TMediaInput &FInput;
    TShotList &FList;
    const TShotDetector::TProgress &FProgress;
    const double FTimeBase;
    const double FOrigin;
    const double FFrameMs;
    // A cut is a change far above its neighbours' in the grey picture or in its block means.
    TCutRule FFineRule;
    TCutRule FCoarseRule;
    std::vector<quint8> FCoarse;
    TGreyShrinker FShrinker;
    std::vector<double> FTimes; // display time (s) of each frame from FTimesFirst on
    qint64 FTimesFirst = 0;
    double FLastSeconds = 0;
    qint64 FLastEndMs = 0;
    int FFailedPackets = 0;
    QElapsedTimer FClock;
};

} // namespace

TShotList TShotDetector::Detect(const QString &fileName, const TProgress &progress, const std::atomic<bool> &cancel)
{
    TMediaInput input(fileName);
    input.OpenVideo();
    TShotList list;
    list.FrameMs = input.VideoFrameMs();
    TFrameWalker walker(input, list, progress);
    const int readError = walker.Run(cancel);
    list.DurationMs = walker.LastFrameEndMs();
    if (cancel.load())
        return list;
    if (readError != 0)
        list.Message = QCoreApplication::translate("TShotDetector", "视频解码在 %1 处停止（%2），之后的镜头切换未找到。")
                           .arg(MediaTimeText(list.DurationMs), MediaErrorText(readError));
    else if (walker.FailedPackets() > 0)
        list.Message = QCoreApplication::translate("TShotDetector", "有 %1 段视频数据已损坏，无法解码，其中的镜头切换可能缺失。")
                           .arg(walker.FailedPackets());
    return list;
}
