#include "formats/TtmlSubTitleData.h"

#include "core/Errors.h"
#include "formats/FormatTimes.h"
#include "formats/TextScan.h"
#include "formats/XmlQuickReader.h"
#include "formats/XmlStreamEvents.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString StylingNs = QStringLiteral("http://www.w3.org/ns/ttml#styling");

// Digits from `at` on: their value (as a double, for any length) and where they end.
qsizetype DigitsAt(QStringView text, qsizetype at, double &value)
{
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
    if (end < 0 || end >= text.size() || text[end] != u'.')
        return end;
    double fraction = 0;
    const qsizetype fractionEnd = DigitsAt(text, end + 1, fraction);
    if (fractionEnd < 0)
        return -1;
    value += fraction / std::pow(10.0, double(fractionEnd - end - 1));
    return fractionEnd;
}

// An offset time: a number followed by h, m, s, ms, f or t.
qint64 OffsetTime(QStringView text, double frameRate, double tickRate)
{
    double value = 0;
    const qsizetype end = DecimalAt(text, value);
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
    return ms >= 0 && ms < 3.6e11 ? qint64(std::llround(ms)) : -1;
}

// A clock time with frames, "hh:mm:ss:frames[.subframes]", or -2 for another form.
qint64 FramesTime(QStringView text, double frameRate)
{
    if (text.count(u':') != 3)
        return -2;
    const qsizetype third = text.lastIndexOf(u':');
    const QStringView clock = text.first(third);
    if (clock.size() < 7 || clock[clock.size() - 3] != u':' || clock[clock.size() - 6] != u':')
        return -2;
    double frames = 0;
    const qsizetype end = DigitsAt(text, third + 1, frames);
    if (end < 0)
        return -2;
    if (end < text.size()) {
        double subframes = 0;
        if (text[end] != u'.' || DigitsAt(text, end + 1, subframes) != text.size())
            return -2;
    }
    for (QChar c : clock) {
        if (c != u':' && (c < u'0' || c > u'9'))
            return -2;
    }
    const qint64 base = FormatTimes::ParseClock(clock);
    return base < 0 ? -1 : base + std::llround(frames * 1000 / frameRate);
}

// "hh:mm:ss" or "hh:mm:ss.f" to ".fff", the form nearly every file uses, read directly;
// -2 for any other text.
qint64 PlainClockTime(QStringView text)
{
    const qsizetype size = text.size();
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
    const qint64 fraction = digits[6] * 100 + digits[7] * 10 + digits[8];   // missing digits count as 0
    return ((digits[0] * 10 + digits[1]) * 3600 + minutes * 60 + seconds) * 1000 + fraction;
}

// A clock time (hh:mm:ss, hh:mm:ss.fraction, hh:mm:ss:frames) or an offset time
// (number followed by h, m, s, ms, f or t), in ms; -1 for anything else.
qint64 TtmlTime(QStringView text, double frameRate, double tickRate)
{
    text = text.trimmed();
    if (const qint64 plain = PlainClockTime(text); plain != -2)
        return plain;

    if (const qint64 offset = OffsetTime(text, frameRate, tickRate); offset != -2)
        return offset;
    if (const qint64 frames = FramesTime(text, frameRate); frames != -2)
        return frames;
    if (text.count(u':') == 2)
        return FormatTimes::ParseClock(text);
    return -1;
}

// Text or, with `quotes`, an attribute value between double quotes, as markup.
enum class TTimeAttribute { None, Begin, End, Dur };

// Which timing attribute a name is; every element's attributes are asked.
TTimeAttribute TimeAttribute(QStringView name)
{
    if (name.size() == 5 && name[0] == u'b')
        return name == u"begin" ? TTimeAttribute::Begin : TTimeAttribute::None;
    if (name.size() == 3 && name[0] == u'e')
        return name == u"end" ? TTimeAttribute::End : TTimeAttribute::None;
    if (name.size() == 3 && name[0] == u'd')
        return name == u"dur" ? TTimeAttribute::Dur : TTimeAttribute::None;
    return TTimeAttribute::None;
}

