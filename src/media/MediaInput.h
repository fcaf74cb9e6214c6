#pragma once

#include "media/AudioTrack.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;

// An opened media file and, once chosen, the decoder of one of its audio or video streams. Owns the
// FFmpeg contexts and frees them; one thread uses an instance at a time.
class TMediaInput {
public:
    // Throws EMediaError with the user's message when the file is empty or cannot be read.
    explicit TMediaInput(const QString &fileName);
    ~TMediaInput();
    TMediaInput(const TMediaInput &) = delete;
    TMediaInput &operator=(const TMediaInput &) = delete;

    QVector<TAudioTrack> AudioTracks() const;
    // The stream OpenAudio would open for this index: the index itself, or the main audio
    // stream for -1; -1 when the file has no audio.
    int MainAudioStream(int streamIndex) const;
    // Opens the decoder of the audio stream with this index, or of the file's main audio
    // stream for -1. Throws EMediaError when there is no audio or no decoder for it.
    void OpenAudio(int streamIndex);
    // Opens the decoder of the file's main video stream, set for speed over looks: frames on
    // every core, no deblocking. Throws EMediaError when there is no video or no decoder.
    void OpenVideo();

    // What DecodeFrames does with the stream's frames and its damaged packets.
    struct TFrameHandlers {
        std::function<void(const AVFrame *frame)> Frame; // in display order for video
        std::function<void()> DamagedPacket;             // skipped, as players do
        // When set, each packet of the stream is shown to PacketRead as soon as it is read,
        // LookAheadPackets packets before it goes to the decoder, and FullFrame then says
        // whether its frame is wanted even if no other frame refers to it; such frames are
        // not decoded otherwise. Leaving them out halves the work on films with B-frames.
        std::function<void(const AVPacket *packet)> PacketRead;
        std::function<bool(const AVPacket *packet)> FullFrame;
        std::function<bool()> Enough; // asked after each packet: stop reading here
    };
    static constexpr int LookAheadPackets = 16;
    // Reads the opened stream to its end or until `cancel`, decoding every packet and handing
    // over every frame. Returns the read error that ended the stream, or 0 at its regular end.
    int DecodeFrames(const TFrameHandlers &handlers, const std::atomic<bool> &cancel);
    // Goes back to the last key frame at or before this timestamp (in the stream's time base)
    // and forgets what the decoder holds. False when the file cannot seek there.
    bool SeekBefore(qint64 timestamp);

    AVFormatContext *Format() const { return FFormat; }
    AVCodecContext *Decoder() const { return FDecoder; }
    AVStream *Stream() const { return FStream; }
    // Seconds of the stream's timestamps that are position 0 of the film, as a player counts.
    double OriginSeconds() const;
    // The length of the audio in ms as the file's headers state it; 0 when they do not.
    qint64 DeclaredDurationMs() const;
    // The length of a frame of the file's video in ms; 0 when it has no video.
    double VideoFrameMs() const;
    QString FileName() const { return FFileName; }

private:
    void OpenDecoder(int streamIndex, int threads);
    void DecodePacket(const AVPacket *packet, AVFrame *frame, const TFrameHandlers &handlers);
    void ChooseFrameSkip(const AVPacket *packet, const TFrameHandlers &handlers);

    QString FFileName;
    AVFormatContext *FFormat = nullptr;
    AVCodecContext *FDecoder = nullptr;
    AVStream *FStream = nullptr;
};

// FFmpeg's text for an error code.
QString MediaErrorText(int code);
