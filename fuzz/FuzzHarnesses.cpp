/*
 * Keeps the table of harnesses by name and the replaceable failure handler. Check calls Fail,
 * which runs the current handler and aborts if the handler ever returns.
 */
#include "FuzzHarnesses.h"

#include <cstdio>
#include <cstdlib>

namespace FuzzHarness {

namespace {

// A function-local static exists on first use, before any SetFailureHandler call. By default it
// prints the property and aborts.
TFailureHandler &Handler()
{
    static TFailureHandler handler = [](const std::string &what) {
        std::fprintf(stderr, "property broken: %s\n", what.c_str());
        std::abort();
    };
    return handler;
}

} // namespace

const std::vector<TNamedHarness> &All()
{
    static const std::vector<TNamedHarness> harnesses{
        {"srt_roundtrip", SrtRoundTrip}, {"ssa_to_srt", SsaToSrt},           {"filter_parser", FilterParser},
        {"time_parsing", TimeParsing},   {"encoding_roundtrip", EncodingRoundTrip},
        {"settings_file", SettingsFile}, {"webvtt_read", WebVttRead},      {"ttml_read", TtmlRead},
        {"sbv_read", SbvRead},           {"lrc_read", LrcRead},             {"bcc_read", BccRead},
        {"microdvd_read", MicroDvdRead}, {"sami_read", SamiRead}};
    return harnesses;
}

void SetFailureHandler(TFailureHandler handler)
{
    Handler() = std::move(handler);
}

void Fail(const std::string &what)
{
    Handler()(what);
    // Aborting here keeps Fail's noreturn promise even if a handler returns.
    std::abort();   // a handler that returned
}

} // namespace FuzzHarness
