/*
 * Decodes one audio track into 1 ms min/max peak bins and hands them out in pieces while it runs.
 * Decode opens the input and reports the tracks through Opened. TTrackReader then pulls frames
 * from TMediaInput::DecodeFrames, TMonoMixer folds each frame to one float channel, and
 * TPeakGatherer places those samples into bins by sample position and passes pieces to the Piece
 * callback. The gatherer keeps a reference to the caller's callbacks, so they must outlive the
 * run. After the read, a last Flush sends whatever is pending, and EndMessage picks the text
 * describing how decoding ended, unless the run was cancelled.
 */
#include "media/PeakDecoder.h"

#include "media/MediaError.h"
#include "media/MediaInput.h"
#include "media/MediaTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {

// Gathers mono samples into 1 ms bins placed by sample position and hands the bins out in
// pieces. A jump of the position (a gap, or a stream that goes back) starts a new piece.
class TPeakGatherer {
public:
    TPeakGatherer(int sampleRate, const TPeakDecoder::TCallbacks &callbacks)
        : FRate(sampleRate), FCallbacks(callbacks) { FClock.start(); }

    // Bins are split by exact sample boundaries. At 44100 Hz, position 44100 falls in bin 1000;
    // the next bin starts at ceil(1001 * 44100 / 1000) = 44145, so at most 45 samples go into bin
    // 1000. Because position is always below nextBinStart, take is at least 1 and the loop always
    // advances.
    void Add(qint64 position, const float *mono, qint64 count)
    {
        // If the whole block lies before zero, count becomes 0 and no bin is written, but
        // FDecodedUntilMs is still updated below.
        if (position < 0) { // before the film's start: nothing to show
            const qint64 skip = std::min(count, -position);
            mono += skip;
            count -= skip;
            position += skip;
        }
        while (count > 0) {
            const qint64 bin = position * 1000 / FRate;
            const qint64 nextBinStart = ((bin + 1) * FRate + 999) / 1000;
            const qint64 take = std::min(count, nextBinStart - position);
            // take is at least 1, so mono[0] always belongs to this bin.
            float low = mono[0], high = mono[0];
            for (qint64 i = 1; i < take; ++i) {
                low = std::min(low, mono[i]);
                high = std::max(high, mono[i]);
            }
            Put(bin, {Quantized(low), Quantized(high)});
            position += take;
            mono += take;
            count -= take;
        }
        // This is the end of what has been read, rounded up to whole ms. Taking the max keeps it
        // from falling when the stream jumps back.
        FDecodedUntilMs = std::max(FDecodedUntilMs, (position * 1000 + FRate - 1) / FRate);
        // The first piece goes at once, so the window has something to show from the start.
        if (!FFirstHandedOut || FClock.elapsed() >= TPeakDecoder::PieceIntervalMs || FPending.size() >= MaxPieceBins) {
            FFirstHandedOut = true;
            Flush();
        }
    }

    // The clock restarts even when nothing is pending, so the next interval counts from this call.
    void Flush()
    {
        FClock.restart();
        if (FPending.empty())
            return;
        TPeakPiece piece{FFirst, std::move(FPending)};
        // FFirst moves to just past the piece, so the next contiguous bin continues from there. A
        // bin cut in two by this flush arrives again at the start of the next piece, and the
        // receiver's merge widens it.
        FFirst += qint64(piece.Peaks.size());
        FPending = {};
        FPending.reserve(4096);
        if (FCallbacks.Piece)
            FCallbacks.Piece(std::move(piece), FDecodedUntilMs);
    }

    qint64 DecodedUntilMs() const { return FDecodedUntilMs; }

private:
    static constexpr size_t MaxPieceBins = 10 * 60 * 1000;
    static constexpr qint64 LongestFilledGap = 10 * 1000;

    // Scales to ±127 with rounding and clamps anything out of range. For example, 1.2 gives 152,
    // which is clamped to 127.
    static qint8 Quantized(float value)
    {
        return qint8(std::clamp<long>(std::lrint(value * 127.0f), -127L, 127L));
    }

    // A bin before the pending start (the stream went back), or more than LongestFilledGap bins
    // past its end, flushes the pending bins and starts a new piece at that bin. A bin already
    // pending, such as one split across two frames, is widened in place.
    void Put(qint64 bin, TPeak peak)
    {
        const qint64 end = FFirst + qint64(FPending.size());
        if (FPending.empty())
            FFirst = bin;
        else if (bin < FFirst || bin > end + LongestFilledGap) {
            Flush();
            FFirst = bin;
        }
        const qint64 index = bin - FFirst;
        if (index >= qint64(FPending.size()))
            FPending.resize(size_t(index + 1)); // a short gap stays empty
        TPeak &slot = FPending[size_t(index)];
        // New slots start at {0, 0}, so a stored peak always spans zero.
        slot = {std::min(slot.Low, peak.Low), std::max(slot.High, peak.High)};
    }

