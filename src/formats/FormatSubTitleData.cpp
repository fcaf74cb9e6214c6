/*
 * Loads a file in one of the formats other than SRT and SSA into the shared SRT table, and writes
 * it back. LoadFromFile decodes the text once. ReadText then drops a byte order mark, notes the
 * first line break, turns every break into LF, and gives the text to the format's Read, which
 * fills the table with its cues. Writing goes the other way: CuesOf gathers the shown records, and
 * WriteCues hands back the text as read when FKept finds the cues unchanged, or else calls the
 * format's Write. SaveCues then encodes with the noted line break and replaces the file. Problems
 * found while reading are all counted, and the first five are kept as text.
 */
#include "formats/FormatSubTitleData.h"

#include "core/Errors.h"
#include "core/SrtTimeManager.h"
#include "core/TableGuards.h"
#include "formats/BccSubTitleData.h"
#include "formats/FileAccess.h"
#include "formats/LrcSubTitleData.h"
#include "formats/MicroDvdSubTitleData.h"
#include "formats/SamiSubTitleData.h"
#include "formats/SbvSubTitleData.h"
#include "formats/TextDecoding.h"
#include "formats/TextEncoder.h"
#include "formats/TtmlSubTitleData.h"
#include "formats/WebVttSubTitleData.h"

#include <QDir>
#include <QRegularExpression>
#include <QCoreApplication>

namespace {

constexpr int ProblemsListed = 5;

} // namespace

// Empty when nothing was skipped. Otherwise gives the count, then the listed places joined, with
// an ellipsis added when Count is larger than the list, as for 7 problems with 5 listed.
QString TFormatProblems::Description() const
{
    if (Count == 0)
        return {};
    QString text = QCoreApplication::translate("TFormatProblems", "有 %1 处无法读出的内容，已跳过").arg(Count);
    text += QCoreApplication::translate("TFormatProblems", "（") + First.join(QCoreApplication::translate("TFormatProblems", "；"));
    if (Count > First.size())
        text += QCoreApplication::translate("TFormatProblems", "；……");
    return text + QCoreApplication::translate("TFormatProblems", "）。");
}

// Only formats with a reader of their own here get a container; Srt and Ssa fall through to null.
std::unique_ptr<TFormatSubTitleData> CreateFormatData(TSubtitleFormat format)
{
    switch (format) {
    case TSubtitleFormat::WebVtt:
        return std::make_unique<TWebVttSubTitleData>();
    case TSubtitleFormat::Ttml:
        return std::make_unique<TTtmlSubTitleData>();
    case TSubtitleFormat::Sbv:
        return std::make_unique<TSbvSubTitleData>();
    case TSubtitleFormat::Lrc:
        return std::make_unique<TLrcSubTitleData>();
    case TSubtitleFormat::Bcc:
        return std::make_unique<TBccSubTitleData>();
    case TSubtitleFormat::MicroDvd:
        return std::make_unique<TMicroDvdSubTitleData>();
    case TSubtitleFormat::Sami:
        return std::make_unique<TSamiSubTitleData>();
    case TSubtitleFormat::Srt:
    case TSubtitleFormat::Ssa:
        break;
    }
    return nullptr;
}

// Negative times become 0. Below 100 hours (360,000,000 ms) the value is stored as a time. From
// there on it is stored as text made by TSrtTimeManager, and ms is first capped at the qint32
// maximum so the cast cannot wrap.
TFieldValue TFormatSubTitleData::TimeValue(qint64 ms)
{
    ms = std::max<qint64>(ms, 0);
    if (ms < qint64(100) * 3600 * 1000)
        return TFieldValue::FromTimeMs(qint32(ms));
    TSrtTimeManager time;
    time.SetTotalMilliSeconds(qint32(std::min<qint64>(ms, std::numeric_limits<qint32>::max())));
    return TFieldValue::FromText(time.ToString());
}

