#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QStringView>

class TShotCutSnap;

// The limits the timing checks hold every subtitle to. A limit of 0 or less turns its check off;
// either limit of a pair (reading speed, line length) turns off the check of the pair.
struct TTimingLimits {
    int MinDurationMs = 700;
    int MaxDurationMs = 7000;
    // Reading speed in characters per second: full-width characters (Chinese) are read at the
    // first rate, all others (Latin) at the second; a text of both needs the sum of their times.
    int MaxCpsFullWidth = 15;
    int MaxCpsHalfWidth = 20;
    int MaxLines = 2;
    // A line is too long when its full-width characters take more than their share of the first
    // limit plus its other characters of the second: 16 full-width or 42 half-width, or a mix.
    int MaxLineFullWidth = 16;
    int MaxLineHalfWidth = 42;

    bool operator==(const TTimingLimits &) const = default;
};

enum class TTimingProblem : quint16 {
    EndNotAfterStart = 0x01,
    Overlap = 0x02,        // ends after the next subtitle in time order starts
    TooShort = 0x04,
    TooLong = 0x08,
    TooFast = 0x10,        // more characters than can be read in its time
    TooManyLines = 0x20,
    LineTooLong = 0x40,
    StartNearCut = 0x80,   // within the snapping distance of a cut of the film but not on it
    EndNearCut = 0x100,    // the same for the end, which belongs the gap before the cut
};
Q_DECLARE_FLAGS(TTimingProblems, TTimingProblem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTimingProblems)

enum class TTimingSeverity { None, Warning, Error };

// What the checks found for one subtitle, with the measures its reasons quote.
struct TTimingResult {
    qint64 StartMs = 0;
    qint64 EndMs = 0;
    qint64 OverlapMs = 0;      // how far it runs into the next subtitle; 0 when it does not
    int Characters = 0;        // shown characters: line breaks and markup tags left out
    int FullWidthCharacters = 0;
    int Lines = 0;
    int LongLine = 0;          // the first line over the length limit, from 1; 0 when none
    TTimingProblems Problems;

    qint64 DurationMs() const { return EndMs - StartMs; }
    // Characters per second; 0 when the subtitle has no positive duration.
    double Cps() const { return DurationMs() > 0 ? Characters * 1000.0 / double(DurationMs()) : 0.0; }
};

// What is kept of a subtitle's result while the table does not change it: enough for the
// counts, the overlaps of its neighbours and telling whether it is still the same. Twelve
// bytes instead of a whole result, as a table may hold a million subtitles; the measures the
// reasons quote are worked out again for the rows shown. Times beyond what 32 bits hold
// (about 596 hours) are kept at that limit.
struct TKeptTimingResult {
    qint32 StartMs = 0;
    qint32 EndMs = 0;
    TTimingProblems Problems;

    static TKeptTimingResult Of(const TTimingResult &result);
    bool operator==(const TKeptTimingResult &) const = default;
};

namespace TimingChecks {

// The problems each column of the grid shows.
inline constexpr TTimingProblems StartProblems = TTimingProblems(TTimingProblem::EndNotAfterStart)
    | TTimingProblem::StartNearCut;
inline constexpr TTimingProblems EndProblems = TTimingProblems(TTimingProblem::EndNotAfterStart)
    | TTimingProblem::Overlap | TTimingProblem::TooShort | TTimingProblem::TooLong | TTimingProblem::EndNearCut;
inline constexpr TTimingProblems TextProblems = TTimingProblems(TTimingProblem::TooFast)
    | TTimingProblem::TooManyLines | TTimingProblem::LineTooLong;
inline constexpr TTimingProblems MeasureProblems = TTimingProblems(TTimingProblem::EndNotAfterStart)
    | TTimingProblem::TooShort | TTimingProblem::TooLong | TTimingProblem::TooFast;

// Milliseconds of a stored time; the tolerant reading of the SRT form for anything but
// HH:MM:SS,mmm. An empty time is 0.
qint64 TimeMs(QStringView time);

// Every check of one subtitle that needs nothing but the subtitle; the overlap is left to
// CheckOverlap, which needs the next one.
TTimingResult CheckSubtitle(QStringView timeFrom, QStringView timeTo, QStringView content,
                            const TTimingLimits &limits);
// The same for times already read as milliseconds.
TTimingResult CheckSubtitle(qint64 startMs, qint64 endMs, QStringView content, const TTimingLimits &limits);
// Sets or clears the problems of a start or an end near a cut but not on it.
void CheckCuts(TTimingResult &result, const TShotCutSnap &snap);
// How far a subtitle ending at `endMs` runs into the next one; 0 when it does not.
inline qint64 OverlapMs(qint64 endMs, qint64 nextStartMs)
{
    return endMs > nextStartMs ? endMs - nextStartMs : 0;
}
// Sets or clears the overlap of `result` against the subtitle after it; none after the last.
void CheckOverlap(TTimingResult &result, const TTimingResult *next);

TTimingSeverity Severity(TTimingProblems problems);
// The reasons for those of the result's problems that `shown` selects, one line each.
QStringList Reasons(const TTimingResult &result, const TTimingLimits &limits, TTimingProblems shown);
// The same with the distances to the cuts, for results checked against them.
QStringList Reasons(const TTimingResult &result, const TTimingLimits &limits, TTimingProblems shown,
                    const TShotCutSnap &snap);
// Full-width: CJK ideographs, kana, hangul, CJK punctuation and full-width forms.
bool IsFullWidth(char32_t character);

} // namespace TimingChecks
