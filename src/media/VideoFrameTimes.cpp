/*
 * Reads the packets of a file's main video stream and keeps each packet's time, rescaled to
 * microseconds and shifted by the input's origin, without decoding. Packets come in decoding
 * order, so the times are sorted and duplicates removed. EndUs and FrameAt then look up in that
 * sorted list.
 */
#include "media/VideoFrameTimes.h"

#include "media/MediaError.h"
#include "media/MediaInput.h"

#include <algorithm>

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

int MainVideoStream(AVFormatContext *format)
{
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A stream that is an attached cover picture counts as no video.
    if (index < 0 || (format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return -1;
    return index;
}

} // namespace

TVideoFrameTimes TVideoFrameTimes::Read(const QString &fileName, const std::atomic_bool *cancel)
{
    TMediaInput input(fileName);
    AVFormatContext *format = input.Format();
    const int streamIndex = MainVideoStream(format);
    if (streamIndex < 0)
        throw EMediaError(QCoreApplication::translate("TVideoFrameTimes", "此媒体文件没有视频：%1").arg(fileName));
    // Discarding every other stream lets the demuxer skip their packets.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (int(i) != streamIndex)
            format->streams[i]->discard = AVDISCARD_ALL;
    const AVStream *stream = format->streams[streamIndex];
    const qint64 originUs = qint64(input.OriginSeconds() * 1e6);

    TVideoFrameTimes times;
    AVPacket *packet = av_packet_alloc();
    while (!(cancel && cancel->load()) && av_read_frame(format, packet) >= 0) {
        // Packets come in decoding order; a frame without a presentation time (some raw
        // streams) is placed by its decoding time.
        const int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        // Packets with no time, or flagged to be discarded, add no frame.
        if (packet->stream_index == streamIndex && stamp != AV_NOPTS_VALUE && !(packet->flags & AV_PKT_FLAG_DISCARD))
            times.FStartsUs << av_rescale_q(stamp, stream->time_base, AVRational{1, 1000000}) - originUs;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // Sorting turns decoding order into showing order, e.g. 0, 120, 40, 80 ms becomes 0, 40, 80,
    // 120.
    std::sort(times.FStartsUs.begin(), times.FStartsUs.end());
    times.FStartsUs.erase(std::unique(times.FStartsUs.begin(), times.FStartsUs.end()), times.FStartsUs.end());
    return times;
}

qint64 TVideoFrameTimes::EndUs(int index) const
{
    if (index + 1 < FStartsUs.size())
        return FStartsUs.at(index + 1);
    // The last frame lasts as long as the gap before it; a lone frame gets 40,000 µs (40 ms).
    const qint64 length = index > 0 ? FStartsUs.at(index) - FStartsUs.at(index - 1) : 40000;
    return FStartsUs.at(index) + length;
}

int TVideoFrameTimes::FrameAt(qint64 us) const
{
    if (FStartsUs.isEmpty())
        return -1;
    const auto after = std::upper_bound(FStartsUs.cbegin(), FStartsUs.cend(), us);
    // With starts 0, 40,000 and 80,000, 50,000 µs finds 80,000 at index 2 and gives frame 1; any
    // time before 0 gives frame 0.
    return after == FStartsUs.cbegin() ? 0 : int(after - FStartsUs.cbegin()) - 1;
}