// The reverse of TimeValue: a time field gives its ms directly, and a text field is parsed by
// TSrtTimeManager.
qint64 TFormatSubTitleData::TimeMs(const TFieldValue &value)
{
    if (value.IsTime())
        return value.TimeMs();
    TSrtTimeManager time;
    time.Parse(value.Text());
    return time.TotalMilliSeconds();
}

// Only shown records become cues, in the table's order.
std::vector<TCue> TFormatSubTitleData::CuesOf(const TSrtSubTitleDataTable &table)
{
    using namespace SrtTable;
    std::vector<TCue> cues;
    cues.reserve(size_t(table.RecordCount()));
    table.ForEachShown([&](const TFieldValue *values) {
        cues.push_back({TimeMs(values[FieldTimeFrom]), TimeMs(values[FieldTimeTo]), values[FieldContent].Text()});
    });
    return cues;
}

// Reader errors are thrown again with the native file name in front. EFrameRateNeeded is caught
// first and thrown as its own type, so callers can still tell it apart.
void TFormatSubTitleData::LoadFromFile(const QString &fileName, const TTextEncoding *encoding)
{
    // Read and decoded once; the readers want the whole text with its own line breaks.
    QString text = FTextContent.LoadText(fileName, encoding);
    try {
        ReadText(std::move(text));
    } catch (const EFrameRateNeeded &error) {
        throw EFrameRateNeeded(QCoreApplication::translate("TFormatSubTitleData", "“%1”：%2").arg(QDir::toNativeSeparators(fileName), error.Message()));
    } catch (const EFormatError &error) {
        throw EFormatError(QCoreApplication::translate("TFormatSubTitleData", "“%1”：%2").arg(QDir::toNativeSeparators(fileName), error.Message()));
    }
}

// Parses again the text held by FTextContent, through the same path as a file load.
void TFormatSubTitleData::ParseContent()
{
    ReadText(FTextContent.Text());
}

// The line break of the text, taken from its first one: CR LF, LF or CR.
QString TFormatSubTitleData::FirstLineBreak(QStringView text, const QString &otherwise)
{
    // Stops at the first CR or LF: "a\r\nb\nc" gives CR LF even though later lines use LF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return otherwise;
}

// Every CR LF and every lone CR becomes LF, in place: the text only shrinks. The runs
// between breaks move in one piece each.
void TFormatSubTitleData::ToLfBreaks(QString &text)
{
    qsizetype in = text.indexOf(u'\r');
    // Returns before text.data(), which would detach a shared string, when there is no CR.
    if (in < 0)
        return;
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype out = in;
    // Each pass writes one LF for the break at `in`, skips one or two characters, then moves the
    // run up to the next CR down to `out`, which never passes `in`. For example, "a\r\nb\rc" (6)
    // becomes "a\nb\nc" (5).
    while (in < size) {
        data[out++] = u'\n';
        in += in + 1 < size && data[in + 1] == u'\n' ? 2 : 1;
        const qsizetype cr = QStringView(data + in, size - in).indexOf(u'\r');
        const qsizetype next = cr < 0 ? size : in + cr;
        std::copy(data + in, data + next, data + out);
        out += next - in;
        in = next;
    }
    text.truncate(out);
}

