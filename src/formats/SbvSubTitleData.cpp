/*
 * Reads and writes SBV subtitles: a "start,end" clock line, text lines up to a blank line, and a
 * blank line between entries. Read walks the lines once with TLineWalker, turns each block into a
 * cue and records it in FKept. Write formats the times with FormatTimes::AppendClock and leaves
 * out blank text lines. Drops counts the cues that would lose such lines.
 */
#include "formats/SbvSubTitleData.h"

#include "formats/FormatTimes.h"
#include "formats/LineWalker.h"
#include <QCoreApplication>

std::vector<TCue> TSbvSubTitleData::Read(QStringView text)
{
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    TLineWalker lines(text);
    QStringView line;
    bool more = lines.Next(line);
    while (more) {
        // Blank lines between entries, including several in a row, are skipped.
        if (line.trimmed().isEmpty()) {
            more = lines.Next(line);
            continue;
        }
        const int number = lines.Number();
        const QStringView timing = line.trimmed();
        const qsizetype comma = timing.indexOf(u',');
        // Both halves of the line must parse as clocks. A line with no comma gives -1 for both and
        // is reported below.
        const qint64 from = comma < 0 ? -1 : FormatTimes::ParseClock(timing.first(comma));
        const qint64 to = comma < 0 ? -1 : FormatTimes::ParseClock(timing.sliced(comma + 1));
        // The text runs to the next blank line; its lines follow each other in the text.
        QStringView body;
        // The body view is stretched from its first line to the end of the latest one, so it keeps
        // the line breaks between them for TableText. The loop stops with line on the blank line,
        // which the outer loop then skips.
        while ((more = lines.Next(line)) && !line.trimmed().isEmpty())
            body = body.isNull() ? line : QStringView(body.data(), line.data() + line.size());
        if (from < 0 || to < 0) {
            Problem(number, QCoreApplication::translate("TSbvSubTitleData", "不是“开始,结束”时间行"));
            // The text lines of an entry with bad timing have already been consumed, so reading
            // continues cleanly at the next entry.
            continue;
        }
        TKeptCue kept;
        kept.Cue = {from, to, TableText(body)};
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

QString TSbvSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out;
    out.reserve(SizeHint(cues, 32));
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        if (i > 0)
            out += u'\n';
        FormatTimes::AppendClock(out, cue.From, 1, u'.');
        out += u',';
        FormatTimes::AppendClock(out, cue.To, 1, u'.');
        out += u'\n';
        TLineWalker lines(cue.Text);
        for (QStringView line; lines.Next(line);) {
            // A CR LF break leaves the CR on the line. It is removed so every written line ends
            // with LF alone.
            if (line.endsWith(u'\r'))
                line.chop(1);
            // Blank lines inside a cue are left out, because in SBV a blank line ends the entry.
            if (!line.trimmed().isEmpty())
                out.append(line).append(u'\n');
        }
    }
    return out;
}

QStringList TSbvSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    int blank = 0;
    for (const TCue &cue : cues)
        blank += cue.Text.trimmed().contains(QStringLiteral("\n\r\n")) ? 1 : 0;
    return blank == 0 ? QStringList() : QStringList{QCoreApplication::translate("TSbvSubTitleData", "%1 条字幕中的空行（SBV 的字幕内不能有空行）").arg(blank)};
}
