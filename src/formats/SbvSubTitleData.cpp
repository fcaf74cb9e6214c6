#include "formats/SbvSubTitleData.h"

#include "formats/FormatTimes.h"
#include <QCoreApplication>

std::vector<TCue> TSbvSubTitleData::Read(QStringView text)
{
    std::vector<TCue> cues;
    const QList<QStringView> lines = text.split(u'\n');
    qsizetype i = 0;
    while (i < lines.size()) {
        if (lines[i].trimmed().isEmpty()) {
            ++i;
            continue;
        }
        const int number = int(i) + 1;
        const QStringView timing = lines[i].trimmed();
        const qsizetype comma = timing.indexOf(u',');
        const qint64 from = comma < 0 ? -1 : FormatTimes::ParseClock(timing.first(comma));
        const qint64 to = comma < 0 ? -1 : FormatTimes::ParseClock(timing.sliced(comma + 1));
        QStringList body;
        for (++i; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i)
            body << lines[i].toString();
        if (from < 0 || to < 0) {
            Problem(number, QCoreApplication::translate("TSbvSubTitleData", "不是“开始,结束”时间行"));
            continue;
        }
        TKeptCue kept;
        kept.Cue = {from, to, body.join(QStringLiteral("\r\n"))};
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

QString TSbvSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out;
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        if (i > 0)
            out += u'\n';
        out += FormatTimes::Clock(cue.From, 1, u'.') + u',' + FormatTimes::Clock(cue.To, 1, u'.') + u'\n';
        for (QStringView line : QStringView(cue.Text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                out += line.toString() + u'\n';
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
