/*
 * Converts MicroDVD "{start}{end}text" lines to cues and back, with frames becoming milliseconds
 * through FFrameRate. Read takes the rate from a first "{1}{1}rate" line, else from FGivenRate,
 * and throws EFrameRateNeeded when neither gives one. Content turns {Y:} and {y:} style codes into
 * <i>, <b> and <u> tags and "|" into CR LF, keeping other codes in Settings. Write matches each
 * cue to its kept codes through FKept, turns whole-line tags back into {y:} codes and drops other
 * tags.
 */
#include "formats/MicroDvdSubTitleData.h"

#include "formats/FormatTimes.h"
#include "formats/LineWalker.h"
#include "formats/TextScan.h"

#include <QRegularExpression>

#include <cmath>
#include <QCoreApplication>

namespace {

// "{1}{1}23.976" or "{0}{0}25": the rate, or 0.
double RateOfLine(QStringView line)
{
    // "{0}" or "{1}" twice, then a rate of at most three integer digits with an optional fraction.
    static const QRegularExpression rate(QStringLiteral("^\\{[01]\\}\\{[01]\\}\\s*(\\d{1,3}(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = rate.match(line);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(1).toDouble();
    return value > 0 && value < 1000 ? value : 0;
}

// The style letters of a "{y:...}" code that the table shows as tags.
void AppendTagsOfStyle(QString &out, QStringView style, bool closing)
{
    for (QChar c : style) {
        const QChar lower = c.toLower();
        // Only i, b and u become tags, in either case: "{y:IbS}" opens as "<i><b>" and the s is
        // left out.
        if (lower == u'i' || lower == u'b' || lower == u'u')
            out.append(closing ? QStringView(u"</") : QStringView(u"<")).append(lower).append(u'>');
    }
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A control code "{x:value}" at the start of the text.
struct TCode {
    QChar Letter;
    QStringView Value;
    QStringView Whole;
};

bool CodeAt(QStringView text, TCode &code)
{
    // At least four characters are needed: "{c:}" gives the letter c and an empty value, and
    // "{c:abc}text" gives the value "abc".
    if (text.size() < 4 || text[0] != u'{' || !IsAsciiLetter(text[1]) || text[2] != u':')
        return false;
    const qsizetype close = text.indexOf(u'}', 3);
    if (close < 0)
        return false;
    code = {text[1], text.sliced(3, close - 3), text.first(close + 1)};
    return true;
}

// "{digits}" at `at`, 1 to 10 digits (0 to 10 when `empty` allows none); the position after it or -1.
qsizetype FrameAt(QStringView line, qsizetype at, bool empty, QStringView &digits)
{
    if (at >= line.size() || line[at] != u'{')
        return -1;
    const qsizetype close = line.indexOf(u'}', at + 1);
    if (close < 0)
        return -1;
    digits = line.sliced(at + 1, close - at - 1);
    // At most ten digits, so the frame number fits a 64-bit integer.
    if (digits.size() > 10 || (digits.isEmpty() && !empty))
        return -1;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    return close + 1;
}

// A line whole in one style, "<i>...</i>": the letter, else a null character.
QChar WholeLineStyle(QStringView line)
{
    // "<i></i>" is the shortest such line, at seven characters.
    if (line.size() < 7 || line[0] != u'<' || line[2] != u'>')
        return {};
    const QChar letter = line[1];
    if (letter != u'i' && letter != u'b' && letter != u'u')
        return {};
    const QStringView end = line.last(4);
    return end[0] == u'<' && end[1] == u'/' && end[2] == letter && end[3] == u'>' ? letter : QChar();
}

// The line without tags ("<x ...>", "</x>") and with "|", which would end it, as "/".
void AppendPlain(QString &out, QStringView line)
{
    const auto special = [](char16_t c) { return c == u'<' || c == u'|'; };
    AppendWithSpecials(out, line, special, [&](qsizetype i) {
        if (line[i] == u'<') {
            // A tag is "<", an optional "/", an ASCII letter, and text up to ">"; returning the
            // position of ">" passes over the whole tag. A "<" that does not start one, as in "a <
            // b", is kept.
            const qsizetype letter = i + 1 < line.size() && line[i + 1] == u'/' ? i + 2 : i + 1;
            if (letter < line.size() && IsAsciiLetter(line[letter]))
                if (const qsizetype close = line.indexOf(u'>', letter + 1); close >= 0)
                    return close;
        }
        out.append(line[i] == u'|' ? QChar(u'/') : line[i]);
        return i;
    });
}

} // namespace

qint64 TMicroDvdSubTitleData::Frame(qint64 ms) const
{
    // 1000 ms at 25 frames a second is frame 25; at 23.976 it is 23.976, rounded to 24.
    return std::llround(double(ms) * FFrameRate / 1000.0);
}

std::vector<TCue> TMicroDvdSubTitleData::Read(QStringView text)
{
    FRateLine.clear();
    FCodes = false;
    // A rate line in the file overrides the rate given from outside.
    FFrameRate = FGivenRate;
    std::vector<TCue> cues;
    cues.reserve(CueCountHint(text));
    TLineWalker lines(text);
    QStringView line;
    bool more = lines.Next(line);
    // Blank lines before the rate line do not stop it from being found.
    while (more && line.trimmed().isEmpty())
        more = lines.Next(line);
    if (more) {
        if (const double rate = RateOfLine(line.trimmed()); rate > 0) {
            FFrameRate = rate;
            FRateLine = line.trimmed().toString();
            // The rate line is consumed; without one, the first line is read as a subtitle.
            more = lines.Next(line);
        }
    }
    if (FFrameRate <= 0)
        throw EFrameRateNeeded(QCoreApplication::translate("TMicroDvdSubTitleData", "第 1 行：MicroDVD 文件没有给出帧率（第一行不是“{1}{1}帧率”），需要指定帧率才能换算时间。"));
    for (; more; more = lines.Next(line)) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QStringView startDigits;
        QStringView endDigits;
        qsizetype at = FrameAt(line, 0, false, startDigits);
        // The end frame may be empty, as in "{100}{}text"; the start frame may not.
        at = at < 0 ? -1 : FrameAt(line, at, true, endDigits);
        if (at < 0) {
            Problem(lines.Number(), QCoreApplication::translate("TMicroDvdSubTitleData", "不是“{开始帧}{结束帧}文字”"));
            continue;
        }
        const qint64 startFrame = startDigits.toLongLong();
        const qint64 endFrame = endDigits.isEmpty() ? -1 : endDigits.toLongLong();
        TKeptCue kept;
        kept.Cue.Text = Content(line.sliced(at), kept.Settings);
        // Frame 24 at 23.976 gives 24 × 1000 / 23.976 = 1001.0, so 1001 ms.
        const qint64 from = std::llround(double(startFrame) * 1000.0 / FFrameRate);
        kept.Cue.From = from;
        // An empty end frame gives three seconds.
        kept.Cue.To = endFrame < 0 ? from + 3000 : std::llround(double(endFrame) * 1000.0 / FFrameRate);
        // Set when any subtitle had codes other than styles, which KeptBeyondTable then reports.
        FCodes = FCodes || !kept.Settings.isEmpty();
        cues.push_back(kept.Cue);
        FKept.Add(std::move(kept));
    }
    return cues;
}

// The text of a subtitle after its frames: the styles of its codes as tags, "|" as line
// breaks; the other codes go to `settings` as they are.
QString TMicroDvdSubTitleData::Content(QStringView rest, QString &settings)
{
    // Codes at the very start apply to the whole subtitle.
    QString wholeStyle;
    // "Y" styles the whole subtitle. The comparison is case-sensitive, so "y" belongs to the first
    // line and stops the loop, while any other letter goes to `settings`.
    for (TCode c; CodeAt(rest, c); rest = rest.sliced(c.Whole.size())) {
        if (c.Letter == u'Y')
            wholeStyle += c.Value;
        else if (c.Letter != u'y')
            settings += c.Whole;
        else
            break;   // a line's own style, handled with its line
    }
    QString content;
    content.reserve(rest.size() + 8);
    AppendTagsOfStyle(content, wholeStyle, false);
    bool first = true;
    // Each "|" is one line break, and every line may open with its own codes.
    for (QStringView part : rest.tokenize(u'|')) {
        if (!first)
            content += u"\r\n";
        first = false;
        QString style;
        // A line's non-style codes are gathered into `settings` with the subtitle's.
        for (TCode c; CodeAt(part, c); part = part.sliced(c.Whole.size())) {
            if (c.Letter == u'y')
                style += c.Value;
            else
                settings += c.Whole;
        }
        AppendTagsOfStyle(content, style, false);
        content += part;
        AppendTagsOfStyle(content, style, true);
    }
    AppendTagsOfStyle(content, wholeStyle, true);
    return content;
}

QString TMicroDvdSubTitleData::Write(const std::vector<TCue> &cues)
{
    if (FFrameRate <= 0)
        FFrameRate = FGivenRate > 0 ? FGivenRate : 23.976;
    QString out;
    out.reserve(SizeHint(cues, 24));
    // The rate line is written back as read, or one is made from the rate in use.
    out += FRateLine.isEmpty() ? QStringLiteral("{1}{1}%1").arg(FFrameRate) : FRateLine;
    out += u'\n';
    for (const TCue &cue : cues) {
        const TKeptCue *kept = FKept.Match(cue);
        out += u'{';
        FormatTimes::AppendNumber(out, Frame(cue.From));
        out += u"}{";
        FormatTimes::AppendNumber(out, Frame(cue.To));
        out += u'}';
        // Codes kept from the matched subtitle go right after the frames.
        if (kept)
            out += kept->Settings;
        TLineWalker lines(cue.Text);
        bool first = true;
        for (QStringView line; lines.Next(line);) {
            // Table lines end with CR LF; the walker splits at LF, which leaves the CR.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (!first)
                out += u'|';
            first = false;
            QString styles;
            // Nested whole-line tags are peeled from the outside in: "<i><b>x</b></i>" gives
            // styles "ib" and text "x".
            for (QChar letter = WholeLineStyle(line); !letter.isNull(); letter = WholeLineStyle(line)) {
                styles += letter;
                line = line.sliced(3).chopped(4);
            }
            if (!styles.isEmpty())
                out.append(u"{y:").append(styles).append(u'}');
            AppendPlain(out, line);
        }
        out += u'\n';
    }
    return out;
}

QStringList TMicroDvdSubTitleData::Drops(const std::vector<TCue> &cues) const
{
    // A line passes when its only tags are opening i, b or u tags at its start and closing ones at
    // its end.
    static const QRegularExpression lineStyle(QStringLiteral("^(<([ibu])>)*[^<]*(</[ibu]>)*$"));
    QStringList drops;
    int tagged = 0;
    for (const TCue &cue : cues) {
        for (QStringView line : QStringView(cue.Text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.contains(u'<') && !lineStyle.match(line).hasMatch()) {
                ++tagged;
                // A subtitle counts once, however many of its lines fail.
                break;
            }
        }
    }
    if (tagged > 0)
        drops << QCoreApplication::translate("TMicroDvdSubTitleData", "%1 条字幕中不是整行的样式标记（MicroDVD 的样式按行设定）").arg(tagged);
    // Always listed, since times are rounded to whole frames.
    drops << QCoreApplication::translate("TMicroDvdSubTitleData", "毫秒精度（MicroDVD 的时间按帧记录）");
    return drops;
}

QStringList TMicroDvdSubTitleData::KeptBeyondTable() const
{
    return FCodes ? QStringList{QCoreApplication::translate("TMicroDvdSubTitleData", "MicroDVD 的控制代码（颜色、字体等）")} : QStringList();
}
