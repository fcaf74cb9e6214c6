/*
 * Reads WebVTT into cues by splitting the text into blocks at blank lines, and writes cues back.
 * While reading, the first block is taken as the header. Blocks with a timing line become cues
 * through ReadCue. Every other block is collected in pending, which goes to FHead before the first
 * cue, to the next cue's Before, or to FTail after the last cue. Write replays FHead, then for
 * each cue its Before, identifier and settings, followed by the raw payload when the text is
 * unchanged or a payload built by AppendPayload otherwise.
 */
#include "formats/WebVttSubTitleData.h"

#include "formats/FormatTimes.h"

#include "formats/LineWalker.h"
#include "formats/TextScan.h"

#include <algorithm>
#include <QCoreApplication>

namespace {

// A block of consecutive lines that are not blank, as views of the text read.
struct TBlock {
    int FirstLine = 0;          // 1-based line number of its first line
    std::vector<QStringView> Lines;
};

// An empty line, or one of only white space as QChar::isSpace judges it, ends a block.
bool IsBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// The lines of the block from `from` on as they stand in the text, LF between them: the
// lines of a block follow each other in the text.
QStringView Span(const TBlock &block, size_t from)
{
    // A cue block made of only its timing line has no payload, so this gives an empty view.
    if (from >= block.Lines.size())
        return {};
    const QStringView first = block.Lines[from];
    const QStringView last = block.Lines.back();
    // The view runs from the first line's start to the last line's end, so nothing is copied and
    // the separators stand as in the text. This relies on all the lines pointing into one text, in
    // order.
    return QStringView(first.data(), last.data() + last.size());
}

// The timing line's index in a cue block, or -1 for a block that is not a cue.
int TimingLine(const TBlock &block)
{
    // The timing line is the block's first line, or its second when the first is an identifier.
    // "-->" anywhere in that line is enough.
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
    // Most payloads have no reference, and they are returned untouched.
    if (!text.contains(u'&'))
        return text;
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"));
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

bool OpensTag(QChar c)
{
    // Digits are allowed, so a timestamp tag such as "<00:01.000>" also counts as a tag.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/';
}

// Appends the payload for a text of the table (see Payload); false when it has no line.
bool AppendPayload(QString &out, QStringView text)
{
    // Splits at LF, drops a CR at a line's end and skips blank lines, because a blank line would
    // end the cue. For example, "a\r\n\r\nb" gives "a\nb".
    qsizetype from = 0;
    bool any = false;
    // The `<=` lets the last line be read whether or not the text ends with LF. For "a\n", the
    // empty final slice is blank and skipped.
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (IsBlank(line))
            continue;
        if (any)
            out.append(u'\n');
        any = true;
        const auto special = [](char16_t c) { return c == u'&' || c == u'<' || c == u'-' || c == 0xA0; };
        AppendWithSpecials(out, line, special, [&](qsizetype i) {
            const QChar c = line[i];
            if (c == u'&') {
                out.append(u"&amp;");
            } else if (c == u'<') {
                // "<i>" stays markup. In "a < b" the '<' is followed by a space, so it is written
                // as "&lt;".
                const bool tag = i + 1 < line.size() && OpensTag(line[i + 1]);
                out.append(tag ? QStringView(u"<") : QStringView(u"&lt;"));
            } else if (c == u'-' && i + 2 < line.size() && line[i + 1] == u'-' && line[i + 2] == u'>') {
                out.append(u"--&gt;");
                return i + 2;
            } else if (c == QChar(0xA0)) {
                out.append(u"&nbsp;");
            } else {
                out.append(c);
            }
            return i;
        });
    }
    return any;
}

} // namespace

TTextEncoding TWebVttSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    // The format is UTF-8 by definition.
    return wanted.Form() == TTextEncoding::Utf8Bom ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

std::vector<TCue> TWebVttSubTitleData::Read(QStringView text)
{
    // Header, tail and flag are reset so that a second Read does not inherit them.
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    FHead.clear();
    FTail.clear();
    FHasSettingsOrIds = false;
    QString pending;   // blocks since the last cue
    TBlock block;
    int blockCount = 0;
    const auto takeBlock = [&] {
        if (block.Lines.empty())
            return;
        // The first block is counted even when it is not a header.
        const bool first = blockCount++ == 0;
        // A first block starting with WEBVTT is never a cue, even if it holds "-->". It goes into
        // pending along with its other lines.
        const bool header = first && block.Lines[0].startsWith(u"WEBVTT");
        if (first && !header)
            Problem(1, QCoreApplication::translate("TWebVttSubTitleData", "缺少“WEBVTT”文件头"));
        const int timing = header ? -1 : TimingLine(block);
        if (timing < 0) {
            // Each non-cue block is stored verbatim, followed by a blank line, so Write can replay
            // it as it stood.
            pending.append(Span(block, 0)).append(u"\n\n");
            // NOTE, STYLE and REGION blocks are kept without a problem. Any other non-cue block
            // after the first is kept with one.
            if (!first && !block.Lines[0].startsWith(u"NOTE") && !block.Lines[0].startsWith(u"STYLE")
                && !block.Lines[0].startsWith(u"REGION"))
                Problem(block.FirstLine, QCoreApplication::translate("TWebVttSubTitleData", "既不是字幕也不是注释的段落，保留原样"));
        } else {
            ReadCue(block.Lines, block.FirstLine, timing, Span(block, size_t(timing) + 1), pending, cues);
        }
        block.Lines.clear();
    };
    TLineWalker lines(text);
    // A blank line closes the current block. The takeBlock after the loop closes a last block that
    // has no blank line after it.
    for (QStringView line; lines.Next(line);) {
        if (IsBlank(line)) {
            takeBlock();
            continue;
        }
        if (block.Lines.empty())
            block.FirstLine = lines.Number();
        block.Lines.push_back(line);
    }
    takeBlock();
    if (blockCount == 0)
        Problem(1, QCoreApplication::translate("TWebVttSubTitleData", "缺少“WEBVTT”文件头"));
    // With no cue, every block, header included, belongs to FHead. Otherwise what follows the last
    // cue is FTail.
    if (cues.empty())
        FHead = pending;
    else
        FTail = pending;
    return cues;
}

