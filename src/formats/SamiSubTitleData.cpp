/*
 * Reads SAMI text into cues and writes cues back as SAMI. Read keeps the text before the first
 * SYNC as the head and the text from </BODY> on as the tail. It walks the SYNC tags in order: each
 * SYNC's start time ends the cues that are still open, and ReadParagraphs opens new cues from that
 * SYNC's paragraphs. Classes are collected in step with the cues and stored in FKept only after
 * every end time is set, so Write can match each cue back to its class. Write emits the kept head
 * or a default header, then the cues, then the kept tail or a default ending.
 */
#include "formats/SamiSubTitleData.h"

#include "formats/FormatTimes.h"
#include "formats/SamiMarkup.h"
#include <QCoreApplication>

using namespace SamiMarkup;

std::vector<TCue> TSamiSubTitleData::Read(QStringView text)
{
    // Clearing these fields keeps a second Read on the same object from reusing the previous
    // file's head, tail or default class.
    FHead.clear();
    FTail.clear();
    FDefaultClass.clear();
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    const TTag first = NextSync(text, 0);
    // With no SYNC, the whole text becomes the head, so writing it back reproduces the text with
    // no subtitles. A problem is reported only when the text does not contain "<sami" at all.
    if (!first.Found()) {
        if (!text.contains(u"<sami", Qt::CaseInsensitive))
            Problem(1, QCoreApplication::translate("TSamiSubTitleData", "没有“<SAMI>”"));
        FHead = text.toString();
        return cues;
    }
    FHead = text.first(first.Start).toString();
    qsizetype bodyStop = text.size();
    // Searches from the first SYNC for "</body" followed, after optional white space, by ">".
    // Without one, the body runs to the end of the text and the tail is empty.
    for (qsizetype at = text.indexOf(u"</", first.Start); at >= 0; at = text.indexOf(u"</", at + 1)) {
        if (text.sliced(at + 2).first(std::min<qsizetype>(4, text.size() - at - 2)).compare(u"body", Qt::CaseInsensitive) != 0)
            continue;
        qsizetype close = at + 6;
        while (close < text.size() && text[close].isSpace())
            ++close;
        if (close < text.size() && text[close] == u'>') {
            bodyStop = at;
            break;
        }
    }
    FTail = text.sliced(bodyStop).toString();
    // Holds indexes into cues for the subtitles opened by the latest SYNC. classes stays parallel
    // to cues, one entry per cue.
    std::vector<size_t> open;   // cues still shown
    std::vector<QString> classes;
    qsizetype counted = 0;
    int line = 1;
    for (TTag sync = first; sync.Found() && sync.Start < bodyStop;) {
        const TTag next = NextSync(text, sync.End);
        const qsizetype stop = next.Found() ? std::min(next.Start, bodyStop) : bodyStop;
        // Newlines are counted only from the previous SYNC up to this one, so the text is scanned
        // once overall to find the line numbers used in problem reports.
        line += int(text.sliced(counted, sync.Start - counted).count(u'\n'));
        counted = sync.Start;
        const qint64 time = StartOf(sync.Attributes);
        // A SYNC without a readable start time is reported and skipped. The cues it would have
        // ended stay open until the next valid SYNC.
        if (time < 0) {
            Problem(line, QCoreApplication::translate("TSamiSubTitleData", "<SYNC> 没有开始时间"));
            sync = next;
            continue;
        }
        // Each SYNC ends every cue opened by the previous one. The end is clamped to the cue's
        // start, so a cue starting at 5000 followed by a SYNC at 4000 ends at 5000, not earlier.
        for (size_t i : open)
            cues[i].To = std::max(time, cues[i].From);
        open.clear();
        // The block runs from this SYNC's ">" to the next SYNC or to </BODY>. The clamp to 0
        // covers a SYNC tag whose ">" lies past that stop.
        ReadParagraphs(text.sliced(sync.End, std::max<qsizetype>(stop - sync.End, 0)), time, open, cues, classes);
        sync = next;
    }
    // Kept once every end is known: a subtitle ends at the next SYNC.
    for (size_t i = 0; i < cues.size(); ++i)
        FKept.Add({cues[i], QString(), std::move(classes[i]), QString(), QString()});
    return cues;
}