void AppendEscaped(QString &out, QStringView text, bool quotes = false)
{
    const auto special = [quotes](char16_t c) { return c == u'<' || c == u'>' || c == u'&' || (quotes && c == u'"'); };
    AppendWithSpecials(out, text, special, [&](qsizetype at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
        return at;
    });
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The paragraph markup for a text of the table: lines joined by <br/>, <i>, <b>, <u> as
// styled spans, other tags ("<name ...>", "</name>") dropped.
void AppendMarkup(QString &out, QStringView text)
{
    const auto special = [](char16_t c) { return c == u'<' || c == u'>' || c == u'&' || c == u'\r' || c == u'\n'; };
    AppendWithSpecials(out, text, special, [&](qsizetype i) {
        const QChar c = text[i];
        if (c == u'<') {
            const bool closing = i + 1 < text.size() && text[i + 1] == u'/';
            const qsizetype nameStart = i + (closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < text.size() && IsAsciiLetter(text[nameEnd]))
                ++nameEnd;
            const qsizetype close = nameEnd > nameStart ? text.indexOf(u'>', nameEnd) : -1;
            if (close >= 0) {
                const QStringView name = text.sliced(nameStart, nameEnd - nameStart);
                if (name.compare(u"i", Qt::CaseInsensitive) == 0)
                    out += closing ? QStringView(u"</span>") : QStringView(u"<span tts:fontStyle=\"italic\">");
                else if (name.compare(u"b", Qt::CaseInsensitive) == 0)
                    out += closing ? QStringView(u"</span>") : QStringView(u"<span tts:fontWeight=\"bold\">");
                else if (name.compare(u"u", Qt::CaseInsensitive) == 0)
                    out += closing ? QStringView(u"</span>") : QStringView(u"<span tts:textDecoration=\"underline\">");
                return close;
            }
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return i;   // the LF writes the break
        if (c == u'\n')
            out += u"<br/>";
        else
            AppendEscaped(out, QStringView(&c, 1));
        return i;
    });
}

} // namespace

// Text of a paragraph as the reader meets it: runs of white space collapse, as TTML's
// default space handling does; line breaks come only from <br/>. One buffer serves every
// paragraph; each is taken out as the table holds it.
class TTtmlParagraphText {
public:
    void Characters(QStringView text)
    {
        if (IsSettled(text)) {
            SpaceBefore();
            FText += text;
            return;
        }
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            for (; at < size && IsCollapsed(text[at]); ++at)
                FSpace = true;
            // Words with single spaces between them stay as they are: they go in one piece.
            qsizetype end = at;
            while (end < size) {
                if (!IsCollapsed(text[end]))
                    ++end;
                else if (text[end] == u' ' && end + 1 < size && !IsCollapsed(text[end + 1]))
                    end += 2;
                else
                    break;
            }
            if (end > at) {
                SpaceBefore();
                FText += text.sliced(at, end - at);
            }
            at = end;
        }
    }
    // A space before an opening tag stays before it, not inside the span.
    void Tag(QStringView tag)
    {
        SpaceBefore();
        FText += tag;
    }
    void Break()
    {
        FText += u'\n';
        FSpace = false;
    }
    // The text without white space around it, lines joined by CR LF.
    QString Take()
    {
        const QStringView text = QStringView(FText).trimmed();
        QString lines;
        lines.reserve(text.size() + 8);
        qsizetype from = 0;
        for (qsizetype lf = text.indexOf(QChar(u'\n')); lf >= 0; lf = text.indexOf(QChar(u'\n'), from)) {
            lines.append(text.sliced(from, lf - from)).append(u"\r\n");
            from = lf + 1;
        }
        lines.append(text.sliced(from));
        FText.resize(0);
        FSpace = false;
        return lines;
    }

private:
    static bool IsCollapsed(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    // Whether white space would not change the text: words with single spaces between them,
    // as most paragraphs hold. Checked without an early exit, many characters at a time.
    static bool IsSettled(QStringView text)
    {
        const qsizetype size = text.size();
        if (size == 0 || text.front() == u' ' || text.back() == u' ')
            return false;
        const char16_t *chars = text.utf16();
        unsigned unsettled = 0;
        for (qsizetype i = 0; i + 1 < size; ++i)
            unsettled |= unsigned(chars[i] == u' ') & unsigned(chars[i + 1] == u' ');
        for (qsizetype i = 0; i < size; ++i)
            unsettled |= unsigned(chars[i] == u'\t') | unsigned(chars[i] == u'\n') | unsigned(chars[i] == u'\r');
        return unsettled == 0;
    }
    void SpaceBefore()
    {
        if (FSpace && !FText.isEmpty() && FText.back() != u'\n')
            FText += u' ';
        FSpace = false;
    }

    QString FText;
    bool FSpace = false;
};

// Line numbers of offsets met in order, counted once.
class TTtmlLineCounter {
public:
    explicit TTtmlLineCounter(QStringView text) : FText(text) {}
    int LineAt(qsizetype offset)
    {
        offset = std::min(offset, FText.size());
        if (offset < FAt) {
            FAt = 0;
            FLine = 1;
        }
        FLine += int(FText.sliced(FAt, offset - FAt).count(u'\n'));
        FAt = offset;
        return FLine;
    }

private:
    QStringView FText;
    qsizetype FAt = 0;
    int FLine = 1;
};

// What a TTML document means, from the elements either XML reader reports: the subtitles,
// what is kept of them, the document's start, head and rates, and what could not be read.
// One reading per pass, so that a pass given up leaves nothing behind.
class TTtmlReading : public TXmlHandler {
public:
    struct TProblem {
        int Line;
        QString What;
    };

    TTtmlReading(QStringView source, size_t cueCountHint) : FSource(source), FLines(source)
    {
        Cues.reserve(cueCountHint);
        Kept.reserve(cueCountHint);
    }

    void StartElement(const TXmlStartTag &tag) override;
    void EndElement(QStringView name, qsizetype from, qsizetype to) override;
    void Characters(QStringView text) override
    {
        if (FParagraphDepth >= 0)
            FParagraph.Characters(text);
    }
    void UndefinedEntity(QStringView name, qsizetype at) override
    {
        Problem(at, QCoreApplication::translate("TTtmlSubTitleData", "未定义的实体“&%1;”").arg(name));
    }
    int LineAt(qsizetype offset) { return FLines.LineAt(offset); }

    std::vector<TCue> Cues;
    std::vector<TKeptCue> Kept;
    std::vector<TProblem> Problems;
    QString TtStart;   // "<tt ...>" as written
    QString HeadElement;
    double FrameRate = 30;
    double TickRate = 1;

private:
    struct TTimes {
        qint64 Begin;
        qint64 End;   // -1 when the element gives neither an end nor a duration
    };

    void Problem(qsizetype at, const QString &what) { Problems.push_back({LineAt(at), what}); }
    void ReadRates(const TXmlStartTag &tag);
    TTimes ReadTimes(const TXmlStartTag &tag);
    void StartParagraph(const TXmlStartTag &tag, TTimes times);
    void StartInParagraph(const TXmlStartTag &tag);
    void EndParagraph(qsizetype from, qsizetype to);

    QStringView FSource;
    TTtmlLineCounter FLines;
    std::vector<qint64> FBegins{0};   // the begin of each open element, for nested times
    int FDepth = 0;
    int FParagraphDepth = -1;
    int FHeadDepth = -1;
    qsizetype FHeadStart = 0;
    TKeptCue FCurrent;
    qsizetype FInnerStart = 0;
    TTtmlParagraphText FParagraph;
    std::vector<QString> FClosing;   // what each open element of the paragraph closes with
};

void TTtmlReading::StartElement(const TXmlStartTag &tag)
{
    ++FDepth;
    if (FDepth == 1) {
        if (tag.Name != u"tt")
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：根元素不是 <tt>，不是 TTML 文档。").arg(LineAt(tag.To)));
        TtStart = FSource.sliced(tag.From, tag.To - tag.From).toString();
        ReadRates(tag);
    }
    if (FDepth == 2 && tag.Name == u"head") {
        FHeadDepth = FDepth;
        FHeadStart = tag.From;
    }
    const TTimes times = ReadTimes(tag);
    FBegins.push_back(times.Begin);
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
    const qint64 parent = FBegins.back();
    TTimes times{parent, -1};
    qint64 duration = -1;
    for (const TXmlAttribute &a : tag.Attributes) {
        const TTimeAttribute kind = a.NamespaceUri.isEmpty() ? TimeAttribute(a.Name) : TTimeAttribute::None;
        if (kind == TTimeAttribute::None)
            continue;
        const qint64 value = TtmlTime(a.Value, FrameRate, TickRate);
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
    FInnerStart = tag.To;
    FCurrent = TKeptCue();
    FCurrent.Cue.From = times.Begin;
    FCurrent.Cue.To = times.End;
    for (const TXmlAttribute &a : tag.Attributes) {
        if (a.NamespaceUri.isEmpty() && TimeAttribute(a.Name) != TTimeAttribute::None)
            continue;
        if (!FCurrent.Settings.isEmpty())
            FCurrent.Settings += u' ';
        FCurrent.Settings.append(a.QualifiedName).append(u"=\"");
        AppendEscaped(FCurrent.Settings, a.Value, true);
        FCurrent.Settings += u'"';
    }
}

void TTtmlReading::StartInParagraph(const TXmlStartTag &tag)
{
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
    if (FCurrent.Cue.To < 0) {
        Problem(to, QCoreApplication::translate("TTtmlSubTitleData", "段落没有结束时间"));
    } else {
        Cues.push_back(FCurrent.Cue);
        Kept.push_back(std::move(FCurrent));
    }
    FParagraphDepth = -1;
}

TTextEncoding TTtmlSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    return wanted.Form() == TTextEncoding::Utf8Bom ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

// Most documents are read by the quick reader; one it gives up on is read again, from the
// start, by the general one, which also gives the cause of an error.
std::vector<TCue> TTtmlSubTitleData::Read(QStringView text)
{
    TTtmlReading quick(text, CueCountHint(text));
    if (TXmlQuickReader::Read(text, quick))
        return Keep(quick);
    TTtmlReading reading(text, CueCountHint(text));
    const TXmlStreamEnd end = ReadXmlStream(text, reading);
    if (end.Kind == TXmlStreamEnd::DocumentType)
        throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：文件含有文档类型定义（DTD），为防止实体展开，不予读取。")
                               .arg(reading.LineAt(end.Offset)));
    if (end.Kind == TXmlStreamEnd::Malformed) {
        if (reading.Cues.empty())
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：XML 无法读出（%2）。").arg(end.Line).arg(end.Error));
        reading.Problems.push_back({end.Line, QCoreApplication::translate("TTtmlSubTitleData", "XML 无法读出（%1），其后的内容未读").arg(end.Error)});
    }
    return Keep(reading);
}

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
        const TKeptCue *kept = FKept.Match(cue);
        out += u"      <p begin=\"";
        FormatTimes::AppendClock(out, cue.From, 2, u'.');
        out += u"\" end=\"";
        FormatTimes::AppendClock(out, cue.To, 2, u'.');
        out += u'"';
        if (kept && !kept->Settings.isEmpty())
            out.append(u' ').append(kept->Settings);
        out += u'>';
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
    static const QRegularExpression other(QStringLiteral("<(?!/?[ibu]>)[a-zA-Z/][^>]*>"));
    int tagged = 0;
    for (const TCue &cue : cues)
        tagged += cue.Text.contains(other) ? 1 : 0;
    return tagged == 0 ? QStringList()
                       : QStringList{QCoreApplication::translate("TTtmlSubTitleData", "%1 条字幕中 <i>、<b>、<u> 以外的标记").arg(tagged)};
}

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
