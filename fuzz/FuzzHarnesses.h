#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Each harness feeds one input to a reader and checks what must hold for every input. A
// broken property goes to the failure handler: under the fuzzer it aborts, so the fuzzer keeps
// the input; the regression test replaces it with one that throws, so a failing input names
// itself in the test's output.
namespace FuzzHarness {

using THarness = void (*)(const uint8_t *data, size_t size);

struct TNamedHarness {
    const char *Name;   // also the name of its folders of inputs
    THarness Run;
};

// SRT bytes read, saved and read again give the same records, in the same encoding.
void SrtRoundTrip(const uint8_t *data, size_t size);
// An SSA or ASS script read as SRT records, two ways that must agree.
void SsaToSrt(const uint8_t *data, size_t size);
// A filter expression parsed and applied to a small table.
void FilterParser(const uint8_t *data, size_t size);
// Time texts read by the tolerant and the strict parsers.
void TimeParsing(const uint8_t *data, size_t size);
// Encoding detection, and decoding in a chosen encoding: nothing changes without a loss reported.
void EncodingRoundTrip(const uint8_t *data, size_t size);
// The settings file: what the program does not change is written back byte for byte.
void SettingsFile(const uint8_t *data, size_t size);

// Each of the other formats read, written back and read again.
void WebVttRead(const uint8_t *data, size_t size);
// TTML also checks that the quick XML reader agrees with the general one wherever it reads.
void TtmlRead(const uint8_t *data, size_t size);
void SbvRead(const uint8_t *data, size_t size);
void LrcRead(const uint8_t *data, size_t size);
void BccRead(const uint8_t *data, size_t size);
void MicroDvdRead(const uint8_t *data, size_t size);
void SamiRead(const uint8_t *data, size_t size);

const std::vector<TNamedHarness> &All();

using TFailureHandler = std::function<void(const std::string &what)>;
// The handler must not return: it aborts or throws.
void SetFailureHandler(TFailureHandler handler);
[[noreturn]] void Fail(const std::string &what);

inline void Check(bool holds, const char *what)
{
    if (!holds)
        Fail(what);
}

} // namespace FuzzHarness
