/*
 * Turns a decoded frame into its TShotPicture. Shrink scales the frame down to the 96 by 54 grey
 * Fine picture with one swscale context. That context is kept across frames and freed in the
 * destructor. BlockMeans then averages Fine in 6 by 6 blocks into the 16 by 9 Coarse picture.
 */
#include "media/ShotPicture.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

TShotPictureMaker::~TShotPictureMaker()
{
    sws_freeContext(FScaler);
}

TShotPicture TShotPictureMaker::Make(const AVFrame *frame)
{
    TShotPicture picture;
    Shrink(frame, picture.Fine);
    picture.Coarse = BlockMeans(picture.Fine);
    return picture;
}

void TShotPictureMaker::Shrink(const AVFrame *frame, std::vector<quint8> &grey)
{
    constexpr int Width = TShotPicture::Width;
    constexpr int Height = TShotPicture::Height;
    // The picture is zeroed and sized first, so on the early return below it is black but full
    // size, and BlockMeans still reads inside it.
    grey.assign(size_t(Width) * Height, 0);
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    // The first plane can be fed straight in as GRAY8 only for a planar, non-RGB, non-palette
    // format whose first component is 8 bits in plane 0, one byte per pixel.
    const bool plainLuma = format && !(format->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL))
                           && (format->flags & AV_PIX_FMT_FLAG_PLANAR) && format->comp[0].depth == 8
                           && format->comp[0].plane == 0 && format->comp[0].step == 1;
    // Keeps about four source lines per output line: a 1080-line frame gives 1080 / 216 = 5, so
    // 216 lines are read; a 720-line frame gives step 3 and 240 lines; a short frame gets step 1.
    const int step = std::max(1, frame->height / (4 * Height));
    const int height = plainLuma ? frame->height / step : frame->height;
    const AVPixelFormat source = plainLuma ? AV_PIX_FMT_GRAY8 : AVPixelFormat(frame->format);
    // sws_getCachedContext reuses the context while the size and formats match, so a new one is
    // built only when these change.
    FScaler = sws_getCachedContext(FScaler, frame->width, height, source, Width, Height, AV_PIX_FMT_GRAY8, SWS_AREA,
                                   nullptr, nullptr, nullptr);
    if (!FScaler || frame->width <= 0 || height <= 0)
        return;
    uint8_t *target[4] = {grey.data(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {Width, 0, 0, 0};
    if (plainLuma) {
        const uint8_t *planes[4] = {frame->data[0], nullptr, nullptr, nullptr};
        // Multiplying the stride by step makes the scaler see only every step-th line as if the
        // lines were adjacent.
        const int strides[4] = {frame->linesize[0] * step, 0, 0, 0};
        sws_scale(FScaler, planes, strides, 0, height, target, targetStride);
    } else {
        // Other formats go in whole and are converted to grey by the scaler, every line read.
        sws_scale(FScaler, frame->data, frame->linesize, 0, height, target, targetStride);
    }
}

std::vector<quint8> TShotPictureMaker::BlockMeans(const std::vector<quint8> &grey)
{
    constexpr int Block = TShotPicture::Block;
    constexpr int Width = TShotPicture::Width / Block;
    constexpr int Height = TShotPicture::Height / Block;
    std::vector<quint8> means(size_t(Width) * Height, 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            int sum = 0;
            for (int row = y * Block; row < (y + 1) * Block; ++row) {
                const quint8 *line = grey.data() + size_t(row) * TShotPicture::Width + x * Block;
                for (int column = 0; column < Block; ++column)
                    sum += line[column];
            }
            // Adding half of 36 rounds to the nearest value: a block sum of 3627 gives (3627 + 18)
            // / 36 = 101, where 3627 / 36 is 100.75.
            means[size_t(y) * Width + x] = quint8((sum + Block * Block / 2) / (Block * Block));
        }
    return means;
}
