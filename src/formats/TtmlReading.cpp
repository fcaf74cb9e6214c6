/*
 * Reads a TTML document into cues, acting as the handler an XML reader calls at each start and end
 * tag. StartElement and EndElement keep a depth count and a stack of begin times, so each
 * element's begin, end and dur are resolved against its parent's begin. A <p> outside any
 * paragraph starts a cue; inside it, br becomes a break and styled spans become <i>, <b> and <u>
 * tags, with their closers stacked in FClosing until the element ends. The root's start tag, the
 * head element, and each paragraph's raw inner source and non-timing attributes are kept as
 * written, for writing the document back.
 */
#include "formats/TtmlReading.h"

#include "core/Errors.h"
#include "formats/FormatTimes.h"
#include "formats/TextScan.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const QString StylingNs = QStringLiteral("http://www.w3.org/ns/ttml#styling");

// Digits from `at` on: their value (as a double, for any length) and where they end.
qsizetype DigitsAt(QStringView text, qsizetype at, double &value)
{
    // Returns -1 when no digit stands at `at`, so callers can tell "no number" from a number that
    // ends at `at`.
    value = 0;
    const qsizetype from = at;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = value * 10 + (text[at].unicode() - u'0');
    return at > from ? at : -1;
}

// "digits[.digits]" at the start of the text: its value and where it ends, or -1.
qsizetype DecimalAt(QStringView text, double &value)
{
    qsizetype end = DigitsAt(text, 0, value);
    // "12" ends here with value 12; "12." with no digits after the dot gives -1 further down.
    if (end < 0 || end >= text.size() || text[end] != u'.')
        return end;
    double fraction = 0;
    const qsizetype fractionEnd = DigitsAt(text, end + 1, fraction);
    if (fractionEnd < 0)
        return -1;
    // The fraction is scaled by its digit count, not its value: "1.05" reads 5 over two digits,
    // giving 1 + 5/100 = 1.05.
    value += fraction / std::pow(10.0, double(fractionEnd - end - 1));
    return fractionEnd;
}

// An offset time: a number followed by h, m, s, ms, f or t.
qint64 OffsetTime(QStringView text, double frameRate, double tickRate)
{
    double value = 0;
    const qsizetype end = DecimalAt(text, value);
    // -2 means "not this form", so TtmlTime goes on to the next form; -1 means the form was
    // recognised but the value cannot be used.
    if (end < 0)
        return -2;
    const QStringView unit = text.sliced(end);
    double ms = 0;
    if (unit == u"h")
        ms = value * 3'600'000;
    else if (unit == u"m")
        ms = value * 60'000;
    else if (unit == u"s")
        ms = value * 1000;
    else if (unit == u"ms")
        ms = value;
    else if (unit == u"f")
        ms = value * 1000 / frameRate;
    else if (unit == u"t")
        ms = value * 1000 / tickRate;
    else
        return -2;
    // Example: "1.5s" gives 1500; "12f" at 24 frames per second gives 500.
    return ms >= 0 && ms < 3.6e11 ? qint64(std::llround(ms)) : -1;
}

// A clock time with frames, "hh:mm:ss:frames[.subframes]", or -2 for another form.
qint64 FramesTime(QStringView text, double frameRate)
{
    if (text.count(u':') != 3)
        return -2;
    const qsizetype third = text.lastIndexOf(u':');
    const QStringView clock = text.first(third);
    // mm and ss must be two digits each, so the colons stand 3 and 6 characters before the end of
    // the clock part.
    if (clock.size() < 7 || clock[clock.size() - 3] != u':' || clock[clock.size() - 6] != u':')
        return -2;
    double frames = 0;
    const qsizetype end = DigitsAt(text, third + 1, frames);
    if (end < 0)
        return -2;
    if (end < text.size()) {
        double subframes = 0;
        // An optional ".subframes" part must run to the end of the text.
        if (text[end] != u'.' || DigitsAt(text, end + 1, subframes) != text.size())
            return -2;
    }
    // The clock part is checked for digits before ParseClock sees it.
    for (QChar c : clock) {
        if (c != u':' && (c < u'0' || c > u'9'))
            return -2;
    }
    const qint64 base = FormatTimes::ParseClock(clock);
    // Example: "00:00:01:12" at 24 frames per second gives 1000 + 12 × 1000 / 24 = 1500.
    return base < 0 ? -1 : base + std::llround(frames * 1000 / frameRate);
}

