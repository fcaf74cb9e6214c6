/*
 * Computes spectrogram tiles of one audio track. TState holds the opened track and a resampler
 * that mixes it to mono float at the track's own rate. It also holds a 2,048-point real FFT plan
 * with its buffers and a Hann window. Samples seeks, decodes and places a stretch of mixed samples
 * in film time. Column windows 2,048 of them and turns the transform into 256 byte levels. Compute
 * either reads one stretch that covers every column or, when zoomed far out, reads one window per
 * column.
 */
#include "media/SpectrogramTile.h"

#include "media/MediaError.h"
#include "media/MediaInput.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {
// 2,048 points: rows of 23 Hz at 48 kHz, so the 256 rows cover the 0-6 kHz of speech.
constexpr int FftSize = 8 * TSpectrogramComputer::Rows;
// Levels are linear in dB from -96 dB, which gives 0, to 0 dB, which gives 255; -48 dB gives
// 127.5, stored as 127.
constexpr float QuietestDb = -96.0f;

// FFTW's planner is not thread-safe; only the execution of a plan is.
std::mutex &FftwPlannerLock()
{
    // A function-local static is built on first use; plan creation and plan destruction both take
    // it.
    static std::mutex lock;
    return lock;
}
} // namespace

struct TSpectrogramComputer::TState {
    TMediaInput Input;
    SwrContext *Mixer = nullptr;
    AVPacket *Packet = av_packet_alloc();
    AVFrame *Frame = av_frame_alloc();
    float *FftIn = nullptr;
    fftwf_complex *FftOut = nullptr;
    fftwf_plan Plan = nullptr;
    std::vector<float> Window = std::vector<float>(FftSize);

