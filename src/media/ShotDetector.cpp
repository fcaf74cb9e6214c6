#include "media/ShotDetector.h"

#include "media/CutRule.h"
#include "media/MediaError.h"
#include "media/MediaInput.h"
#include "media/MediaTime.h"

#include <QElapsedTimer>

#include <cmath>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
#include <QCoreApplication>
}

namespace {

struct TVideoPacketDeleter {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct TVideoFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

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
          FOrigin(input.OriginSeconds()), FFrameMs(input.VideoFrameMs()), FRule([this](qint64 frame) { AddCut(frame); })
    {
        FClock.start();
    }

    int Run(const std::atomic<bool> &cancel)
    {
        std::unique_ptr<AVPacket, TVideoPacketDeleter> packet(av_packet_alloc());
        const int streamIndex = FInput.Stream()->index;
        int readError = 0;
        while (!cancel.load(std::memory_order_relaxed)) {
            const int code = av_read_frame(FInput.Format(), packet.get());
            if (code < 0) {
                if (code != AVERROR_EOF)
                    readError = code;
                break;
            }
            if (packet->stream_index == streamIndex)
                Decode(packet.get());
            av_packet_unref(packet.get());
        }
        if (!cancel.load()) {
            Decode(nullptr);
            FRule.Finish();
        }
        return readError;
    }

    qint64 LastFrameEndMs() const { return FLastEndMs; }
    int FailedPackets() const { return FFailedPackets; }

private:
    void Decode(const AVPacket *packet)
    {
        if (avcodec_send_packet(FInput.Decoder(), packet) < 0 && packet) {
            ++FFailedPackets; // a damaged packet is skipped, as players do
            return;
        }
        while (avcodec_receive_frame(FInput.Decoder(), FFrame.get()) == 0) {
            Take(FFrame.get());
            av_frame_unref(FFrame.get());
        }
    }

    void Take(const AVFrame *frame)
    {
        double seconds = FLastSeconds + FFrameMs / 1000.0;
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
            seconds = double(frame->best_effort_timestamp) * FTimeBase - FOrigin;
        FLastSeconds = seconds;
        FTimes.push_back(seconds);
        FLastEndMs = qint64(std::llround(seconds * 1000.0 + FFrameMs));
        FRule.Add(FShrinker.Shrink(frame));
        if (FProgress && FClock.elapsed() >= TShotDetector::ProgressIntervalMs) {
            FClock.restart();
            FProgress(std::max<qint64>(0, FLastEndMs), FInput.DeclaredDurationMs());
        }
    }

    void AddCut(qint64 frame)
    {
        // The frame is on screen from its timestamp on; a subtitle set to the whole
        // millisecond at or after it appears with the new shot, never a frame early.
        const double ms = FTimes[size_t(frame - FTimesFirst)] * 1000.0;
        FList.Cuts.append({frame, std::max<qint64>(0, qint64(std::ceil(ms - 1e-6)))});
        // Times of frames the rule no longer looks at can go.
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
    TCutRule FRule;
    TGreyShrinker FShrinker;
    std::unique_ptr<AVFrame, TVideoFrameDeleter> FFrame{av_frame_alloc()};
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