    const int FRate;
    // This is a reference to the caller's callbacks and is not copied.
    const TPeakDecoder::TCallbacks &FCallbacks;
    QElapsedTimer FClock;
    qint64 FFirst = 0;
    std::vector<TPeak> FPending;
    qint64 FDecodedUntilMs = 0;
    bool FFirstHandedOut = false;
};

// Turns decoded frames of any sample format into one channel of floats.
class TMonoMixer {
public:
    ~TMonoMixer() { swr_free(&FResampler); }

    // Planar float frames are read in place; every other format goes through the resampler first.
    // Channels are averaged, so stereo samples of 0.4 and 0.2 give 0.3. The returned pointer is
    // valid until the next call.
    const float *Mix(const AVFrame *frame)
    {
        const int channels = std::max(frame->ch_layout.nb_channels, 1);
        const int count = frame->nb_samples;
        const float *const *planes = reinterpret_cast<const float *const *>(frame->extended_data);
        if (frame->format != AV_SAMPLE_FMT_FLTP)
            planes = Converted(frame);
        FMono.resize(size_t(count));
        const float scale = 1.0f / float(channels);
        std::copy(planes[0], planes[0] + count, FMono.begin());
        for (int c = 1; c < channels; ++c)
            for (int i = 0; i < count; ++i)
                FMono[size_t(i)] += planes[c][i];
        if (channels > 1)
            for (float &sample : FMono)
                sample *= scale;
        return FMono.data();
    }

private:
    // The resampler is rebuilt only when the sample format, rate or layout changes. Input and
    // output share the same layout and rate, so only the sample format is converted, to planar
    // float.
    const float *const *Converted(const AVFrame *frame)
    {
        if (!FResampler || FFormat != frame->format || FRate != frame->sample_rate
            || av_channel_layout_compare(&FLayout, &frame->ch_layout) != 0) {
            swr_free(&FResampler);
            av_channel_layout_uninit(&FLayout);
            av_channel_layout_copy(&FLayout, &frame->ch_layout);
            FFormat = frame->format;
            FRate = frame->sample_rate;
            swr_alloc_set_opts2(&FResampler, &FLayout, AV_SAMPLE_FMT_FLTP, FRate, &FLayout,
                                AVSampleFormat(FFormat), FRate, 0, nullptr);
            swr_init(FResampler);
        }
        const int channels = frame->ch_layout.nb_channels;
        FPlanes.resize(size_t(channels));
        FPlanePointers.resize(size_t(channels));
        for (int c = 0; c < channels; ++c) {
            FPlanes[size_t(c)].resize(size_t(frame->nb_samples));
            FPlanePointers[size_t(c)] = FPlanes[size_t(c)].data();
        }
        const int got = swr_convert(FResampler, reinterpret_cast<uint8_t **>(FPlanePointers.data()), frame->nb_samples,
                                    const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        // If the resampler returns fewer samples than the frame holds, the rest of each plane is
        // zero-filled, so Mix always reads nb_samples values.
        if (got < frame->nb_samples)
            for (auto &plane : FPlanes)
                std::fill(plane.begin() + std::max(got, 0), plane.end(), 0.0f);
        return FPlanePointers.data();
    }

    SwrContext *FResampler = nullptr;
    AVChannelLayout FLayout{};
    int FFormat = -1;
    int FRate = 0;
    std::vector<std::vector<float>> FPlanes;
    std::vector<float *> FPlanePointers;
    std::vector<float> FMono;
};

// Walks the frames of the stream and places them.
class TTrackReader {
public:
    TTrackReader(TMediaInput &input, TPeakGatherer &gatherer)
        : FInput(input), FGatherer(gatherer), FTimeBase(av_q2d(input.Stream()->time_base)),
          FOrigin(input.OriginSeconds()), FRate(input.Decoder()->sample_rate) {}

    // Returns the read error that ended the stream, or 0 at its regular end.
    int Run(const std::atomic<bool> &cancel)
    {
        TMediaInput::TFrameHandlers handlers;
        handlers.Frame = [this](const AVFrame *frame) { Place(frame); };
        // Damaged packets do not stop the read. Only the count and the position reached at the
        // first one are kept, for EndMessage.
        handlers.DamagedPacket = [this] {
            // Skipped, and said at the end.
            if (FFailedPackets++ == 0)
                FFirstFailureMs = FGatherer.DecodedUntilMs();
        };
        return FInput.DecodeFrames(handlers, cancel);
    }

