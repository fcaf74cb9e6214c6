#include "formats/TtmlSubTitleData.h"

#include "core/Errors.h"
#include "formats/FormatTimes.h"
#include "formats/TextScan.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <QCoreApplication>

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

// A clock time (hh:mm:ss, hh:mm:ss.fraction, hh:mm:ss:frames) or an offset time
// (number followed by h, m, s, ms, f or t), in ms; -1 for anything else.
qint64 TtmlTime(QStringView text, double frameRate, double tickRate)
{
    text = text.trimmed();
    if (const qint64 offset = OffsetTime(text, frameRate, tickRate); offset != -2)
        return offset;
    if (const qint64 frames = FramesTime(text, frameRate); frames != -2)
        return frames;
    if (text.count(u':') == 2)
        return FormatTimes::ParseClock(text);
    return -1;
}

void AppendEscaped(QString &out, QStringView text)
{
    const auto special = [](char16_t c) { return c == u'<' || c == u'>' || c == u'&'; };
    AppendWithSpecials(out, text, special, [&](qsizetype at) {
        const QChar c = text[at];
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += c;
        }
        return at;
    });
}

QString Escaped(QStringView text)
{
    QString out;
    AppendEscaped(out, text);
    return out;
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

// Text of a paragraph as the reader meets it: runs of white space collapse, as TTML's
// default space handling does; line breaks come only from <br/>.
class TParagraphText {
public:
    void Characters(QStringView text)
    {
        for (QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                FSpace = true;
                continue;
            }
            if (FSpace && !FText.isEmpty() && !FText.endsWith(u'\n'))
                FText += u' ';
            FSpace = false;
            FText += c;
        }
    }
    // A space before an opening tag stays before it, not inside the span.
    void Tag(const QString &tag)
    {
        if (FSpace && !FText.isEmpty() && !FText.endsWith(u'\n'))
            FText += u' ';
        FSpace = false;
        FText += tag;
    }
    void Break()
    {
        FText += u'\n';
        FSpace = false;
    }
    QString Take()
    {
        QString text = std::exchange(FText, QString());
        FSpace = false;
        text.replace(u'\n', QStringLiteral("\r\n"));
        return text;
    }

private:
    QString FText;
    bool FSpace = false;
};

} // namespace

TTextEncoding TTtmlSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    return wanted.Form() == TTextEncoding::Utf8Bom ? wanted : TTextEncoding(TTextEncoding::Utf8);
}