// The text with `lineBreak` for every LF, encoded a piece at a time: the pieces stay in the
// cache, where a second copy of the whole text would not.
QByteArray TFormatSubTitleData::EncodeWithBreaks(TTextEncoder &encoder, QStringView text, QStringView lineBreak)
{
    // LF needs no rewriting, so the whole text is encoded at once.
    if (lineBreak == u"\n")
        return encoder.Encode(text);
    constexpr qsizetype PieceSize = 32 * 1024;
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 4);
    QString piece;
    piece.reserve(PieceSize + PieceSize / 8);
    qsizetype from = 0;
    while (from < text.size()) {
        // Whole lines of about PieceSize characters; a longer line is cut, though never
        // inside a surrogate pair.
        qsizetype end = std::min(text.size(), from + PieceSize);
        if (end < text.size()) {
            // Cutting after the window's last LF keeps each line whole in one piece. With no LF,
            // stepping back from a trailing high surrogate keeps the pair together for the
            // encoder.
            const qsizetype lastLf = text.sliced(from, end - from).lastIndexOf(u'\n');
            if (lastLf >= 0)
                end = from + lastLf + 1;
            else if (text[end - 1].isHighSurrogate())
                --end;
        }
        const QStringView lines = text.sliced(from, end - from);
        piece.resize(0);
        qsizetype at = 0;
        // Rebuilds the piece with `lineBreak` in place of each LF; the text after the last LF goes
        // in as it is.
        for (qsizetype lf = lines.indexOf(u'\n'); lf >= 0; lf = lines.indexOf(u'\n', at)) {
            piece.append(lines.sliced(at, lf - at)).append(lineBreak);
            at = lf + 1;
        }
        piece.append(lines.sliced(at));
        // One encoder encodes every piece, so its error flag, checked by SaveCues, covers the
        // whole text.
        bytes.append(encoder.Encode(piece));
        from = end;
    }
    return bytes;
}

void TFormatSubTitleData::ReadText(QString text)
{
    if (text.startsWith(u'\xFEFF'))
        text.remove(0, 1);
    // A text with no break keeps the previous FLineBreak, which is CR LF at first.
    FLineBreak = FirstLineBreak(text, FLineBreak);
    ToLfBreaks(text);
    // What an earlier read kept, and its problems, are cleared before Read fills them again.
    FKept.Clear();
    FKept.Reserve(CueCountHint(text));
    FProblems = TFormatProblems();
    std::vector<TCue> cues = Read(text);
    // The text is moved only after Read, which saw it through a view.
    FOriginal = std::move(text);

    TSrtSubTitleDataTable &table = *SrtSubTitle();
    TControlsDisabled controls(table);
    TIndexDisabled unsorted(table);
    table.Clear();
    using namespace SrtTable;
    size_t next = 0;
    // Numbers run from 1 in cue order. Each cue's text is moved out, and `cues` is not used
    // afterwards.
    table.AppendRecords(int(cues.size()), [&](TFieldValue *values, int) {
        TCue &cue = cues[next];
        values[FieldNo] = TFieldValue::FromInteger(qint32(++next));
        values[FieldTimeFrom] = TimeValue(cue.From);
        values[FieldTimeTo] = TimeValue(cue.To);
        values[FieldContent] = TFieldValue::FromText(std::move(cue.Text));
    });
    // A file without subtitles keeps its lines, to show what it held.
    if (table.UnfilteredRecordCount() > 0)
        FTextContent.ReleaseLines();
    else if (FTextContent.IsEmpty())
        FTextContent.SetText(FOriginal);
}

QString TFormatSubTitleData::WriteTable(const TSrtSubTitleDataTable &table)
{
    return WriteCues(CuesOf(table));
}

QString TFormatSubTitleData::WriteCues(const std::vector<TCue> &cues)
{
    // The text comes back as read only when something was read and FKept reports the cues
    // unchanged. Otherwise matching starts over, so Write can reuse kept parts for the cues that
    // still match.
    if (!FOriginal.isEmpty() && FKept.Unchanged(cues))
        return FOriginal;
    FKept.StartMatching();
    return Write(cues);
}

void TFormatSubTitleData::SerializeContent()
{
    FTextContent.SetText(WriteTable(*SrtSubTitle()));
}

void TFormatSubTitleData::SaveToFile(const QString &fileName)
{
    SaveTable(*SrtSubTitle(), fileName);
}

TTextEncoding TFormatSubTitleData::WriteEncoding(const TTextEncoding &wanted) const
{
    // When no encoding was chosen, UTF-8 is used; a format may override this.
    return wanted.Form() == TTextEncoding::None ? TTextEncoding(TTextEncoding::Utf8) : wanted;
}

