#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

// Wall-clock nanoseconds of one call.
template <typename TBody>
qint64 ElapsedNs(TBody &&body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return timer.nsecsElapsed();
}

// The median rather than the mean: on a shared machine the odd run stalls behind
// another process, and one such run must not move the figure.
inline double MedianMs(std::vector<qint64> samplesNs)
{
    if (samplesNs.empty())
        return 0.0;
    const size_t middle = samplesNs.size() / 2;
    std::nth_element(samplesNs.begin(), samplesNs.begin() + middle, samplesNs.end());
    double median = double(samplesNs[middle]);
    if (samplesNs.size() % 2 == 0) {
        const qint64 below = *std::max_element(samplesNs.begin(), samplesNs.begin() + middle);
        median = (median + double(below)) / 2.0;
    }
    return median / 1.0e6;
}

template <typename TBody>
double MedianMsOf(int runs, TBody &&body)
{
    std::vector<qint64> samplesNs;
    for (int run = 0; run < runs; ++run)
        samplesNs.push_back(ElapsedNs(body));
    return MedianMs(std::move(samplesNs));
}
