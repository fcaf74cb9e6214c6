#pragma once

#include "BenchRegistry.h"

#include <QString>
#include <optional>

// The median time of `ffmpeg -i input output` over a few runs, the outside reference of
// the budgets; nothing when ffmpeg is not installed. Throws when ffmpeg fails.
std::optional<double> MedianFfmpegMs(const TBenchContext &context, const QString &input, const QString &output);

// Keeps a text of several lines on the one line of a note.
QString OneLine(QString text);