void TFormatSubTitleData::SaveTable(const TSrtSubTitleDataTable &table, const QString &fileName)
{
    SaveCues(CuesOf(table), fileName);
}

void TFormatSubTitleData::SaveCues(const std::vector<TCue> &cues, const QString &fileName)
{
    const QString text = WriteCues(cues);
    const TTextEncoding encoding = WriteEncoding(FTextContent.Encoding());
    TTextEncoder encoder(encoding);
    const QByteArray bytes = EncodeWithBreaks(encoder, text, FLineBreak);
    // Nothing is written when a character cannot be encoded. The error names the encoding, the
    // file and the first character that failed, and the old file stays as it was.
    if (encoder.HasError()) {
        TLineList lines;
        lines.SetText(text);
        throw EEncodingError(QCoreApplication::translate("TFormatSubTitleData", "无法以 %1 编码保存文件“%2”：%3。文件未被改动。")
                                 .arg(encoding.DisplayName(), QDir::toNativeSeparators(fileName),
                                      TTextEncoder::DescribeFirstUnencodable(lines, encoding)));
    }
    FileAccess::ReplaceFile(fileName, {encoding.ByteOrderMark(), bytes});
    // The encoding is recorded only once the replacement has succeeded.
    FTextContent.SetEncoding(encoding);
}

QString TFormatSubTitleData::TableText(QStringView lfLines)
{
    // Counting the breaks first lets one reservation hold the result: each LF gains one character,
    // so "a\nb" (3) becomes "a\r\nb" (4).
    const qsizetype breaks = lfLines.count(u'\n');
    if (breaks == 0)
        return lfLines.toString();
    QString text;
    text.reserve(lfLines.size() + breaks);
    qsizetype from = 0;
    for (qsizetype lf = lfLines.indexOf(u'\n'); lf >= 0; lf = lfLines.indexOf(u'\n', from)) {
        text.append(lfLines.sliced(from, lf - from)).append(u"\r\n");
        from = lf + 1;
    }
    return text.append(lfLines.sliced(from));
}

qsizetype TFormatSubTitleData::SizeHint(const std::vector<TCue> &cues, qsizetype perCue)
{
    // 256 characters of slack, plus each text and `perCue`. For example, two 10-character cues
    // with perCue 40 give 356.
    qsizetype size = 256;
    for (const TCue &cue : cues)
        size += cue.Text.size() + perCue;
    return size;
}

void TFormatSubTitleData::Problem(int line, const QString &what)
{
    ProblemAt(QCoreApplication::translate("TFormatSubTitleData", "第 %1 行").arg(line), what);
}

void TFormatSubTitleData::ProblemAt(const QString &where, const QString &what)
{
    // Every problem is counted, but only the first ProblemsListed (5) keep their text.
    ++FProblems.Count;
    if (FProblems.First.size() < ProblemsListed)
        FProblems.First << QCoreApplication::translate("TFormatProblems", "%1：%2").arg(where, what);
}

bool TFormatSubTitleData::HasLineBreak(const std::vector<TCue> &cues, int &count)
{
    count = 0;
    for (const TCue &cue : cues)
        count += cue.Text.contains(u'\n') ? 1 : 0;
    return count > 0;
}

int TFormatSubTitleData::CountWithTags(const std::vector<TCue> &cues)
{
    // Matches an HTML-style tag that starts with a letter, or a brace block that opens with a
    // backslash such as {\i1}.
    static const QRegularExpression tag(QStringLiteral("</?[a-zA-Z][^>]*>|\\{\\\\[^}]*\\}"));
    int count = 0;
    for (const TCue &cue : cues)
        count += cue.Text.contains(tag) ? 1 : 0;
    return count;
}

// By default nothing is dropped; a format that loses something overrides this.
QStringList TFormatSubTitleData::Drops(const std::vector<TCue> &) const
{
    return {};
}