    int FailedPackets() const { return FFailedPackets; }
    qint64 FirstFailureMs() const { return FFirstFailureMs; }

private:
    // Each frame normally continues right after the previous one. The timestamp, converted to
    // samples from the film's origin, replaces that position only on the first frame or when the
    // two differ by more than 1 ms of samples. At 48000 Hz the tolerance is 48 samples, so a stamp
    // 30 samples off keeps the counted position, while a gap of 2 s moves the frame.
    void Place(const AVFrame *frame)
    {
        qint64 position = FNextPosition;
        const qint64 stamp = frame->best_effort_timestamp;
        if (stamp != AV_NOPTS_VALUE) {
            const qint64 stamped = std::llround((double(stamp) * FTimeBase - FOrigin) * FRate);
            // Timestamps round to the time base; within a millisecond the count of samples is
            // the better measure, so a steady stream does not jitter between bins.
            if (!FStarted || std::llabs(stamped - FNextPosition) > FRate / 1000)
                position = stamped;
        }
        FStarted = true;
        FGatherer.Add(position, FMixer.Mix(frame), frame->nb_samples);
        FNextPosition = position + frame->nb_samples;
    }

    TMediaInput &FInput;
    TPeakGatherer &FGatherer;
    TMonoMixer FMixer;
    const double FTimeBase;
    const double FOrigin;
    const int FRate;
    bool FStarted = false;
    qint64 FNextPosition = 0;
    int FFailedPackets = 0;
    qint64 FFirstFailureMs = 0;
};

// Audio that ends this much before the length the headers state counts as cut off.
constexpr qint64 MissingTailMs = 2000;

// Checks are made in order: a read error first, then audio ending more than MissingTailMs short of
// a known declared length, then damaged packets. An empty string means none of these applied. For
// example, with 7,200,000 ms declared and 7,197,500 ms decoded, the track is 2,500 ms short, which
// is more than 2000, so the cut-off text is chosen.
QString EndMessage(const TTrackReader &reader, int readError, qint64 decodedUntilMs, qint64 declaredMs)
{
    if (readError != 0)
        return QCoreApplication::translate("PeakDecoder", "音频解码在 %1 处停止（%2），之后没有波形。")
            .arg(MediaTimeText(decodedUntilMs), MediaErrorText(readError));
    if (declaredMs > 0 && decodedUntilMs < declaredMs - MissingTailMs)
        return QCoreApplication::translate("PeakDecoder", "音频在 %1 处中断（文件应长 %2），文件可能不完整。")
            .arg(MediaTimeText(decodedUntilMs), MediaTimeText(declaredMs));
    if (reader.FailedPackets() > 0)
        return QCoreApplication::translate("PeakDecoder", "有 %1 段音频数据已损坏，无法解码（第一段在 %2 处）。")
            .arg(reader.FailedPackets())
            .arg(MediaTimeText(reader.FirstFailureMs()));
    return {};
}

} // namespace

TPeakDecodeEnd TPeakDecoder::Decode(const QString &fileName, int streamIndex, const TCallbacks &callbacks,
                                    const std::atomic<bool> &cancel)
{
    // The tracks are listed before OpenAudio, so Opened can offer every track. It receives the
    // opened stream's real index, which resolves a streamIndex of -1.
    TMediaInput input(fileName);
    const QVector<TAudioTrack> tracks = input.AudioTracks();
    input.OpenAudio(streamIndex);
    if (input.Decoder()->sample_rate <= 0)
        throw EMediaError(QCoreApplication::translate("TPeakDecoder", "音轨的采样率无效：%1").arg(fileName));
    const qint64 declaredMs = input.DeclaredDurationMs();
    if (callbacks.Opened)
        callbacks.Opened(tracks, input.Stream()->index, declaredMs, input.VideoFrameMs());

    TPeakGatherer gatherer(input.Decoder()->sample_rate, callbacks);
    TTrackReader reader(input, gatherer);
    const int readError = reader.Run(cancel);
    // This sends the last pending bins, which Add holds back until the interval passes.
    gatherer.Flush();

    TPeakDecodeEnd end;
    // Cancellation is read after the run ends. A cancelled run carries no message, because
    // stopping early is not a fault of the file.
    end.Cancelled = cancel.load();
    end.DecodedUntilMs = gatherer.DecodedUntilMs();
    if (!end.Cancelled)
        end.Message = EndMessage(reader, readError, end.DecodedUntilMs, declaredMs);
    return end;
}
