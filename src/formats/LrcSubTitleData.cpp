/*
 * Turns LRC text into cues and back. Read walks the lines, collects every leading time tag for a
 * lyric, keeps ID-tag lines whole in FTags and takes [offset:] into FOffset. The timed lines are
 * then sorted, and each gets the start of the next later line as its end. Write puts FTags first,
 * adds the offset back, and writes an empty time line wherever an end cannot be told from the next
 * start.
 */
#include "formats/LrcSubTitleData.h"

#include "formats/FormatTimes.h"
#include "formats/LineWalker.h"

#include <algorithm>
#include <QCoreApplication>

namespace {

// mm:ss, mm:ss.xx or mm:ss:xx, minutes unbounded; -1 for anything else.
qint64 LrcTime(QStringView tag)
{
    const qsizetype colon = tag.indexOf(u':');
    // Refuses a tag with no colon, or with nothing before it.
    if (colon <= 0)
        return -1;
    const qint64 minutes = FormatTimes::ParseCount(tag.first(colon));
    QStringView rest = tag.sliced(colon + 1);
    qsizetype fractionAt = rest.indexOf(u'.');
    // A second colon may stand for the point: "01:02:50" reads as "01:02.50".
    if (fractionAt < 0)
        fractionAt = rest.indexOf(u':');
    const qint64 seconds = FormatTimes::ParseCount(fractionAt < 0 ? rest : rest.first(fractionAt));
    if (minutes < 0 || minutes > 6'000'000 || seconds < 0 || seconds > 59)
        return -1;
    qint64 fraction = 0;
    if (fractionAt >= 0) {
        const QStringView digits = rest.sliced(fractionAt + 1);
        // At most three fraction digits are taken, then scaled to milliseconds below: "01:02.5"
        // gives 5, then 500, so (1 × 60 + 2) × 1000 + 500 = 62500.
        fraction = FormatTimes::ParseCount(digits.first(std::min<qsizetype>(digits.size(), 3)));
        if (fraction < 0 || digits.size() > 3)
            return -1;
        for (qsizetype n = digits.size(); n < 3; ++n)
            fraction *= 10;
    }
    return (minutes * 60 + seconds) * 1000 + fraction;
}

void AppendLrcTag(QString &out, qint64 ms)
{
    ms = std::max<qint64>(ms, 0);
    // Rounded to centiseconds: 62500 ms is 6250, written "[01:02.50]"; 1235 ms becomes 124,
    // written "[00:01.24]".
    const qint64 centis = (ms + 5) / 10;
    out += u'[';
    FormatTimes::AppendNumber(out, centis / 6000, 2);
    out += u':';
    FormatTimes::AppendNumber(out, centis / 100 % 60, 2);
    out += u'.';
    FormatTimes::AppendNumber(out, centis % 100, 2);
    out += u']';
}

struct TTimedLine {
    qint64 Start;
    // The read position, so that lines with equal starts keep file order through the sort.
    qint64 Order;
    QStringView Text;
};

} // namespace

