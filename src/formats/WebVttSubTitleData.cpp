#include "formats/WebVttSubTitleData.h"

#include "formats/FormatTimes.h"

#include <QRegularExpression>
#include <algorithm>
#include <QCoreApplication>

namespace {

struct TBlock {
    int FirstLine = 0;          // 1-based line number of its first line
    QList<QStringView> Lines;
};

std::vector<TBlock> Blocks(QStringView text)
{
    std::vector<TBlock> blocks;
    TBlock current;
    int number = 0;
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (line.trimmed().isEmpty()) {
            if (!current.Lines.isEmpty())
                blocks.push_back(std::move(current));
            current = TBlock();
            continue;
        }
        if (current.Lines.isEmpty())
            current.FirstLine = number;
        current.Lines.append(line);
    }
    if (!current.Lines.isEmpty())
        blocks.push_back(std::move(current));
    return blocks;
}

QString Joined(const QList<QStringView> &lines, qsizetype from, QStringView separator)
{
    QString text;
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (i > from)
            text += separator;
        text += lines[i];
    }
    return text;
}

QString BlockText(const TBlock &block)
{
    return Joined(block.Lines, 0, u"\n");
}

// The timing line's index in a cue block, or -1 for a block that is not a cue.
int TimingLine(const TBlock &block)
{
    if (block.Lines[0].contains(u"-->"))
        return 0;
    if (block.Lines.size() > 1 && block.Lines[1].contains(u"-->"))
        return 1;
    return -1;
}

// The character references of the format that stand for characters its text cannot hold
// as they are; tags stay.
QString Decoded(QString text)
{
    if (!text.contains(u'&'))
        return text;
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

TTextEncoding TWebVttSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    // The format is UTF-8 by definition.
    return wanted.Form() == TTextEncoding::Utf8Bom ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

std::vector<TCue> TWebVttSubTitleData::Read(QStringView text)
{
    std::vector<TCue> cues;
    FHead.clear();
    FTail.clear();
    FHasSettingsOrIds = false;
    const std::vector<TBlock> blocks = Blocks(text);
    if (blocks.empty() || !blocks[0].Lines[0].startsWith(u"WEBVTT"))
        Problem(1, QCoreApplication::translate("TWebVttSubTitleData", "缺少“WEBVTT”文件头"));
    QString pending;   // blocks since the last cue
    for (size_t b = 0; b < blocks.size(); ++b) {
        const TBlock &block = blocks[b];
        const int timing = b == 0 && block.Lines[0].startsWith(u"WEBVTT") ? -1 : TimingLine(block);
        if (timing < 0) {
            pending += BlockText(block) + QStringLiteral("\n\n");
            if (b > 0 && !block.Lines[0].startsWith(u"NOTE") && !block.Lines[0].startsWith(u"STYLE")
                && !block.Lines[0].startsWith(u"REGION"))
                Problem(block.FirstLine, QCoreApplication::translate("TWebVttSubTitleData", "既不是字幕也不是注释的段落，保留原样"));
            continue;
        }
        const QStringView line = block.Lines[timing];
        const qsizetype arrow = line.indexOf(u"-->");
        const qint64 from = FormatTimes::ParseClock(line.first(arrow));
        QStringView after = line.sliced(arrow + 3).trimmed();
        // The end time runs to the first white space, where the cue settings begin.
        const auto spaceAt = std::find_if(after.begin(), after.end(), [](QChar c) { return c.isSpace(); });
        const qsizetype space = spaceAt == after.end() ? -1 : spaceAt - after.begin();
        const qint64 to = FormatTimes::ParseClock(space < 0 ? after : after.first(space));
        if (from < 0 || to < 0) {
            Problem(block.FirstLine + timing, QCoreApplication::translate("TWebVttSubTitleData", "时间无法读出"));
            continue;
        }
        TKeptCue kept;
        kept.Cue = {from, to, Decoded(Joined(block.Lines, timing + 1, u"\r\n"))};
        kept.Raw = Joined(block.Lines, timing + 1, u"\n");
        kept.Id = timing == 1 ? block.Lines[0].toString() : QString();
        kept.Settings = space < 0 ? QString() : after.sliced(space).trimmed().toString();
        FHasSettingsOrIds = FHasSettingsOrIds || !kept.Id.isEmpty() || !kept.Settings.isEmpty();
        if (cues.empty())
            FHead = std::exchange(pending, QString());
        else
            kept.Before = std::exchange(pending, QString());
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    if (cues.empty())
        FHead = pending;
    else
        FTail = pending;
    return cues;
}

QString TWebVttSubTitleData::Payload(const QString &text)
{
    static const QRegularExpression notTag(QStringLiteral("<(?![a-zA-Z/0-9])"));
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line.toString();
    }
    QString payload = lines.join(u'\n');
    payload.replace(u'&', QStringLiteral("&amp;"));
    payload.replace(notTag, QStringLiteral("&lt;"));
    payload.replace(QStringLiteral("-->"), QStringLiteral("--&gt;"));
    payload.replace(QChar(0xA0), QStringLiteral("&nbsp;"));
    return payload;
}

QString TWebVttSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out = FHead.isEmpty() ? QStringLiteral("WEBVTT\n\n") : FHead;
    if (!out.endsWith(QStringLiteral("\n\n")))
        out += out.endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral("\n\n");
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        const TKeptCue *kept = FKept.Match(cue);
        if (i > 0)
            out += u'\n';
        if (kept) {
            out += kept->Before;
            if (!kept->Id.isEmpty())
                out += kept->Id + u'\n';
        }
        out += FormatTimes::Clock(cue.From, 2, u'.') + QStringLiteral(" --> ") + FormatTimes::Clock(cue.To, 2, u'.');
        if (kept && !kept->Settings.isEmpty())
            out += u' ' + kept->Settings;
        out += u'\n';
        const QString payload = kept && kept->Cue.Text == cue.Text ? kept->Raw : Payload(cue.Text);
        if (!payload.isEmpty())
            out += payload + u'\n';
    }
    if (!FTail.isEmpty())
        out += u'\n' + FTail.chopped(1);
    return out;
}

QStringList TWebVttSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    int blank = 0;
    for (const TCue &cue : cues) {
        const QString trimmed = cue.Text.trimmed();
        if (trimmed.contains(QStringLiteral("\n\r\n")) || trimmed.contains(QStringLiteral("\n\n")))
            ++blank;
    }
    if (blank == 0)
        return {};
    return {QCoreApplication::translate("TWebVttSubTitleData", "%1 条字幕中的空行（WebVTT 的字幕内不能有空行）").arg(blank)};
}

QStringList TWebVttSubTitleData::KeptBeyondTable() const
{
    QStringList kept;
    if (FHasSettingsOrIds)
        kept << QCoreApplication::translate("TWebVttSubTitleData", "WebVTT 的字幕标识与位置设置");
    if (FHead.contains(QStringLiteral("\nSTYLE")) || FHead.contains(QStringLiteral("\nREGION")))
        kept << QCoreApplication::translate("TWebVttSubTitleData", "WebVTT 的 STYLE/REGION 块");
    bool notes = FHead.contains(QStringLiteral("\nNOTE")) || !FTail.isEmpty();
    for (int i = 0; i < FKept.Count() && !notes; ++i)
        notes = !FKept.At(i).Before.isEmpty();
    if (notes)
        kept << QCoreApplication::translate("TWebVttSubTitleData", "WebVTT 的 NOTE 注释");
    return kept;
}
