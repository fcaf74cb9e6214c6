/*
 * Two fuzz harnesses for core parsing. FilterParser applies a fuzzed filter to a fixed
 * three-record table, then checks the count, the walk over the view and the unfiltered count.
 * TimeParsing checks that the tolerant SRT and SSA time parsers print stably after one read. It
 * also checks that the strict SRT parser accepts what was printed, and that on raw text it fails
 * only with EConvertError.
 */
#include "FuzzHarnesses.h"

#include "core/Errors.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"
#include "core/SsaTimeManager.h"

#include <QString>

namespace FuzzHarness {

namespace {

// Invalid UTF-8 is replaced rather than refused, so every input becomes text.
QString Text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The fields are set between Append and Post, which commits the new record.
void AddRecord(TSrtSubTitleDataTable &table, qint32 no, const QString &from, const QString &to, const QString &content)
{
    table.Append();
    table.SetCurrentNo(no);
    table.SetCurrentTimeFrom(from);
    table.SetCurrentTimeTo(to);
    table.SetCurrentContent(content);
    table.Post();
}

// Printing a parsed time and parsing the print gives the same print.
void CheckStable(TTimeManager &time, QStringView text, const char *what)
{
    // The first parse may normalise the text, so stability is required only from the first print
    // onward.
    time.Parse(text);
    const QString printed = time.ToString();
    time.Parse(printed);
    Check(time.ToString() == printed, what);
}

} // namespace

void FilterParser(const uint8_t *data, size_t size)
{
    // Empty input returns early because data[0] is read for the option.
    if (size == 0)
        return;
    TSrtSubTitleDataTable table;
    AddRecord(table, 1, QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"), QStringLiteral("It's a Test"));
    // Together with the first record, the filter meets an apostrophe, non-ASCII text with a
    // percent sign, and an empty content.
    AddRecord(table, 2, QStringLiteral("00:00:03,000"), QStringLiteral("00:00:04,000"), QString::fromUtf8("字幕 %"));
    AddRecord(table, 3, QStringLiteral("00:00:05,000"), QStringLiteral("00:00:06,000"), QString());
    // The first byte picks the option, so both spellings of the comparisons run.
    table.SetFilterOptions(data[0] & 1 ? TFilterOptions(TFilterOption::foCaseInsensitive) : TFilterOptions());
    // A refused filter expression throws EDataTableError and is not a broken property.
    try {
        table.SetFilter(Text(data + 1, size - 1));
        table.SetFiltered(true);
    } catch (const EDataTableError &) {
        return;
    }
    Check(table.RecordCount() <= 3, "a filter made records up");
    int walked = 0;
    // First to Eof must visit each filtered record exactly once, so the count must equal
    // RecordCount.
    for (table.First(); !table.Eof(); table.Next())
        ++walked;
    Check(walked == table.RecordCount(), "walking the filtered view does not meet every record of it once");
    table.SetFiltered(false);
    Check(table.RecordCount() == 3, "switching the filter off does not bring back every record");
}

void TimeParsing(const uint8_t *data, size_t size)
{
    const QString text = Text(data, size);
    TSrtTimeManager srt;
    CheckStable(srt, text, "an SRT time prints differently once read back");
    // The strict reading takes the stored layout only, whose hour has two digits.
    const QString printed = srt.ToString();
    // The strict layout has a two-digit hour: hour 123 prints three digits, so the strict reading
    // is skipped.
    if (srt.Hour() < 100) {
        try {
            TSrtTimeManager strict;
            strict.ParseFormatted(printed);
            Check(strict.ToString() == printed, "the strict reading of a printed SRT time differs");
        } catch (const EConvertError &) {
            Fail("the strict reading refuses a time the program printed");
        }
    }
    // On raw text only EConvertError is allowed; any other exception escapes to the fuzzer.
    try {
        TSrtTimeManager strict;
        strict.ParseFormatted(text);
    } catch (const EConvertError &) {
    }
    TSsaTimeManager ssa;
    CheckStable(ssa, text, "an SSA time prints differently once read back");
}

} // namespace FuzzHarness
