#pragma once

#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "core/SrtSubTitleDataTable.h"

#include <functional>

// The median time of `run` over the context's runs, each on a fresh copy of the loaded file
// with no filter and the cursor on the first record. Copying, `prepare` and freeing the previous
// run's table stay outside the timing.
inline double MedianOnCopies(const TBenchContext &context, const TSrtSubTitleDataTable &loaded,
                             TSrtSubTitleDataTable &table, const std::function<void(TSrtSubTitleDataTable &)> &run,
                             const std::function<void(TSrtSubTitleDataTable &)> &prepare = {})
{
    std::vector<qint64> samples;
    for (int i = 0; i < context.Runs; ++i) {
        table.ClearFilter();
        table.CopyFrom(&loaded);
        table.First();
        if (prepare)
            prepare(table);
        samples.push_back(ElapsedNs([&] { run(table); }));
    }
    return MedianMs(std::move(samples));
}
