#include "formats/SrtToSsaSubTitleData.h"

#include "core/TableGuards.h"
#include "formats/SsaEventsSection.h"
#include "formats/SsaText.h"

#include <algorithm>

namespace {

// HH:MM:SS,mmm as the table keeps it, with minutes and seconds below 60, written in the
// SSA form H:MM:SS.cc: the value the general reading would give, without its cost.
// Returns the end, or nullptr for anything else.
QChar *ToSsaTimeDirectly(QStringView srt, QChar *out)
{
    if (!TSrtTimeManager::IsCanonical(srt))
        return nullptr;
    const QChar *in = srt.data();
    if (in[0] != u'0')
        *out++ = in[0];
    out = std::copy(in + 1, in + 8, out);
    *out++ = u'.';
    *out++ = in[9];
    *out++ = in[10];
    return out;
}

// The longest time either way of writing gives: ten hour digits and ":MM:SS.cc".
constexpr qsizetype MaxSsaTime = 19;

// One dialogue line from the text's start to its start time, and from its end time to
// its text: the fields that are the same in every event this class writes.
struct TFixedParts {
    QString Head;
    QString Middle;
};

const TFixedParts &FixedParts()
{
    static const TFixedParts parts{
        SsaEventTable::Dialogue + QStringLiteral(": Marked=0,"),
        QStringLiteral(",%1,%2,0000,0000,0000,,")
            .arg(TSrtToSsaSubTitleData::DefaultStyle, TSrtToSsaSubTitleData::DefaultName)};
    return parts;
}

QChar *Write(QStringView text, QChar *out)
{
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

TSrtToSsaSubTitleData::TSrtToSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtToSsaSubTitleData::~TSrtToSsaSubTitleData() = default;

QChar *TSrtToSsaSubTitleData::WriteSsaTime(QStringView text, QChar *out)
{
    if (QChar *end = ToSsaTimeDirectly(text, out))
        return end;
    srtTime->Parse(text);
    ssaTime->Assign(*srtTime);
    const QString time = ssaTime->ToString();
    // As an event's time field would hold it, were one ever that long.
    return Write(QStringView(time).first(std::min<qsizetype>(time.size(), SsaEventTable::ShortTextSize)), out);
}

void TSrtToSsaSubTitleData::SerializeContent()
{
    TLineList lines;
    WriteScript(lines, {});
    FTextContent.SetText(lines);
}

void TSrtToSsaSubTitleData::WriteContent(const TTextLines::TWriteLines &write)
{
    TLineList::WriteInPieces(
        write, [&](TLineList &lines, const std::function<void()> &flush) { WriteScript(lines, flush); });
}

// Players and converters refuse a script without its information section, and an event
// whose style no style line defines falls back to whatever the reader's default is. The style
// is the one renderers assume when a script names none (Arial 16, white, bottom centre), so
// converters that spell out what differs from it add nothing to the texts.
void TSrtToSsaSubTitleData::WriteHeader(TLineList &lines) const
{
    const QString &style = DefaultStyle;
    lines.Append(QStringLiteral("[%1]").arg(SsaSectionNames::ScriptInfo));
    if (FScriptType == stAss) {
        lines.Append(QStringLiteral("ScriptType: v4.00+"));
        lines.AppendEmpty();
        lines.Append(QStringLiteral("[V4+ Styles]"));
        lines.Append(QStringLiteral("Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                                    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                                    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding"));
        lines.Append(QStringLiteral("Style: %1,Arial,16,&H00FFFFFF,&H0000FFFF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,"
                                    "1,2,2,2,10,10,10,1")
                         .arg(style));
    } else {
        lines.Append(QStringLiteral("ScriptType: v4.00"));
        lines.AppendEmpty();
        lines.Append(QStringLiteral("[%1]").arg(SsaSectionNames::V4Styles));
        lines.Append(QStringLiteral("Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
                                    "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, "
                                    "MarginR, MarginV, AlphaLevel, Encoding"));
        lines.Append(QStringLiteral("Style: %1,Arial,16,16777215,65535,65535,0,0,0,1,2,2,2,10,10,10,0,1").arg(style));
    }
    lines.AppendEmpty();
}

// The script is written straight from the records: the events section and its tables would
// give exactly these lines, the header and one dialogue line per record in the order the
// records were added (the event table is written unsorted, in the order it was filled).
void TSrtToSsaSubTitleData::WriteScript(TLineList &lines, const std::function<void()> &flush)
{
    using namespace SrtTable;
    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    TControlsDisabled controls(subTitles);
    TIndexDisabled inAddedOrder(subTitles);
    TPositionRemembered position(subTitles);
    subTitles.First();

    const TFixedParts &fixed = FixedParts();
    WriteHeader(lines);
    lines.Append(QStringLiteral("[%1]").arg(SsaSectionNames::Events));
    lines.Append(TSsaEventsSection::FormatLine);
    const qsizetype fixedSize = fixed.Head.size() + 1 + fixed.Middle.size();
    QString line;
    TTimeTextReader from;
    TTimeTextReader to;
    int recNo = 0;
    subTitles.ForEachShown([&](const TFieldValue *record) {
        const QString content = record[FieldContent].Text();
        const qsizetype lineBound = fixedSize + 2 * MaxSsaTime + 2 * content.size();
        if (line.size() < lineBound)
            line.resize(lineBound);
        QChar *out = Write(fixed.Head, line.data());
        out = WriteSsaTime(from.Of(record[FieldTimeFrom]), out);
        *out++ = u',';
        out = WriteSsaTime(to.Of(record[FieldTimeTo]), out);
        out = Write(fixed.Middle, out);
        // As TSsaSubTitleData::ToSsaContent gives it.
        out = SsaText::WriteLineBreaksAsEscapes(content, out);
        lines.Append(QStringView(line.constData(), out - line.constData()));
        if (flush && ++recNo % TLineList::PieceRecords == 0)
            flush();
    });
    if (flush && !lines.IsEmpty())
        flush();
}