// The paragraphs of one SYNC, each a subtitle from `time` on unless it is blank (an "&nbsp;"
// that only ends what was shown).
void TSamiSubTitleData::ReadParagraphs(QStringView block, qint64 time, std::vector<size_t> &open, std::vector<TCue> &cues,
                                       std::vector<QString> &classes)
{
    // Paragraphs whose table text is empty, such as "&nbsp;", add no cue and only end the previous
    // ones. The first non-blank paragraph's class becomes the default class for Write. Each cue
    // gets a provisional end at time + LastSubtitleMs, for example 60000 gives 65000; a later SYNC
    // replaces it.
    const auto add = [&](QStringView klass, QStringView markup) {
        QString content = SamiMarkup::TableText(markup);
        if (content.isEmpty())
            return;
        if (FDefaultClass.isEmpty())
            FDefaultClass = klass.toString();
        open.push_back(cues.size());
        cues.push_back({time, time + LastSubtitleMs, std::move(content)});
        classes.push_back(klass.toString());
    };
    TTag paragraph = NextParagraph(block, 0);
    // Text after a SYNC that has no <P> tag is read as a single paragraph with no class.
    if (!paragraph.Found()) {
        add({}, block);
        return;
    }
    while (paragraph.Found()) {
        const TTag after = NextParagraph(block, paragraph.End);
        const qsizetype end = after.Found() ? after.Start : block.size();
        add(ClassOf(paragraph.Attributes), block.sliced(paragraph.End, end - paragraph.End));
        paragraph = after;
    }
}

QString TSamiSubTitleData::Write(const std::vector<TCue> &cues)
{
    // SUBTTL matches the class that the default header's style sheet defines.
    const QString klass = FDefaultClass.isEmpty() ? QStringLiteral("SUBTTL") : FDefaultClass;
    QString out;
    out.reserve(SizeHint(cues, 96) + FHead.size() + FTail.size());
    out += FHead;
    if (out.isEmpty()) {
        out = QStringLiteral("<SAMI>\n<HEAD>\n<TITLE></TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
                             "P { margin-left: 8pt; margin-right: 8pt; margin-bottom: 2pt; margin-top: 2pt;\n"
                             "    text-align: center; font-family: sans-serif; }\n"
                             ".SUBTTL { Name: Subtitles; }\n-->\n</STYLE>\n</HEAD>\n<BODY>\n");
    }
    const auto sync = [&](qint64 start, const QString &cueClass) {
        out += u"<SYNC Start=";
        FormatTimes::AppendNumber(out, start);
        out.append(u"><P Class=").append(cueClass).append(u'>');
    };
    for (size_t i = 0; i < cues.size(); ++i) {
        const TCue &cue = cues[i];
        const TKeptCue *kept = FKept.Match(cue);
        // A cue matched in FKept is written with its own class. Unmatched cues, and cues read
        // without a class, use the default class.
        const QString &cueClass = kept && !kept->Settings.isEmpty() ? kept->Settings : klass;
        sync(cue.From, cueClass);
        SamiMarkup::AppendMarkup(out, cue.Text);
        out += u'\n';
        // A blank SYNC is written after the last cue, or where the next cue starts after this one
        // ends. For cues 1000–2000 and 2000–3000, the output has SYNCs at 1000, 2000 and 3000,
        // with "&nbsp;" only at 3000.
        if (i + 1 == cues.size() || cues[i + 1].From > cue.To) {
            sync(cue.To, cueClass);
            out += u"&nbsp;\n";
        }
    }
    out += FTail.isEmpty() ? QStringLiteral("</BODY>\n</SAMI>\n") : FTail;
    return out;
}

QStringList TSamiSubTitleData::KeptBeyondTable() const
{
    // Styles count as kept outside the table only when the head contains "<STYLE", matched without
    // regard to case.
    return FHead.contains(QStringLiteral("<STYLE"), Qt::CaseInsensitive)
               ? QStringList{QCoreApplication::translate("TSamiSubTitleData", "SAMI 的样式与语言类别")}
               : QStringList();
}
