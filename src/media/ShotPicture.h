#pragma once

#include <QtGlobal>
#include <vector>

struct AVFrame;
struct SwsContext;

// The two small grey pictures a frame is compared at: the shrunk picture itself and the
// means of its square blocks. A busy texture that moves (leaves, water, a crowd) changes the
// small picture a lot on every frame, so a cut from it to a calm picture of similar brightness
// does not stand out there; in the block means the texture is evened out and the cut stands
// out again.
struct TShotPicture {
    static constexpr int Width = 96;
    static constexpr int Height = 54;
    static constexpr int Block = 6;

    std::vector<quint8> Fine;
    std::vector<quint8> Coarse;
};

// Shrinks decoded frames to their TShotPicture. Only the luma plane is read, and of a tall
// frame only every n-th line, which is what the small picture can show anyway.
class TShotPictureMaker {
public:
    TShotPictureMaker() = default;
    ~TShotPictureMaker();
    TShotPictureMaker(const TShotPictureMaker &) = delete;
    TShotPictureMaker &operator=(const TShotPictureMaker &) = delete;

    TShotPicture Make(const AVFrame *frame);

private:
    void Shrink(const AVFrame *frame, std::vector<quint8> &grey);
    static std::vector<quint8> BlockMeans(const std::vector<quint8> &grey);

    SwsContext *FScaler = nullptr;
};