void TWebVttSubTitleData::ReadCue(const std::vector<QStringView> &lines, int firstLine, int timing, QStringView payload,
                                  QString &pending, std::vector<TCue> &cues)
{
    const QStringView line = lines[size_t(timing)];
    const qsizetype arrow = line.indexOf(u"-->");
    // Only the first "-->" splits the line into the start time and the rest.
    const qint64 from = FormatTimes::ParseClock(line.first(arrow));
    QStringView after = line.sliced(arrow + 3).trimmed();
    // The end time runs to the first white space, where the cue settings begin.
    const auto spaceAt = std::find_if(after.begin(), after.end(), [](QChar c) { return c.isSpace(); });
    const qsizetype space = spaceAt == after.end() ? -1 : spaceAt - after.begin();
    const qint64 to = FormatTimes::ParseClock(space < 0 ? after : after.first(space));
    // A block whose times cannot be read is dropped with a problem. Its pending blocks stay, to go
    // before the next cue.
    if (from < 0 || to < 0) {
        Problem(firstLine + timing, QCoreApplication::translate("TWebVttSubTitleData", "时间无法读出"));
        return;
    }
    TKeptCue kept;
    kept.Raw = payload.toString();
    // Most payloads are one line without references: the table's text is then the payload itself.
    kept.Cue = {from, to, kept.Raw.contains(u'\n') || kept.Raw.contains(u'&') ? Decoded(TableText(kept.Raw)) : kept.Raw};
    // An identifier exists only when the timing line is the block's second line.
    kept.Id = timing == 1 ? lines[0].toString() : QString();
    kept.Settings = space < 0 ? QString() : after.sliced(space).trimmed().toString();
    FHasSettingsOrIds = FHasSettingsOrIds || !kept.Id.isEmpty() || !kept.Settings.isEmpty();
    // Blocks met before the first cue join the header in FHead. Later ones travel with the cue
    // they precede.
    if (cues.empty())
        FHead = std::exchange(pending, QString());
    else
        kept.Before = std::exchange(pending, QString());
    cues.push_back(kept.Cue);
    FKept.Add(std::move(kept));
}

QString TWebVttSubTitleData::Payload(const QString &text)
{
    QString payload;
    AppendPayload(payload, text);
    return payload;
}

QString TWebVttSubTitleData::Write(const std::vector<TCue> &cues)
{
    QString out;
    out.reserve(SizeHint(cues, 48) + FHead.size() + FTail.size());
    // With no kept head, a bare header is written.
    out += FHead.isEmpty() ? QStringLiteral("WEBVTT\n\n") : FHead;
    // The head must end with a blank line: "WEBVTT" gains "\n\n" and "WEBVTT\n" gains "\n".
    if (!out.endsWith(QStringLiteral("\n\n")))
        out += out.endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral("\n\n");
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        const TKeptCue *kept = FKept.Match(cue);
        // One LF after the previous cue's last line gives the blank line between cues. Before
        // already ends in a blank line, so the timing line follows it directly.
        if (i > 0)
            out += u'\n';
        if (kept) {
            out += kept->Before;
            if (!kept->Id.isEmpty())
                out.append(kept->Id).append(u'\n');
        }
        FormatTimes::AppendClock(out, cue.From, 2, u'.');
        out += u" --> ";
        FormatTimes::AppendClock(out, cue.To, 2, u'.');
        if (kept && !kept->Settings.isEmpty())
            out.append(u' ').append(kept->Settings);
        out += u'\n';
        if (kept && kept->Cue.Text == cue.Text) {
            // An empty kept payload writes nothing, leaving the timing line alone.
            if (!kept->Raw.isEmpty())
                out.append(kept->Raw).append(u'\n');
        } else if (AppendPayload(out, cue.Text)) {
            out += u'\n';
        }
    }
    if (!FTail.isEmpty())
        out.append(u'\n').append(QStringView(FTail).chopped(1));
    return out;
}
// A cue's text with an empty line inside it, as LF LF or LF CR LF, is counted. AppendPayload
// leaves such lines out.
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
    // The search starts at "\n", so it finds STYLE or REGION only at a line's start after the
    // header.
    if (FHead.contains(QStringLiteral("\nSTYLE")) || FHead.contains(QStringLiteral("\nREGION")))
        kept << QCoreApplication::translate("TWebVttSubTitleData", "WebVTT 的 STYLE/REGION 块");
    // Any tail counts as notes whatever it holds, as does a NOTE in the head or any block kept
    // before a cue.
    bool notes = FHead.contains(QStringLiteral("\nNOTE")) || !FTail.isEmpty();
    for (int i = 0; i < FKept.Count() && !notes; ++i)
        notes = !FKept.At(i).Before.isEmpty();
    if (notes)
        kept << QCoreApplication::translate("TWebVttSubTitleData", "WebVTT 的 NOTE 注释");
    return kept;
}
