/*
 * Turns the generated SRT subtitles into one ASS script held as a string, together with the
 * records that reading that script back as SRT should give. The constructor scales every start
 * time by a single factor and writes each subtitle as a Dialogue line whose tags, layer, style and
 * name depend only on its index. After every tenth dialogue it inserts a Comment line, and it
 * builds the matching untagged, hundredth-cut record for each dialogue as it goes. Utf8WithBom and
 * WriteUtf8WithBom only encode the finished string.
 */
#include "AssGenerator.h"

#include <algorithm>

namespace {

const char *const Header = R"ass([Script Info]
; Generated for the Cuemill benchmark
Title: Cuemill benchmark
ScriptType: v4.00+
WrapStyle: 0
PlayResX: 1920
PlayResY: 1080
ScaledBorderAndShadow: yes

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Noto Sans CJK SC,56,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,0,0,1,2,1,2,40,40,36,1
Style: Top,Noto Sans CJK SC,48,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,0,0,1,2,1,8,40,40,36,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
)ass";

// Tags and commas by the subtitle's place, so every script of a size is the same.
QString Decorated(int index, const QString &text, QString &plain)
{
    // plain keeps the SRT line breaks and gets only the comma prefix, while ssa also gets the
    // tags. Index 0 meets every rule and ends as "{\an8\fad(200,200)}{\pos(10,10)}{\i1}Well,
    // text{\i0}".
    plain = text;
    QString ssa = text;
    ssa.replace(QStringLiteral("\r\n"), QStringLiteral("\\N"));
    if (index % 4 == 0) {
        ssa.prepend(QStringLiteral("Well, "));
        plain.prepend(QStringLiteral("Well, "));
    }
    if (index % 5 == 0)
        ssa = QStringLiteral("{\\i1}") + ssa + QStringLiteral("{\\i0}");
    if (index % 7 == 0)
        ssa.prepend(QStringLiteral("{\\pos(10,10)}"));
    if (index % 11 == 0)
        ssa.prepend(QStringLiteral("{\\an8\\fad(200,200)}"));
    return ssa;
}

int ToHundredths(int ms)
{
    // Integer division truncates to match the hundredths AssTime writes: 12,345 ms becomes 12,340.
    return ms / 10 * 10;
}

} // namespace

TAssGenerator::TAssGenerator(const TSrtGenerator &subtitles, int lastStartMs)
{
    const std::vector<TGeneratedSubtitle> &source = subtitles.Subtitles();
    // Starting at 1 rather than 0 keeps the division below finite when there are no subtitles or
    // every start is zero.
    int srtLastStartMs = 1;
    for (const TGeneratedSubtitle &subtitle : source)
        srtLastStartMs = std::max(srtLastStartMs, subtitle.StartMs);
    // Capped at 1, so short files keep their own times. Example: with a lastStartMs of 32,400,000
    // and a last SRT start of 64,800,000, the scale is 0.5, and each subtitle keeps its length
    // because only the start is scaled.
    const double scale = std::min(1.0, double(lastStartMs) / srtLastStartMs);
    FExpected.reserve(source.size());
    // The raw header has bare newlines; converting them makes the whole script use CRLF, like the
    // event lines appended below.
    FScript = QString::fromUtf8(Header).replace(u'\n', QStringLiteral("\r\n"));
    FScript.reserve(FScript.size() + qsizetype(source.size()) * 120);
    for (size_t i = 0; i < source.size(); ++i) {
        const TGeneratedSubtitle &subtitle = source[i];
        const int index = int(i);
        const int startMs = int(subtitle.StartMs * scale);
        const int endMs = startMs + subtitle.EndMs - subtitle.StartMs;
        TGeneratedSubtitle expected;
        // Numbered among dialogues only, so the Comment lines do not shift the numbers.
        expected.No = index + 1;
        expected.StartMs = ToHundredths(startMs);
        expected.EndMs = ToHundredths(endMs);
        const QString text = Decorated(index, subtitle.Text, expected.Text);
        // The five strings go in one multi-argument arg call, so a "%" inside the subtitle text is
        // not taken as a later placeholder. Layer 1 falls on every third event, and the Top style
        // falls on the same indices as the \an8 tag.
        FScript += QStringLiteral("Dialogue: %1,%2,%3,%4,%5,0,0,0,,%6\r\n")
                       .arg(index % 3 == 0 ? 1 : 0)
                       .arg(AssTime(startMs), AssTime(endMs),
                            index % 11 == 0 ? QStringLiteral("Top") : QStringLiteral("Default"),
                            index % 6 == 0 ? QStringLiteral("Ann") : QString(), text);
        // Falls on indices 9, 19, 29 and so on, so 1,000 subtitles get 100 comments. They are
        // zero-length at the dialogue's end and never enter FExpected.
        if (index % 10 == 9) {
            FScript += QStringLiteral("Comment: 0,%1,%1,Default,,0,0,0,,{check timing} note %2, kept out\r\n")
                           .arg(AssTime(endMs))
                           .arg(index);
            ++FCommentCount;
        }
        FExpected.push_back(std::move(expected));
    }
}

QByteArray TAssGenerator::Utf8WithBom() const
{
    // The three bytes are the UTF-8 byte order mark, placed ahead of the script's UTF-8 encoding.
    return QByteArrayLiteral("\xEF\xBB\xBF") + FScript.toUtf8();
}

void TAssGenerator::WriteUtf8WithBom(const QString &fileName) const
{
    TSrtGenerator::WriteBytes(fileName, Utf8WithBom());
}

QString TAssGenerator::AssTime(int ms)
{
    return QString::asprintf("%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms / 10 % 100);
}
