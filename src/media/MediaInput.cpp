/*
 * Wraps FFmpeg's demuxer and one decoder. The constructor opens the file and reads its stream
 * info. OpenAudio or OpenVideo then picks one stream, sets up its decoder and makes the demuxer
 * discard the others. DecodeFrames feeds that stream's packets through the decoder to the caller's
 * handlers. Errors meant for the user are thrown as EMediaError with a translated message.
 */
#include "media/MediaInput.h"

#include "media/MediaError.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
}

QString MediaErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

QString TAudioTrack::Label(int ordinal) const
{
    QString label = QString::number(ordinal);
    QStringList names;
    if (!Language.isEmpty())
        names << Language;
    if (!Title.isEmpty())
        names << Title;
    if (!names.isEmpty())
        label += QStringLiteral(": ") + names.join(QStringLiteral(" – "));
    // Example: ordinal 2, language eng, title Commentary, codec aac and 2 channels give "2: eng –
    // Commentary", followed by the codec and channel count in brackets.
    return label + QCoreApplication::translate("TAudioTrack", " (%1, %2 声道)").arg(Codec).arg(Channels);
}

TMediaInput::TMediaInput(const QString &fileName)
    : FFileName(fileName)
{
    // FFmpeg's own complaints would go to the terminal; the user reads ours.
    av_log_set_level(AV_LOG_FATAL);
    // Checked before FFmpeg is called, so a missing or empty file gets a plain message instead of
    // FFmpeg's error text.
    const QFileInfo info(fileName);
    if (!info.exists())
        throw EMediaError(QCoreApplication::translate("TMediaInput", "媒体文件不存在：%1").arg(fileName));
    if (info.size() == 0)
        throw EMediaError(QCoreApplication::translate("TMediaInput", "媒体文件是空的：%1").arg(fileName));
    const QByteArray path = QFile::encodeName(fileName);
    // FFormat starts null, so avformat_open_input allocates the context. On failure it frees the
    // context and leaves FFormat null.
    int code = avformat_open_input(&FFormat, path.constData(), nullptr, nullptr);
    if (code < 0)
        throw EMediaError(QCoreApplication::translate("TMediaInput", "无法打开媒体文件：%1（%2）").arg(fileName, MediaErrorText(code)));
    code = avformat_find_stream_info(FFormat, nullptr);
    if (code < 0) {
        // A throwing constructor runs no destructor, so the context is closed here before the
        // throw.
        avformat_close_input(&FFormat);
        throw EMediaError(QCoreApplication::translate("TMediaInput", "无法读取媒体文件：%1（%2）").arg(fileName, MediaErrorText(code)));
    }
}

TMediaInput::~TMediaInput()
{
    avcodec_free_context(&FDecoder);
    avformat_close_input(&FFormat);
}