// "hh:mm:ss" or "hh:mm:ss.f" to ".fff", the form nearly every file uses, read directly;
// -2 for any other text.
qint64 PlainClockTime(QStringView text)
{
    const qsizetype size = text.size();
    // Only lengths 8 and 10 to 12 pass, with the colons and the dot at fixed places, so the nine
    // digit slots can be read by position.
    if ((size != 8 && (size < 10 || size > 12)) || text[2] != u':' || text[5] != u':' || (size > 8 && text[8] != u'.'))
        return -2;
    qint64 digits[9] = {};
    int count = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (i == 2 || i == 5 || i == 8)
            continue;
        if (text[i] < u'0' || text[i] > u'9')
            return -2;
        digits[count++] = text[i].unicode() - u'0';
    }
    const qint64 minutes = digits[2] * 10 + digits[3];
    const qint64 seconds = digits[4] * 10 + digits[5];
    if (minutes > 59 || seconds > 59)
        return -2;
    // Example: "01:02:03.5" has 5 in the hundreds slot, giving 3723000 + 500 = 3723500.
    const qint64 fraction = digits[6] * 100 + digits[7] * 10 + digits[8];   // missing digits count as 0
    return ((digits[0] * 10 + digits[1]) * 3600 + minutes * 60 + seconds) * 1000 + fraction;
}

// A clock time (hh:mm:ss, hh:mm:ss.fraction, hh:mm:ss:frames) or an offset time
// (number followed by h, m, s, ms, f or t), in ms; -1 for anything else.
qint64 TtmlTime(QStringView text, double frameRate, double tickRate)
{
    // The fixed-position clock is tried first because it is the cheapest and most common form.
    text = text.trimmed();
    if (const qint64 plain = PlainClockTime(text); plain != -2)
        return plain;

    if (const qint64 offset = OffsetTime(text, frameRate, tickRate); offset != -2)
        return offset;
    if (const qint64 frames = FramesTime(text, frameRate); frames != -2)
        return frames;
    // Two-colon clocks the fast path refused, such as one-digit hours or minutes over 59, go to
    // the general parser.
    if (text.count(u':') == 2)
        return FormatTimes::ParseClock(text);
    return -1;
}

enum class TTimeAttribute { None, Begin, End, Dur };

// Which timing attribute a name is; every element's attributes are asked.
TTimeAttribute TimeAttribute(QStringView name)
{
    // Checking the size and first letter first keeps the cost low for the many attributes that are
    // not timing ones.
    if (name.size() == 5 && name[0] == u'b')
        return name == u"begin" ? TTimeAttribute::Begin : TTimeAttribute::None;
    if (name.size() == 3 && name[0] == u'e')
        return name == u"end" ? TTimeAttribute::End : TTimeAttribute::None;
    if (name.size() == 3 && name[0] == u'd')
        return name == u"dur" ? TTimeAttribute::Dur : TTimeAttribute::None;
    return TTimeAttribute::None;
}

} // namespace

void AppendTtmlEscaped(QString &out, QStringView text, bool quotes)
{
    const auto special = [quotes](char16_t c) {
        return c == u'<' || c == u'>' || c == u'&' || (quotes && c == u'"') || IsUnwritableInXml(c);
    };
    AppendWithSpecials(out, text, special, [&](qsizetype at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        // No case writes anything here, so a character XML cannot hold is left out of `out`.
        default: break;   // a character XML cannot hold
        }
        // One character is handled at a time, so the scan resumes just after `at`.
        return at;
    });
}

void TTtmlReading::UndefinedEntity(QStringView name, qsizetype at)
{
    Problem(at, QCoreApplication::translate("TTtmlSubTitleData", "未定义的实体“&%1;”").arg(name));
}

void TTtmlReading::StartElement(const TXmlStartTag &tag)
{
    ++FDepth;
    if (FDepth == 1) {
        if (tag.Name != u"tt")
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：根元素不是 <tt>，不是 TTML 文档。").arg(LineAt(tag.To)));
        // The root's start tag is kept as written, from its '<' to the end of the tag.
        TtStart = FSource.sliced(tag.From, tag.To - tag.From).toString();
        // The rates are read before ReadTimes below, so the root's own times already use them.
        ReadRates(tag);
    }
    if (FDepth == 2 && tag.Name == u"head") {
        FHeadDepth = FDepth;
        FHeadStart = tag.From;
    }
    // ReadTimes reads FBegins.back() before this push, so that stack must already hold an entry
    // when the root arrives; EndElement pops each entry pushed here.
    const TTimes times = ReadTimes(tag);
    FBegins.push_back(times.Begin);
    // A <p> inside a paragraph is handled as an inner element, not as a new cue.
    if (tag.Name == u"p" && FParagraphDepth < 0)
        StartParagraph(tag, times);
    else if (FParagraphDepth >= 0)
        StartInParagraph(tag);
}

void TTtmlReading::ReadRates(const TXmlStartTag &tag)
{
    for (const TXmlAttribute &a : tag.Attributes) {
        const double value = a.Value.toDouble();
        if (a.Name == u"frameRate" && value > 0)
            FrameRate = value;
        if (a.Name == u"tickRate" && value > 0)
            TickRate = value;
    }
}

