/*
 * Reads TTML into the table's cues and writes cues back as TTML. Read tries the quick reader first
 * and, if it gives up, the stream reader; each pass gets its own TTtmlReading. Keep moves what a
 * pass gathered into this object: the tt start tag, the head, the rates, the kept paragraphs and
 * the problems. Write builds a document from those members. A paragraph whose table text is
 * unchanged is written from its kept raw markup; any other is rebuilt from its text by
 * AppendMarkup. Drops and KeptBeyondTable report what a write would lose, and what it keeps that
 * the table does not show.
 */
#include "formats/TtmlSubTitleData.h"

#include "core/Errors.h"
#include "formats/FormatTimes.h"
#include "formats/TextScan.h"
#include "formats/TtmlReading.h"
#include "formats/XmlQuickReader.h"
#include "formats/XmlStreamEvents.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// Tag names in the table's text are ASCII letters only, and any other character ends the name. So
// "<h1>" has the name "h" and is dropped like any other unknown tag.
bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The paragraph markup for a text of the table: lines joined by <br/>, <i>, <b>, <u> as
// styled spans, other tags ("<name ...>", "</name>") dropped, spans always balanced.
// The span a styling tag of the table stands for, or an empty view for another tag.
QStringView SpanOf(QStringView name)
{
    // Case does not matter, so "<I>" opens the same italic span as "<i>".
    if (name.compare(u"i", Qt::CaseInsensitive) == 0)
        return u"<span tts:fontStyle=\"italic\">";
    if (name.compare(u"b", Qt::CaseInsensitive) == 0)
        return u"<span tts:fontWeight=\"bold\">";
    if (name.compare(u"u", Qt::CaseInsensitive) == 0)
        return u"<span tts:textDecoration=\"underline\">";
    return {};
}

// The callback runs at each special character and returns the index of the last character it
// consumed: `close` for a whole tag, `i` for a single character.
void AppendMarkup(QString &out, QStringView text)
{
    // Holds the lowercased first letter of each open styling tag, so it only ever holds 'i', 'b'
    // or 'u'.
    std::vector<char16_t> open;   // the styling tags open, innermost last: every span is closed
    const auto special = [](char16_t c) {
        // '<' starts a possible tag. '>' and '&' need escaping. CR and LF make line breaks.
        // Unwritable characters go to AppendTtmlEscaped, which leaves them out.
        return c == u'<' || c == u'>' || c == u'&' || c == u'\r' || c == u'\n' || IsUnwritableInXml(c);
    };
    AppendWithSpecials(out, text, special, [&](qsizetype i) {
        const QChar c = text[i];
        if (c == u'<') {
            const bool closing = i + 1 < text.size() && text[i + 1] == u'/';
            const qsizetype nameStart = i + (closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < text.size() && IsAsciiLetter(text[nameEnd]))
                ++nameEnd;
            // A '<' with no letter after it, or with no later '>', is not a tag. It falls through
            // and is escaped as an ordinary character, so "a < b" stays text.
            const qsizetype close = nameEnd > nameStart ? text.indexOf(u'>', nameEnd) : -1;
            if (close >= 0) {
                const QStringView name = text.sliced(nameStart, nameEnd - nameStart);
                const QStringView span = SpanOf(name);
                if (!span.isEmpty() && !closing) {
                    out += span;
                    open.push_back(name[0].toLower().unicode());
                } else if (!span.isEmpty()) {
                    // A closing tag closes the spans opened inside its own; one never opened goes.
                    const auto at = std::find(open.rbegin(), open.rend(), name[0].toLower().unicode());
                    // Example: with open = [i, b], "</i>" finds 'i' at the bottom, so keep is 0.
                    // Two </span> are written and the bold span is not reopened. A "</u>" with no
                    // open u leaves keep equal to the size, so it writes nothing.
                    const size_t keep = at == open.rend() ? open.size() : size_t(open.rend() - at - 1);
                    for (size_t n = open.size(); n > keep; --n)
                        out += u"</span>";
                    open.resize(keep);
                }
                // Every recognised tag, styling or not, is consumed through its '>'.
                return close;
            }
        }
        // A CR LF pair gives a single <br/>. A lone CR goes to AppendTtmlEscaped like any other
        // character.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return i;   // the LF writes the break
        if (c == u'\n')
            out += u"<br/>";
        else
            AppendTtmlEscaped(out, QStringView(&c, 1));
        return i;
    });
    // Spans still open when the text ends are closed here, so the paragraph markup is always
    // balanced.
    for (size_t n = open.size(); n > 0; --n)
        out += u"</span>";
}

} // namespace

TTextEncoding TTtmlSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    // UTF-8 with a BOM is kept if asked for. Any other wanted encoding becomes plain UTF-8,
    // matching the declaration Write emits.
    return wanted.Form() == TTextEncoding::Utf8Bom ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