    TState(const QString &fileName, int streamIndex)
        : Input(fileName)
    {
        Input.OpenAudio(streamIndex);
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        AVCodecContext *decoder = Input.Decoder();
        // Rate in equals rate out, so the mixer changes only the channels and the sample format,
        // and a frame's sample count is kept.
        swr_alloc_set_opts2(&Mixer, &mono, AV_SAMPLE_FMT_FLT, decoder->sample_rate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
        swr_init(Mixer);
        FftIn = fftwf_alloc_real(FftSize);
        FftOut = fftwf_alloc_complex(FftSize / 2 + 1);
        {
            std::lock_guard guard(FftwPlannerLock());
            // FFTW_ESTIMATE picks a plan without timing trial runs, so opening a film stays quick.
            Plan = fftwf_plan_dft_r2c_1d(FftSize, FftIn, FftOut, FFTW_ESTIMATE);
        }
        for (int i = 0; i < FftSize; ++i) // Hann window
            Window[size_t(i)] = 0.5f - 0.5f * std::cos(2.0f * float(M_PI) * float(i) / float(FftSize - 1));
    }

    ~TState()
    {
        {
            std::lock_guard guard(FftwPlannerLock());
            fftwf_destroy_plan(Plan);
        }
        fftwf_free(FftIn);
        fftwf_free(FftOut);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        swr_free(&Mixer);
    }

    // The track's samples, mixed to one channel, from `firstSample` on (film time at the
    // track's rate), `count` of them; silence where the track has none.
    std::vector<float> Samples(qint64 firstSample, qint64 count)
    {
        std::vector<float> samples(size_t(count), 0.0f);
        AVStream *stream = Input.Stream();
        const int rate = Input.Decoder()->sample_rate;
        const double timeBase = av_q2d(stream->time_base);
        const double origin = Input.OriginSeconds();
        // Seeks 0.1 s before the wanted first sample, in the stream's own time with the origin
        // added back, and never before 0. Seeking backward lets decoding start at or before
        // firstSample.
        const double seekSeconds = std::max(0.0, double(firstSample) / rate + origin - 0.1);
        av_seek_frame(Input.Format(), stream->index, qint64(seekSeconds / timeBase), AVSEEK_FLAG_BACKWARD);
        // Flushing the decoder and re-initialising the mixer keeps samples from an earlier read
        // out of this one.
        avcodec_flush_buffers(Input.Decoder());
        swr_init(Mixer);
        std::vector<float> mono;
        qint64 next = -1;
        bool done = false;
        while (!done && av_read_frame(Input.Format(), Packet) >= 0) {
            if (Packet->stream_index == stream->index && avcodec_send_packet(Input.Decoder(), Packet) >= 0) {
                while (avcodec_receive_frame(Input.Decoder(), Frame) == 0) {
                    if (Frame->best_effort_timestamp != AV_NOPTS_VALUE)
                        next = std::llround((double(Frame->best_effort_timestamp) * timeBase - origin) * rate);
                    mono.resize(size_t(Frame->nb_samples));
                    uint8_t *out = reinterpret_cast<uint8_t *>(mono.data());
                    const int got = swr_convert(Mixer, &out, Frame->nb_samples,
                                                const_cast<const uint8_t **>(Frame->extended_data), Frame->nb_samples);
                    // Only samples that fall inside the wanted range are kept: with firstSample
                    // 48,000 and a frame starting at 47,900, the first 100 are skipped and the
                    // rest fill slots from 0 on.
                    for (int i = 0; i < got; ++i) {
                        const qint64 at = next + i - firstSample;
                        if (at >= 0 && at < count)
                            samples[size_t(at)] = mono[size_t(i)];
                    }
                    next += Frame->nb_samples;
                    av_frame_unref(Frame);
                    // Decoding stops once it has passed the end of the range; gaps with no decoded
                    // sound stay at 0.
                    if (next >= firstSample + count)
                        done = true;
                }
            }
            av_packet_unref(Packet);
        }
        return samples;
    }

    void Column(const float *samples, uchar *levels)
    {
        for (int i = 0; i < FftSize; ++i)
            FftIn[i] = samples[i] * Window[size_t(i)];
        fftwf_execute(Plan);
        for (int row = 0; row < TSpectrogramComputer::Rows; ++row) {
            // Bin 0 (the DC level) is skipped, so row r is bin r + 1; at 48 kHz a bin is 48,000 /
            // 2,048, about 23.4 Hz.
            const float re = FftOut[row + 1][0], im = FftOut[row + 1][1];
            // A Hann window sums to about N/2, so a full-scale sine gives a magnitude of about
            // N/4. Dividing by N squared over 16 puts that sine at 0 dB.
            const float power = (re * re + im * im) / float(FftSize * FftSize / 16);
            // The floor of 1e-12 (-120 dB) keeps log10 away from zero; it clamps to level 0.
            const float db = 10.0f * std::log10(std::max(power, 1e-12f));
            levels[row] = uchar(std::clamp((db - QuietestDb) / -QuietestDb * 255.0f, 0.0f, 255.0f));
        }
    }
};

TSpectrogramComputer::TSpectrogramComputer(const QString &fileName, int streamIndex)
    : FState(std::make_unique<TState>(fileName, streamIndex)) {}

// The destructor is defined here, where TState is complete, so the unique_ptr can delete it.
TSpectrogramComputer::~TSpectrogramComputer() = default;

TSpectrogramTile TSpectrogramComputer::Compute(qint64 startMs, double msPerColumn, int columns)
{
    TSpectrogramTile tile;
    tile.StartMs = startMs;
    tile.MsPerColumn = msPerColumn;
    tile.Columns = columns;
    tile.Rows = Rows;
    tile.Levels = QByteArray(columns * Rows, '\0');
    const int rate = FState->Input.Decoder()->sample_rate;
    const double samplesPerColumn = msPerColumn * rate / 1000.0;
    uchar *levels = reinterpret_cast<uchar *>(tile.Levels.data());
    // Above 8 × 2,048 = 16,384 samples a column (about 341 ms at 48 kHz), reading all the sound
    // would cost more than one seek per column.
    if (samplesPerColumn > 8 * FftSize) {
        // Zoomed far out: one window a column, each read on its own, instead of all the sound.
        for (int column = 0; column < columns; ++column) {
            const qint64 centre = qint64((double(startMs) + (column + 0.5) * msPerColumn) * rate / 1000.0);
            // Columns whose window would start before the film are left at level 0.
            if (centre < FftSize / 2)
                continue;
            const std::vector<float> samples = FState->Samples(centre - FftSize / 2, FftSize);
            FState->Column(samples.data(), levels + column * Rows);
        }
        return tile;
    }
    // Each column's window is centred on the column; half a window of sound on either side.
    const qint64 first = qint64(double(startMs) * rate / 1000.0) - FftSize / 2;
    // Two windows more than the columns span leaves room for the last column's window.
    const qint64 count = qint64(samplesPerColumn * columns) + FftSize * 2;
    const qint64 shift = std::max<qint64>(0, -first);
    std::vector<float> samples = FState->Samples(std::max<qint64>(first, 0), count - shift);
    // At the film's start first is negative; for example, startMs 0 gives a shift of 1,024 zeros,
    // so the indices still line up with first.
    samples.insert(samples.begin(), size_t(shift), 0.0f);
    for (int column = 0; column < columns; ++column) {
        const qint64 at = qint64((column + 0.5) * samplesPerColumn);
        // Columns whose window would run past the samples read keep level 0.
        if (at + FftSize > qint64(samples.size()))
            break;
        FState->Column(samples.data() + at, levels + column * Rows);
    }
    return tile;
}