std::vector<TCue> TTtmlSubTitleData::Read(QStringView text)
{
    FTtStart.clear();
    FHeadElement.clear();
    FFrameRate = 30;
    FTickRate = 1;
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    const QString source = text.toString();
    QXmlStreamReader xml(source);
    std::vector<qint64> begins{0};   // the begin of each open timed element, for nested times
    int depth = 0;
    int paragraphDepth = -1;
    int headDepth = -1;
    qsizetype headStart = 0;
    TKeptCue current;
    qsizetype innerStart = 0;
    TParagraphText paragraph;
    std::vector<QString> closing;   // what each open span closes with
    qsizetype before = 0;
    while (!xml.atEnd()) {
        before = xml.characterOffset();
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：文件含有文档类型定义（DTD），为防止实体展开，不予读取。")
                                   .arg(QStringView(source).first(std::max<qsizetype>(source.indexOf(u"<!", before), 0)).count(u'\n') + 1));
        if (token == QXmlStreamReader::EntityReference) {
            Problem(int(xml.lineNumber()), QCoreApplication::translate("TTtmlSubTitleData", "未定义的实体“&%1;”").arg(xml.name()));
            continue;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView name = xml.name();
            if (depth == 1) {
                if (name != u"tt")
                    throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：根元素不是 <tt>，不是 TTML 文档。").arg(xml.lineNumber()));
                FTtStart = source.sliced(before, xml.characterOffset() - before);
                for (const QXmlStreamAttribute &a : attributes) {
                    if (a.name() == u"frameRate" && a.value().toDouble() > 0)
                        FFrameRate = a.value().toDouble();
                    if (a.name() == u"tickRate" && a.value().toDouble() > 0)
                        FTickRate = a.value().toDouble();
                }
            }
            if (depth == 2 && name == u"head") {
                headDepth = depth;
                headStart = before;
            }
            const qint64 parent = begins.back();
            qint64 begin = parent;
            qint64 end = -1;
            bool timed = false;
            for (const QXmlStreamAttribute &a : attributes) {
                if (!a.namespaceUri().isEmpty() || a.name() == u"xml:id")
                    continue;
                if (a.name() == u"begin" || a.name() == u"end" || a.name() == u"dur") {
                    const qint64 value = TtmlTime(a.value(), FFrameRate, FTickRate);
                    if (value < 0) {
                        Problem(int(xml.lineNumber()), QCoreApplication::translate("TTtmlSubTitleData", "时间“%1”无法读出").arg(a.value()));
                        continue;
                    }
                    timed = true;
                    if (a.name() == u"begin")
                        begin = parent + value;
                    else if (a.name() == u"end")
                        end = parent + value;
                    else
                        end = -2 - value;   // a duration, added once begin is known
                }
            }
            if (end <= -2)
                end = begin + (-2 - end);
            begins.push_back(begin);
            if (name == u"p" && paragraphDepth < 0) {
                paragraphDepth = depth;
                innerStart = xml.characterOffset();
                current = TKeptCue();
                current.Cue.From = begin;
                current.Cue.To = timed ? end : -1;
                QStringList others;
                for (const QXmlStreamAttribute &a : attributes) {
                    if (a.namespaceUri().isEmpty() && (a.name() == u"begin" || a.name() == u"end" || a.name() == u"dur"))
                        continue;
                    others << QStringLiteral("%1=\"%2\"").arg(a.qualifiedName(), Escaped(a.value()).replace(u'"', QStringLiteral("&quot;")));
                }
                current.Settings = others.join(u' ');
                continue;
            }
            if (paragraphDepth >= 0) {
                if (name == u"br") {
                    paragraph.Break();
                } else if (name == u"span") {
                    QString open;
                    QString close;
                    if (attributes.value(StylingNs, QStringLiteral("fontStyle")) == u"italic") {
                        open += QStringLiteral("<i>");
                        close.prepend(QStringLiteral("</i>"));
                    }
                    if (attributes.value(StylingNs, QStringLiteral("fontWeight")) == u"bold") {
                        open += QStringLiteral("<b>");
                        close.prepend(QStringLiteral("</b>"));
                    }
                    if (attributes.value(StylingNs, QStringLiteral("textDecoration")) == u"underline") {
                        open += QStringLiteral("<u>");
                        close.prepend(QStringLiteral("</u>"));
                    }
                    paragraph.Tag(open);
                    closing.push_back(close);
                } else {
                    closing.push_back(QString());
                }
            }
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (depth == paragraphDepth) {
                current.Raw = source.sliced(innerStart, before - innerStart);
                current.Cue.Text = paragraph.Take().trimmed();
                if (current.Cue.To < 0)
                    Problem(int(xml.lineNumber()), QCoreApplication::translate("TTtmlSubTitleData", "段落没有结束时间"));
                else
                    cues.push_back(current.Cue), FKept.Add(std::move(current));
                paragraphDepth = -1;
            } else if (paragraphDepth >= 0 && xml.name() != u"br" && !closing.empty()) {
                paragraph.Tag(closing.back());
                closing.pop_back();
            }
            if (depth == headDepth) {
                FHeadElement = source.sliced(headStart, xml.characterOffset() - headStart);
                headDepth = -1;
            }
            begins.pop_back();
            --depth;
            continue;
        }
        if (token == QXmlStreamReader::Characters && paragraphDepth >= 0)
            paragraph.Characters(xml.text());
    }
    if (xml.hasError()) {
        if (cues.empty())
            throw EFormatError(QCoreApplication::translate("TTtmlSubTitleData", "第 %1 行：XML 无法读出（%2）。").arg(xml.lineNumber()).arg(xml.errorString()));
        Problem(int(xml.lineNumber()), QCoreApplication::translate("TTtmlSubTitleData", "XML 无法读出（%1），其后的内容未读").arg(xml.errorString()));
    }
    return cues;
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
