#include "FuzzHarnesses.h"

#include "core/Errors.h"
#include "core/IntegerText.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"
#include "formats/SrtFromSsaSubTitleData.h"
#include "formats/SrtSubTitleData.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace FuzzHarness {

namespace {

struct TRecord {
    QString No;
    QString From;
    QString To;
    QString Content;
    bool operator==(const TRecord &) const = default;
    bool operator<(const TRecord &other) const
    {
        return std::tie(From, To, No, Content) < std::tie(other.From, other.To, other.No, other.Content);
    }
};

QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

std::vector<TRecord> Records(const TSrtSubTitleDataTable &table)
{
    std::vector<TRecord> records;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        const TFieldValue &no = table.ValueAt(recNo, SrtTable::FieldNo);
        records.push_back({no.IsNull() ? QString() : QString::number(no.Integer()),
                           table.ValueAt(recNo, SrtTable::FieldTimeFrom).Text(),
                           table.ValueAt(recNo, SrtTable::FieldTimeTo).Text(),
                           table.ValueAt(recNo, SrtTable::FieldContent).Text()});
    }
    return records;
}

// The SRT reader's rules, written again independently: what may stand as text of a record.
bool IsBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

bool IsNumberLine(QStringView line)
{
    qint32 value = 0;
    qsizetype i = 0;
    while (i < line.size() && line[i] == u' ')
        ++i;
    return IntegerText::ToInt32(line.sliced(i), value);
}

bool IsTimeLine(QStringView line)
{
    return line.contains(u':') && (line.contains(u',') || line.contains(u'.')) && line.contains(QStringLiteral("-->"));
}

// A blank line followed by a number line and a time line starts a record wherever it stands,
// so SRT cannot hold a text with one.
bool HoldsRecordStart(const QString &content)
{
    const QStringList lines = content.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (IsBlank(lines[i]) && IsNumberLine(lines[i + 1]) && IsTimeLine(lines[i + 2]))
            return true;
    return false;
}

} // namespace

// What the editor writes, it opens again as it was: the same records, read in the same
// encoding (a file without text has none to tell), without a loss and not refused as binary.
// This holds for a Unicode form and for the legacy code page. A code page the detector
// guessed is a guess from the bytes, and a save changes some of them (a stray line dropped,
// time lines tidied), so the guess may change with them; such a file must at least not
// reopen without a loss in the legacy code page, which is taken only for text that reads as
// simplified Chinese, and must read back the same in its own code page. A file read with a loss was no
// clean text in any encoding, and the user is asked before it is saved over; it too is
// read back in its own encoding.
void SrtRoundTrip(const uint8_t *data, size_t size)
{
    TSrtSubTitleData first;
    try {
        first.TextContent().LoadFromBytes(Bytes(data, size));
    } catch (const EFormatError &) {
        return;   // not text at all
    }
    const bool lossless = first.TextContent().ReadLoss().IsLossless();
    first.ParseContent();
    const std::vector<TRecord> expected = Records(*first.SrtSubTitle());
    for (const TRecord &record : expected) {
        Check(TSrtTimeManager::IsCanonical(record.From) || record.From.size() > 12, "a start time read is not in HH:MM:SS,mmm");
        Check(TSrtTimeManager::IsCanonical(record.To) || record.To.size() > 12, "an end time read is not in HH:MM:SS,mmm");
        if (HoldsRecordStart(record.Content))
            return;
    }

    first.SerializeContent();
    QByteArray saved;
    try {
        saved = first.TextContent().ToBytes();
    } catch (const EEncodingError &) {
        Check(!lossless, "a text read without loss cannot be written in its own encoding");
        return;
    }
    const TTextEncoding &encoding = first.TextContent().Encoding();
    const TTextEncoding legacy = TTextEncoding::CodePage(TTextEncoding::LegacyCodePage());
    const bool guessed = encoding.Form() == TTextEncoding::Legacy && !(encoding == legacy);
    TSrtSubTitleData second;
    try {
        second.TextContent().LoadFromBytes(saved);
    } catch (const EFormatError &) {
        Fail("what a save wrote is refused as not text");
    }
    const bool holdsText = saved.size() > encoding.ByteOrderMark().size();
    if (holdsText && lossless && guessed)
        Check(!(second.TextContent().Encoding() == legacy && second.TextContent().ReadLoss().IsLossless()),
              "a file in a guessed code page reopens in the legacy one");
    if (!lossless || guessed)
        second.TextContent().LoadFromBytes(saved, encoding);
    const TTextEncoding &reread = second.TextContent().Encoding();
    if (holdsText) {
        Check(second.TextContent().ReadLoss().IsLossless(), "what a save wrote reads back with a loss");
        // A save may tidy away the only bytes beyond ASCII (in a time line, before the first
        // record); ASCII reads alike in UTF-8 and the legacy code page.
        const bool ascii = std::all_of(saved.begin(), saved.end(), [](char c) { return uchar(c) < 0x80; });
        Check(reread == encoding || (ascii && encoding == legacy && reread.Form() == TTextEncoding::Utf8),
              "what a save wrote reads back in another encoding");
        Check(second.TextContent().LineStyle().Break() == first.TextContent().LineStyle().Break(),
              "what a save wrote reads back with other line breaks");
    }
    second.ParseContent();
    Check(Records(*second.SrtSubTitle()) == expected, "records read back after a save differ");
}

void SsaToSrt(const uint8_t *data, size_t size)
{
    TSrtFromSsaSubTitleData script;
    try {
        script.TextContent().LoadFromBytes(Bytes(data, size));
    } catch (const EFormatError &) {
        return;
    }
    std::vector<SrtRecord> read = script.ReadSubTitles();
    script.ParseContent();
    std::vector<TRecord> shown = Records(*script.SrtSubTitle());
    std::vector<TRecord> direct;
    for (const SrtRecord &record : read)
        direct.push_back({QString::number(record.Id), record.TimeFrom.Text(), record.TimeTo.Text(), record.Content});
    Check(direct.size() == shown.size(), "the table and the direct reading hold different numbers of subtitles");
    for (const TRecord &record : shown)
        Check(TSrtTimeManager::IsCanonical(record.From.left(12)) || record.From.size() > 12,
              "a converted start time is not in HH:MM:SS,mmm");
    std::sort(direct.begin(), direct.end());
    std::sort(shown.begin(), shown.end());
    Check(direct == shown, "the table and the direct reading hold different subtitles");
}

} // namespace FuzzHarness
