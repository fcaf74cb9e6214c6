#include "BenchRegistry.h"

// Filled in as the operations it measures land.
void AddSearchBenchmarks(TBenchRegistry &)
{
}
