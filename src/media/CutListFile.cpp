/*
 * Reads cut lists into TShotCut values: the text is split into lines, a byte order mark, comments,
 * ffprobe's CSV fields and header words are stripped, and each remaining line is read as a frame
 * number, seconds, a clock time or a timecode. With a frame length, times are snapped onto the
 * start of the nearest frame. One unreadable line clears every cut and returns an error instead.
 * The cuts read are sorted and thinned by Merged with an empty second list.
 */
#include "media/CutListFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace CutListFile {

qint64 FrameStartMs(qint64 frame, double frameMs)
{
    // At 40 ms a frame, frame 3 gives 120; the 1e-6 keeps a product such as 120.0000001 from
    // rounding up to 121. At 41.708 ms, frame 1 gives 42.
    return std::max<qint64>(0, qint64(std::ceil(double(frame) * frameMs - 1e-6)));
}

namespace {

struct TLine {
    bool IsFrame = false;
    qint64 Frame = 0;
    double Ms = 0;
};

// Reads one entry; false when the line is not one.
bool ReadLine(const QString &line, double frameMs, TLine &entry)
{
    static const QRegularExpression frameNumber(QStringLiteral("^\\d+$"));
    // Seconds need a fraction; bare digits are already taken as a frame number above.
    static const QRegularExpression seconds(QStringLiteral("^\\d+[.,]\\d+$"));
    static const QRegularExpression clock(QStringLiteral("^(?:(\\d+):)?(\\d{1,2}):(\\d{1,2})(?:[.,](\\d{1,3}))?$"));
    static const QRegularExpression timecode(QStringLiteral("^(\\d+):(\\d{1,2}):(\\d{1,2})[:;](\\d{1,3})$"));
    if (frameNumber.match(line).hasMatch()) {
        entry.IsFrame = true;
        bool ok = false;
        entry.Frame = line.toLongLong(&ok);
        return ok;
    }
    if (seconds.match(line).hasMatch()) {
        entry.Ms = QString(line).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 1000.0;
        return true;
    }
    // Without a frame length a timecode such as "00:00:51:12" matches no other pattern and ends as
    // an error. At 40 ms it reads 51000 + 12 × 40 = 51480 ms.
    if (const auto match = timecode.match(line); match.hasMatch() && frameMs > 0) {
        entry.Ms = (match.captured(1).toLongLong() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt())
                       * 1000.0
                   + match.captured(4).toInt() * frameMs;
        // Only minutes and seconds are checked; the frame count is not compared with the frame
        // rate.
        return match.captured(2).toInt() < 60 && match.captured(3).toInt() < 60;
    }
    if (const auto match = clock.match(line); match.hasMatch()) {
        const QString fraction = match.captured(4);
        entry.Ms = (match.captured(1).toLongLong() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt())
                       * 1000.0
                   + (fraction.isEmpty() ? 0 : fraction.toInt() * std::pow(10.0, 3 - fraction.size()));
        // Without hours the first field is minutes and goes unchecked, so "75:30" is 75 minutes 30
        // seconds.
        return match.captured(3).toInt() < 60 && (match.captured(1).isEmpty() || match.captured(2).toInt() < 60);
    }
    return false;
}

// ffprobe's CSV output names the section first ("frame,12.345000") or not ("12.345000,"), and
// may add fields such as side_data: the entry is the first field. A comma followed by a digit
// is a decimal comma ("2,41"), not a field separator.
QString WithoutCsvFields(QString line)
{
    static const QRegularExpression sectionName(QStringLiteral("^[A-Za-z_]+,"));
    // Everything from the first comma not followed by a digit goes: "frame,12.345000" and
    // "12.345000," both become "12.345000", while "2,41" stays.
    static const QRegularExpression otherFields(QStringLiteral(",(?!\\d).*$"));
    line.remove(sectionName);
    line.remove(otherFields);
    return line.trimmed();
}

} // namespace

TResult Parse(const QByteArray &text, double frameMs)
{
    TResult result;
    const QStringList lines = QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int number = 0;
    for (QString line : lines) {
        ++number;
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        line = WithoutCsvFields(line);
        if (line.isEmpty() || !line.at(0).isDigit())
            continue; // a header such as "fps 25" or "# keyframe format"
        TLine entry;
        if (!ReadLine(line, frameMs, entry)) {
            result.Cuts.clear();
            // At most 40 characters of the line are quoted in the message.
            result.Error = QCoreApplication::translate("CutListFile", "第 %1 行不是镜头切换的帧号或时间：%2").arg(number).arg(line.left(40));
            return result;
        }
        if (entry.IsFrame && frameMs <= 0) {
            result.Cuts.clear();
            result.Error = QCoreApplication::translate("CutListFile", "列表中是帧号，需先打开视频得知帧率才能读取。");
            return result;
        }
        TShotCut cut;
        if (entry.IsFrame) {
            cut.Frame = entry.Frame;
            cut.TimeMs = FrameStartMs(entry.Frame, frameMs);
        } else {
            cut.TimeMs = std::llround(entry.Ms);
            // At 40 ms, "51.468" is frame round(1286.7) = 1287, whose start is 51480 ms.
            cut.Frame = frameMs > 0 ? std::llround(entry.Ms / frameMs) : 0;
            if (frameMs > 0)
                cut.TimeMs = FrameStartMs(cut.Frame, frameMs); // on the frame's start, as detected cuts are
        }
        result.Cuts.append(cut);
    }
    result.Cuts = Merged(result.Cuts, {}, frameMs);
    return result;
}

TResult Read(const QString &fileName, double frameMs)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QCoreApplication::translate("CutListFile", "无法读取镜头切换列表：%1（%2）").arg(fileName, file.errorString())};
    return Parse(file.readAll(), frameMs);
}

QVector<TShotCut> Merged(const QVector<TShotCut> &first, const QVector<TShotCut> &second, double frameMs)
{
    // At least 1 ms apart, so without a frame length only cuts at the same millisecond count once;
    // at 40 ms a frame cuts closer than 20 ms do.
    const double apart = std::max(1.0, frameMs / 2.0);
    const auto byTime = [](const TShotCut &a, const TShotCut &b) { return a.TimeMs < b.TimeMs; };
    // Each list on its own, in order and without repeats.
    const auto cleaned = [&](QVector<TShotCut> cuts) {
        std::stable_sort(cuts.begin(), cuts.end(), byTime);
        QVector<TShotCut> kept;
        for (const TShotCut &cut : cuts)
            if (kept.isEmpty() || double(cut.TimeMs - kept.last().TimeMs) >= apart)
                kept.append(cut);
        return kept;
    };
    QVector<TShotCut> merged = cleaned(first);
    // The second list's cuts are tested only against the first list's; the cleaning step already
    // keeps them apart from each other.
    const QVector<TShotCut> base = merged;
    for (const TShotCut &cut : cleaned(second)) {
        // The first base cut not earlier than `cut`, so the only neighbours to check are it and
        // the one before it.
        const auto at = std::lower_bound(base.begin(), base.end(), cut, byTime);
        const bool nearAfter = at != base.end() && double(at->TimeMs - cut.TimeMs) < apart;
        const bool nearBefore = at != base.begin() && double(cut.TimeMs - (at - 1)->TimeMs) < apart;
        if (!nearAfter && !nearBefore)
            merged.append(cut);
    }
    // The second list's cuts were appended at the end and have to be put back into time order.
    std::stable_sort(merged.begin(), merged.end(), byTime);
    return merged;
}

} // namespace CutListFile
