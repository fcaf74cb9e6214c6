// The libFuzzer entry point of one harness, chosen at compile time by CUEMILL_HARNESS.
#include "FuzzHarnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHarness::CUEMILL_HARNESS(data, size);
    return 0;
}
