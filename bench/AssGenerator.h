#pragma once

#include "SrtGenerator.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Builds the benchmark's ASS scripts from the generated subtitles, so a script holds the
// same subtitles as the SRT file of the same size: a real script with script information,
// styles and an events section, its dialogue carrying override tags, "\N" breaks and commas
// in the text, with comment events in between.
//
// The SRT files of many subtitles run for days. A script's events are spread over at most
// `lastStartMs` instead, keeping their order and lengths, so that they overlap as in a
// densely typeset script; no real script runs past ten hours, where SSA times, which have
// a one-digit hour, stop sorting as text.
class TAssGenerator {
public:
    static constexpr int NineHoursMs = 9 * 3600 * 1000;

    TAssGenerator(const TSrtGenerator &subtitles, int lastStartMs);

    // What opening the script as SRT records must give, in file order: numbered by their
    // place among the dialogue events, times cut to hundredths, text without its tags.
    const std::vector<TGeneratedSubtitle> &Expected() const { return FExpected; }
    int CommentCount() const { return FCommentCount; }

    QByteArray Utf8WithBom() const;
    void WriteUtf8WithBom(const QString &fileName) const;

    // H:MM:SS.cc, hundredths cut.
    static QString AssTime(int ms);

private:
    QString FScript;
    std::vector<TGeneratedSubtitle> FExpected;
    int FCommentCount = 0;
};