// begin, end and dur without a namespace, against the begin of the parent element.
TTtmlReading::TTimes TTtmlReading::ReadTimes(const TXmlStartTag &tag)
{
    // Example: parent begin 2000 with begin="1s" dur="500ms" gives Begin 3000 and End 3500;
    // without a begin, the element starts with its parent.
    const qint64 parent = FBegins.back();
    TTimes times{parent, -1};
    qint64 duration = -1;
    for (const TXmlAttribute &a : tag.Attributes) {
        const TTimeAttribute kind = a.NamespaceUri.isEmpty() ? TimeAttribute(a.Name) : TTimeAttribute::None;
        if (kind == TTimeAttribute::None)
            continue;
        const qint64 value = TtmlTime(a.Value, FrameRate, TickRate);
        // An unreadable time is reported, and the element keeps its parent's begin or has no end.
        if (value < 0)
            Problem(tag.To, QCoreApplication::translate("TTtmlSubTitleData", "时间“%1”无法读出").arg(a.Value));
        else if (kind == TTimeAttribute::Begin)
            times.Begin = parent + value;
        else if (kind == TTimeAttribute::End)
            times.End = parent + value;
        else
            duration = value;
    }
    // With both, the element ends at whichever comes first.
    if (duration >= 0)
        times.End = times.End < 0 ? times.Begin + duration : std::min(times.End, times.Begin + duration);
    return times;
}

// The paragraph's attributes other than its times are kept as written, for writing it back.
void TTtmlReading::StartParagraph(const TXmlStartTag &tag, TTimes times)
{
    FParagraphDepth = FDepth;
    // The paragraph's inner source starts right after its start tag; EndParagraph cuts it off at
    // the closing tag.
    FInnerStart = tag.To;
    FCurrent = TKeptCue();
    FCurrent.Cue.From = times.Begin;
    FCurrent.Cue.To = times.End;
    for (const TXmlAttribute &a : tag.Attributes) {
        // Timing attributes are left out here, since the cue's own times stand for them.
        if (a.NamespaceUri.isEmpty() && TimeAttribute(a.Name) != TTimeAttribute::None)
            continue;
        if (!FCurrent.Settings.isEmpty())
            FCurrent.Settings += u' ';
        FCurrent.Settings.append(a.QualifiedName).append(u"=\"");
        AppendTtmlEscaped(FCurrent.Settings, a.Value, true);
        FCurrent.Settings += u'"';
    }
}

void TTtmlReading::StartInParagraph(const TXmlStartTag &tag)
{
    // A br pushes no closer, which is why EndElement skips br when popping FClosing.
    if (tag.Name == u"br") {
        FParagraph.Break();
        return;
    }
    QString open;
    QString close;
    if (tag.Name == u"span") {
        if (tag.Value(StylingNs, u"fontStyle") == u"italic") {
            open += u"<i>";
            close.prepend(u"</i>");
        }
        if (tag.Value(StylingNs, u"fontWeight") == u"bold") {
            open += u"<b>";
            close.prepend(u"</b>");
        }
        if (tag.Value(StylingNs, u"textDecoration") == u"underline") {
            open += u"<u>";
            close.prepend(u"</u>");
        }
        FParagraph.Tag(open);
    }
    // Elements other than span push an empty closer, so every non-br end tag inside a paragraph
    // pops exactly one entry.
    FClosing.push_back(close);
}

void TTtmlReading::EndElement(QStringView name, qsizetype from, qsizetype to)
{
    if (FDepth == FParagraphDepth) {
        EndParagraph(from, to);
    } else if (FParagraphDepth >= 0 && name != u"br" && !FClosing.empty()) {
        FParagraph.Tag(FClosing.back());
        FClosing.pop_back();
    }
    if (FDepth == FHeadDepth) {
        // The head is kept as source text, from its start tag to the end of its end tag.
        HeadElement = FSource.sliced(FHeadStart, to - FHeadStart).toString();
        FHeadDepth = -1;
    }
    FBegins.pop_back();
    --FDepth;
}

void TTtmlReading::EndParagraph(qsizetype from, qsizetype to)
{
    FCurrent.Raw = FSource.sliced(FInnerStart, from - FInnerStart).toString();
    FCurrent.Cue.Text = FParagraph.Take();
    // A paragraph without an end time is reported and dropped, and no cue is made from it.
    if (FCurrent.Cue.To < 0) {
        Problem(to, QCoreApplication::translate("TTtmlSubTitleData", "段落没有结束时间"));
    } else {
        Cues.push_back(FCurrent.Cue);
        Kept.push_back(std::move(FCurrent));
    }
    // Resetting the depth lets the next <p> start a new cue.
    FParagraphDepth = -1;
}
