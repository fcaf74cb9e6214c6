#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The subtitle file formats the program reads and writes.
enum class TSubtitleFormat { Srt, Ssa, WebVtt, Ttml, Sbv, Lrc, Bcc, MicroDvd, Sami };

struct TSubtitleFormatInfo {
    TSubtitleFormat Format;
    QString Name;           // for the command line and messages: "WebVTT"
    QString Key;            // short lower-case name the command line accepts: "vtt"
    QStringList Extensions; // without the dot, the first one is written
    QString Caption;        // for the file dialogs' type list
};

// The one list of formats that the recogniser, the file dialogs and the command line read.
namespace SubtitleFormats {
const std::vector<TSubtitleFormatInfo> &All();
const TSubtitleFormatInfo &Info(TSubtitleFormat format);
// By the extension of the last path component, ASCII letters compared without case.
std::optional<TSubtitleFormat> ByExtension(const QString &fileName);
// By Key, Name or an extension, without case.
std::optional<TSubtitleFormat> ByName(const QString &name);
// What the text looks like, from its beginning; nothing when it looks like none of them.
std::optional<TSubtitleFormat> ByContent(QStringView text);
// The content decides, then the extension; SRT when neither does.
TSubtitleFormat Recognize(const QString &fileName, QStringView text);
// Reads the beginning of the file (a few kilobytes) and recognises it; the extension alone
// when the file cannot be read.
TSubtitleFormat RecognizeFile(const QString &fileName);
// "所有支持的字幕 (...)" followed by one entry per format, for an open dialog.
QString OpenFilter();
// One entry per format, for a save dialog.
QString SaveFilter();
// The format of an entry of those filters; nothing for "all" or an unknown entry.
std::optional<TSubtitleFormat> ByFilter(const QString &filterEntry);
QString FilterEntry(TSubtitleFormat format);
} // namespace SubtitleFormats