static QString StreamTag(const AVStream *stream, const char *key)
{
    const AVDictionaryEntry *entry = av_dict_get(stream->metadata, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

QVector<TAudioTrack> TMediaInput::AudioTracks() const
{
    QVector<TAudioTrack> tracks;
    for (unsigned i = 0; i < FFormat->nb_streams; ++i) {
        const AVStream *stream = FFormat->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        TAudioTrack track;
        // This is the index among all of the file's streams, the one OpenAudio takes, not the
        // track's place among the audio tracks.
        track.StreamIndex = int(i);
        track.Language = StreamTag(stream, "language");
        // und is the code for an undetermined language and is shown as no language.
        if (track.Language == QLatin1String("und"))
            track.Language.clear();
        track.Title = StreamTag(stream, "title");
        track.Codec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
        track.Channels = stream->codecpar->ch_layout.nb_channels;
        track.SampleRate = stream->codecpar->sample_rate;
        tracks.append(track);
    }
    return tracks;
}

int TMediaInput::MainAudioStream(int streamIndex) const
{
    if (streamIndex < 0)
        return std::max(-1, av_find_best_stream(FFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0));
    return streamIndex;
}

void TMediaInput::OpenAudio(int streamIndex)
{
    streamIndex = MainAudioStream(streamIndex);
    // An index from the caller may be out of range or may name a stream that is not audio; both
    // cases count as no audio track.
    if (streamIndex < 0 || unsigned(streamIndex) >= FFormat->nb_streams
        || FFormat->streams[streamIndex]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
        throw EMediaError(QCoreApplication::translate("TMediaInput", "此媒体文件没有音轨：%1").arg(FFileName));
    OpenDecoder(streamIndex, 1);
}

void TMediaInput::OpenVideo()
{
    const int streamIndex = av_find_best_stream(FFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A stream marked as an attached picture is cover art, so a file with only that has no video.
    if (streamIndex < 0 || (FFormat->streams[streamIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        throw EMediaError(QCoreApplication::translate("TMediaInput", "此媒体文件没有视频：%1").arg(FFileName));
    OpenDecoder(streamIndex, 0);
}

void TMediaInput::OpenDecoder(int streamIndex, int threads)
{
    FStream = FFormat->streams[streamIndex];
    const bool video = FStream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const QString kind = video ? QCoreApplication::translate("TMediaInput", "视频") : QCoreApplication::translate("TMediaInput", "音轨");
    const AVCodec *codec = avcodec_find_decoder(FStream->codecpar->codec_id);
    if (!codec)
        throw EMediaError(QCoreApplication::translate("TMediaInput", "无法解码此%1（编码 %2）：%3")
                              .arg(kind, QString::fromUtf8(avcodec_get_name(FStream->codecpar->codec_id)), FFileName));
    // If avcodec_open2 fails below, the allocated context stays in FDecoder and the destructor
    // frees it.
    FDecoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(FDecoder, FStream->codecpar);
    // Lets the decoder read packet timestamps in the stream's units, so frames come out with them.
    FDecoder->pkt_timebase = FStream->time_base;
    FDecoder->thread_count = threads; // 0: as many as there are cores
    if (video) {
        // Cuts are measured on small grey pictures: deblocking changes nothing there.
        FDecoder->skip_loop_filter = AVDISCARD_ALL;
        FDecoder->flags2 |= AV_CODEC_FLAG2_FAST;
    }
    const int code = avcodec_open2(FDecoder, codec, nullptr);
    if (code < 0)
        throw EMediaError(QCoreApplication::translate("TMediaInput", "无法解码此%1：%2（%3）").arg(kind, FFileName, MediaErrorText(code)));
    // Only this stream's packets are wanted; the demuxer may then skip the others' work.
    for (unsigned i = 0; i < FFormat->nb_streams; ++i)
        if (int(i) != streamIndex)
            FFormat->streams[i]->discard = AVDISCARD_ALL;
}

namespace {
struct TPacketDeleter {
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct TFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
} // namespace

int TMediaInput::DecodeFrames(const TFrameHandlers &handlers, const std::atomic<bool> &cancel)
{
    using TPacket = std::unique_ptr<AVPacket, TPacketDeleter>;
    std::unique_ptr<AVFrame, TFrameDeleter> frame(av_frame_alloc());
    // Without FullFrame no packet needs to be seen ahead, so each one goes to the decoder as soon
    // as it is read.
    const size_t lookAhead = handlers.FullFrame ? LookAheadPackets : 0;
    std::deque<TPacket> waiting;
    auto sendOldest = [&] {
        ChooseFrameSkip(waiting.front().get(), handlers);
        DecodePacket(waiting.front().get(), frame.get(), handlers);
        waiting.pop_front();
    };
    int readError = 0;
    bool stopped = false;
    while (!cancel.load(std::memory_order_relaxed) && !stopped) {
        TPacket packet(av_packet_alloc());
        const int code = av_read_frame(FFormat, packet.get());
        if (code < 0) {
            if (code != AVERROR_EOF)
                readError = code;
            break;
        }
        if (packet->stream_index != FStream->index)
            continue;
        if (handlers.PacketRead)
            handlers.PacketRead(packet.get());
        waiting.push_back(std::move(packet));
        // Example with 16: reading the 17th packet sends the 1st, so each packet is seen 16
        // packets before it is decoded.
        if (waiting.size() > lookAhead)
            sendOldest();
        stopped = handlers.Enough && handlers.Enough();
    }
    // After the file ends, the packets still held back are decoded, with cancel and Enough checked
    // after each one.
    while (!waiting.empty() && !cancel.load() && !stopped) {
        sendOldest();
        stopped = handlers.Enough && handlers.Enough();
    }
    // A null packet tells the decoder the stream has ended, so it hands out the frames it delayed.
    // This is skipped when reading stopped early.
    if (!cancel.load() && !stopped)
        DecodePacket(nullptr, frame.get(), handlers); // what the decoder still holds
    return readError;
}

void TMediaInput::ChooseFrameSkip(const AVPacket *packet, const TFrameHandlers &handlers)
{
    // The decoder reads this before each packet, so the choice can change from frame to frame.
    if (handlers.FullFrame)
        FDecoder->skip_frame = handlers.FullFrame(packet) ? AVDISCARD_DEFAULT : AVDISCARD_NONREF;
}

bool TMediaInput::SeekBefore(qint64 timestamp)
{
    if (av_seek_frame(FFormat, FStream->index, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Otherwise, frames buffered from before the seek would come out after it.
    avcodec_flush_buffers(FDecoder);
    return true;
}

void TMediaInput::DecodePacket(const AVPacket *packet, AVFrame *frame, const TFrameHandlers &handlers)
{
    // A failure to send the null end packet is not counted as damage; the loop below still drains
    // what the decoder holds.
    if (avcodec_send_packet(FDecoder, packet) < 0 && packet) {
        if (handlers.DamagedPacket)
            handlers.DamagedPacket();
        return;
    }
    // Receives frames until the decoder needs more input or has ended. The one AVFrame is reused,
    // so it is unreferenced after each handler.
    while (avcodec_receive_frame(FDecoder, frame) == 0) {
        if (handlers.Frame)
            handlers.Frame(frame);
        av_frame_unref(frame);
    }
}

double TMediaInput::OriginSeconds() const
{
    // A player counts from the earliest stream's start, so audio that starts late (or a film
    // whose timestamps start above zero) is placed against that, not against its own start.
    if (FFormat->start_time != AV_NOPTS_VALUE)
        return double(FFormat->start_time) / AV_TIME_BASE;
    return 0.0;
}

qint64 TMediaInput::DeclaredDurationMs() const
{
    // The opened stream's own duration is used first. Before a decoder is opened FStream is null,
    // so the container's duration is used.
    if (FStream && FStream->duration != AV_NOPTS_VALUE && FStream->duration > 0) {
        // Example: a duration of 441000 in time base 1/44100 is 10 s. A stream start of 0.5 s
        // against an origin of 0 gives 10500 ms.
        double end = double(FStream->duration) * av_q2d(FStream->time_base);
        if (FStream->start_time != AV_NOPTS_VALUE)
            end += double(FStream->start_time) * av_q2d(FStream->time_base) - OriginSeconds();
        return qint64(end * 1000.0);
    }
    if (FFormat->duration != AV_NOPTS_VALUE && FFormat->duration > 0)
        return FFormat->duration / (AV_TIME_BASE / 1000);
    return 0;
}

double TMediaInput::VideoFrameMs() const
{
    const int index = av_find_best_stream(FFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return 0;
    const AVStream *stream = FFormat->streams[index];
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
        return 0; // cover art, not a film
    // Example: an average rate of 24000/1001 gives 1000 * 1001 / 24000, about 41.71 ms.
    // r_frame_rate is used when the average is unknown.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? 1000.0 * rate.den / rate.num : 0;
}