std::vector<TCue> TLrcSubTitleData::Read(QStringView text)
{
    FTags.clear();
    // FTags and FOffset start afresh for each text read.
    FOffset = 0;
    std::vector<TTimedLine> timed;
    std::vector<qint64> starts;
    TLineWalker lines(text);
    for (QStringView line; lines.Next(line);) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        qsizetype at = 0;
        starts.clear();
        bool tag = false;
        while (at < line.size() && line[at] == u'[') {
            const qsizetype close = line.indexOf(u']', at);
            if (close < 0)
                break;
            const QStringView inside = line.sliced(at + 1, close - at - 1);
            const qint64 start = LrcTime(inside);
            if (start >= 0) {
                starts.push_back(start);
            } else if (starts.empty() && inside.contains(u':')) {
                tag = true;
                if (inside.startsWith(u"offset:", Qt::CaseInsensitive)) {
                    bool ok = false;
                    // Skips "offset:"; a value that is not a whole number leaves the offset as it
                    // was.
                    const qint64 offset = inside.sliced(7).trimmed().toLongLong(&ok);
                    if (ok)
                        FOffset = offset;
                }
            } else {
                break;
            }
            at = close + 1;
        }
        if (starts.empty()) {
            if (tag)
                FTags += line.toString() + u'\n';
            else
                Problem(lines.Number(), QCoreApplication::translate("TLrcSubTitleData", "没有时间标签"));
            continue;
        }
        const QStringView lyric = line.sliced(at).trimmed();
        // Every time tag of the line gives an entry with the same lyric, moved by the offset and
        // held at zero or later: offset 500 and tag 00:00.20 give 0.
        for (qint64 start : starts)
            timed.push_back({std::max<qint64>(start - FOffset, 0), qint64(timed.size()), lyric});
    }
    std::sort(timed.begin(), timed.end(),
              [](const TTimedLine &a, const TTimedLine &b) { return a.Start != b.Start ? a.Start < b.Start : a.Order < b.Order; });
    // A line ends where the next line with a later start begins; found from the back, so that
    // many lines at one time cost no more than others.
    std::vector<qint64> ends(timed.size());
    for (size_t i = timed.size(); i-- > 0;) {
        if (i + 1 == timed.size())
            ends[i] = timed[i].Start + LastLineMs;
        else
            ends[i] = timed[i + 1].Start > timed[i].Start ? timed[i + 1].Start : ends[i + 1];
    }
    std::vector<TCue> cues;
    cues.reserve(timed.size());
    for (size_t i = 0; i < timed.size(); ++i) {
        if (timed[i].Text.isEmpty())
            continue;   // a line that only ends the one before it
        TKeptCue kept;
        kept.Cue = {timed[i].Start, ends[i], timed[i].Text.toString()};
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

QString TLrcSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out;
    out.reserve(SizeHint(cues, 28) + FTags.size());
    out += FTags;
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        // Adding FOffset undoes the subtraction made on reading.
        AppendLrcTag(out, cue.From + FOffset);
        // One line a lyric: its line breaks become spaces.
        const QStringView lyric = QStringView(cue.Text).trimmed();
        for (qsizetype c = 0; c < lyric.size(); ++c) {
            // CR LF is one break, so it gives one space.
            if (lyric[c] == u'\r' && c + 1 < lyric.size() && lyric[c + 1] == u'\n')
                ++c;
            out += lyric[c] == u'\n' ? QChar(u' ') : lyric[c];
        }
        out += u'\n';
        const bool last = i + 1 == cues.size();
        const qint64 nextStart = last ? -1 : cues[i + 1].From;
        // A gap before the next line, or an end other than the default one after the last,
        // is written as an empty line at the end time.
        if ((last && cue.To != cue.From + LastLineMs) || (!last && cue.To < nextStart)) {
            AppendLrcTag(out, cue.To + FOffset);
            out += u'\n';
        }
    }
    return out;
}

QStringList TLrcSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    QStringList drops;
    int breaks = 0;
    int overlaps = 0;
    for (size_t i = 0; i < cues.size(); ++i) {
        breaks += cues[i].Text.contains(u'\n') ? 1 : 0;
        overlaps += i + 1 < cues.size() && cues[i].To > cues[i + 1].From ? 1 : 0;
    }
    if (breaks > 0)
        drops << QCoreApplication::translate("TLrcSubTitleData", "%1 条字幕中的换行（LRC 每行一句，换行变为空格）").arg(breaks);
    if (overlaps > 0)
        drops << QCoreApplication::translate("TLrcSubTitleData", "%1 条字幕与下一条重叠部分的结束时间（LRC 一行在下一行开始时结束）").arg(overlaps);
    // Always listed, since every time is rounded to centiseconds.
    drops << QCoreApplication::translate("TLrcSubTitleData", "毫秒精度（LRC 的时间精确到百分之一秒）");
    return drops;
}

QStringList TLrcSubTitleData::KeptBeyondTable() const
{
    return FTags.isEmpty() ? QStringList() : QStringList{QCoreApplication::translate("TLrcSubTitleData", "LRC 的标签（[ti:]、[ar:] 等）")};
}