// Most documents are read by the quick reader; one it gives up on is read again, from the
// start, by the general one, which also gives the cause of an error.
std::vector<TCue> TTtmlSubTitleData::Read(QStringView text)
{
    // The quick pass's reading is thrown away when it gives up, so the second pass starts with no
    // cues or problems.
    TTtmlReading quick(text, CueCountHint(text));
    if (TXmlQuickReader::Read(text, quick))
        return Keep(quick);
    TTtmlReading reading(text, CueCountHint(text));
    const TXmlStreamEnd end = ReadXmlStream(text, reading);
    if (end.Kind == TXmlStreamEnd::DocumentType)
        throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：文件含有文档类型定义（DTD），为防止实体展开，不予读取。")
                               .arg(reading.LineAt(end.Offset)));
    // Malformed XML is fatal only when no subtitle was read before the error. Otherwise the cues
    // read so far are kept, and the error becomes a problem at its line.
    if (end.Kind == TXmlStreamEnd::Malformed) {
        if (reading.Cues.empty())
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：XML 无法读出（%2）。").arg(end.Line).arg(end.Error));
        reading.Problems.push_back({end.Line, QCoreApplication::translate("TTtmlSubTitleData", "XML 无法读出（%1），其后的内容未读").arg(end.Error)});
    }
    return Keep(reading);
}

// The reading's members are moved out, so a reading can be kept only once. Its problems are
// reported again through this object's own Problem, with their lines.
std::vector<TCue> TTtmlSubTitleData::Keep(TTtmlReading &reading)
{
    FTtStart = std::move(reading.TtStart);
    FHeadElement = std::move(reading.HeadElement);
    FFrameRate = reading.FrameRate;
    FTickRate = reading.TickRate;
    for (TKeptCue &kept : reading.Kept)
        FKept.Add(std::move(kept));
    for (const TTtmlReading::TProblem &problem : reading.Problems)
        Problem(problem.Line, problem.What);
    return std::move(reading.Cues);
}

QString TTtmlSubTitleData::Write(const std::vector<TCue> &cues)
{
    // With no tt tag read, a default root is written that declares the TTML and styling
    // namespaces. A kept tag without xmlns:tts gets it inserted before its last '>', because
    // AppendMarkup's spans use the tts prefix.
    QString tt = FTtStart;
    if (tt.isEmpty())
        tt = QStringLiteral("<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\" xml:lang=\"\">");
    else if (!tt.contains(QStringLiteral("xmlns:tts=")))
        tt.insert(tt.lastIndexOf(u'>'), QStringLiteral(" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\""));
    QString out;
    out.reserve(SizeHint(cues, 64) + tt.size() + FHeadElement.size() + 128);
    out.append(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").append(tt).append(u'\n');
    if (!FHeadElement.isEmpty())
        out.append(u"  ").append(FHeadElement).append(u'\n');
    out += u"  <body>\n    <div>\n";
    for (const TCue &cue : cues) {
        // Match may find no kept paragraph. Then only begin, end and markup built from the text
        // are written.
        const TKeptCue *kept = FKept.Match(cue);
        out += u"      <p begin=\"";
        // Begin and end are always written as clock times, whatever form the document used for
        // them.
        FormatTimes::AppendClock(out, cue.From, 2, u'.');
        out += u"\" end=\"";
        FormatTimes::AppendClock(out, cue.To, 2, u'.');
        out += u'"';
        if (kept && !kept->Settings.isEmpty())
            out.append(u' ').append(kept->Settings);
        out += u'>';
        // Raw markup is reused only when the table text is unchanged, so nested styling and
        // unknown tags of an unedited paragraph survive.
        if (kept && kept->Cue.Text == cue.Text)
            out += kept->Raw;
        else
            AppendMarkup(out, cue.Text);
        out += u"</p>\n";
    }
    out += u"    </div>\n  </body>\n</tt>\n";
    return out;
}

QStringList TTtmlSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    // Matches any tag starting with a letter or '/' except exactly <i>, </i>, <b>, </b>, <u> and
    // </u>. So "<font color=red>" and "<i class=x>" both count.
    static const QRegularExpression other(QStringLiteral("<(?!/?[ibu]>)[a-zA-Z/][^>]*>"));
    int tagged = 0;
    int unwritable = 0;
    for (const TCue &cue : cues) {
        // The cheap test for '<' comes first, so most texts never reach the regular expression.
        tagged += cue.Text.contains(u'<') && cue.Text.contains(other) ? 1 : 0;
        // Cues are counted, not characters: a cue with several control characters adds one.
        unwritable += std::any_of(cue.Text.begin(), cue.Text.end(), [](QChar c) { return IsUnwritableInXml(c.unicode()); }) ? 1 : 0;
    }
    QStringList drops;
    if (tagged > 0)
        drops << QCoreApplication::translate("TTtmlSubTitleData", "%1 条字幕中 <i>、<b>、<u> 以外的标记").arg(tagged);
    if (unwritable > 0)
        drops << QCoreApplication::translate("TTtmlSubTitleData", "%1 条字幕中 XML 不能容纳的控制字符").arg(unwritable);
    return drops;
}

// At most two entries. The paragraph-attribute entry appears once, however many paragraphs carry
// settings.
QStringList TTtmlSubTitleData::KeptBeyondTable() const
{
    QStringList kept;
    if (!FHeadElement.isEmpty())
        kept << QCoreApplication::translate("TTtmlSubTitleData", "TTML 的样式与区域（<head>）");
    for (int i = 0; i < FKept.Count(); ++i) {
        if (!FKept.At(i).Settings.isEmpty()) {
            kept << QCoreApplication::translate("TTtmlSubTitleData", "TTML 段落的属性（style、region 等）");
            break;
        }
    }
    return kept;
}
