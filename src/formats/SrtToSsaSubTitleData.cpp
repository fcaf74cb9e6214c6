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
// An SSA time of a canonical SRT time with two hour digits.
constexpr qsizetype UsualSsaTime = 11;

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

// The script is written straight from the records: the events section and its tables would
// give exactly these lines, the header and one dialogue line per record in the order the
// records were added (the event table is written unsorted, in the order it was filled).
void TSrtToSsaSubTitleData::SerializeContent()
{
    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    TControlsDisabled controls(subTitles);
    TIndexDisabled inAddedOrder(subTitles);
    TPositionRemembered position(subTitles);
    subTitles.First();
    FTextContent.SetText(ScriptText(subTitles));
}

QString TSrtToSsaSubTitleData::ScriptText(const TSrtSubTitleDataTable &subTitles)
{
    using namespace SrtTable;
    const TFixedParts &fixed = FixedParts();
    const QString header = QStringLiteral("[%1]\r\n%2\r\n").arg(SsaSectionNames::Events, TSsaEventsSection::FormatLine);
    const qsizetype fixedSize = fixed.Head.size() + 1 + fixed.Middle.size() + 2;
    const int count = subTitles.RecordCount();

    // Sized for the usual lines, with room for the longest line any record can give at its
    // end; a lone line break or a long time that overruns that makes the text grow.
    qsizetype size = header.size();
    qsizetype longestText = 0;
    for (int recNo = 1; recNo <= count; ++recNo) {
        const qsizetype textSize = subTitles.RecordAt(recNo)[FieldContent].Text().size();
        size += fixedSize + 2 * UsualSsaTime + textSize;
        longestText = std::max(longestText, textSize);
    }
    const qsizetype longestLine = fixedSize + 2 * MaxSsaTime + 2 * longestText;
    QString text(size + longestLine, Qt::Uninitialized);
    QChar *out = Write(header, text.data());
    for (int recNo = 1; recNo <= count; ++recNo) {
        const TFieldValue *record = subTitles.RecordAt(recNo);
        const QString &content = record[FieldContent].Text();
        const qsizetype written = out - text.constData();
        const qsizetype lineBound = fixedSize + 2 * MaxSsaTime + 2 * content.size();
        if (written + lineBound > text.size()) {
            text.resize(std::max(2 * text.size(), written + lineBound));
            out = text.data() + written;
        }
        out = Write(fixed.Head, out);
        out = WriteSsaTime(record[FieldTimeFrom].Text(), out);
        *out++ = u',';
        out = WriteSsaTime(record[FieldTimeTo].Text(), out);
        out = Write(fixed.Middle, out);
        // As TSsaSubTitleData::ToSsaContent gives it.
        out = SsaText::WriteLineBreaksAsEscapes(content, out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    text.truncate(out - text.constData());
    return text;
}
