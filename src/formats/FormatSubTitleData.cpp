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

TFieldValue TFormatSubTitleData::TimeValue(qint64 ms)
{
    ms = std::max<qint64>(ms, 0);
    if (ms < qint64(100) * 3600 * 1000)
        return TFieldValue::FromTimeMs(qint32(ms));
    TSrtTimeManager time;
    time.SetTotalMilliSeconds(qint32(std::min<qint64>(ms, std::numeric_limits<qint32>::max())));
    return TFieldValue::FromText(time.ToString());
}

qint64 TFormatSubTitleData::TimeMs(const TFieldValue &value)
{
    if (value.IsTime())
        return value.TimeMs();
    TSrtTimeManager time;
    time.Parse(value.Text());
    return time.TotalMilliSeconds();
}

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

void TFormatSubTitleData::LoadFromFile(const QString &fileName, const TTextEncoding *encoding)
{
    // The lines give the encoding and what decoding lost, with the usual messages; the text
    // is decoded once more as a whole, as the readers want it with its own line breaks.
    if (encoding)
        FTextContent.LoadFromFile(fileName, *encoding);
    else
        FTextContent.LoadFromFile(fileName);
    QString text = TextDecoding::DecodeAs(FileAccess::ReadRegularFile(fileName), FTextContent.Encoding()).Text;
    try {
        ReadText(std::move(text));
    } catch (const EFrameRateNeeded &error) {
        throw EFrameRateNeeded(QCoreApplication::translate("TFormatSubTitleData", "“%1”：%2").arg(QDir::toNativeSeparators(fileName), error.Message()));
    } catch (const EFormatError &error) {
        throw EFormatError(QCoreApplication::translate("TFormatSubTitleData", "“%1”：%2").arg(QDir::toNativeSeparators(fileName), error.Message()));
    }
}

void TFormatSubTitleData::ParseContent()
{
    ReadText(FTextContent.Text());
}

void TFormatSubTitleData::ReadText(QString text)
{
    if (text.startsWith(u'\xFEFF'))
        text.remove(0, 1);
    const qsizetype lf = text.indexOf(u'\n');
    const qsizetype cr = text.indexOf(u'\r');
    if (cr >= 0 && (lf < 0 || cr < lf))
        FLineBreak = cr + 1 < text.size() && text[cr + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    else if (lf >= 0)
        FLineBreak = QStringLiteral("\n");
    if (FLineBreak != u"\n")
        text.replace(FLineBreak, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    FKept.Clear();
    FProblems = TFormatProblems();
    std::vector<TCue> cues = Read(text);
    FOriginal = std::move(text);

    TSrtSubTitleDataTable &table = *SrtSubTitle();
    TControlsDisabled controls(table);
    TIndexDisabled unsorted(table);
    table.Clear();
    using namespace SrtTable;
    size_t next = 0;
    table.AppendRecords(int(cues.size()), [&](TFieldValue *values, int) {
        TCue &cue = cues[next];
        values[FieldNo] = TFieldValue::FromInteger(qint32(++next));
        values[FieldTimeFrom] = TimeValue(cue.From);
        values[FieldTimeTo] = TimeValue(cue.To);
        values[FieldContent] = TFieldValue::FromText(std::move(cue.Text));
    });
    if (table.UnfilteredRecordCount() > 0)
        FTextContent.ReleaseLines();
}

QString TFormatSubTitleData::WriteTable(const TSrtSubTitleDataTable &table)
{
    return WriteCues(CuesOf(table));
}

QString TFormatSubTitleData::WriteCues(const std::vector<TCue> &cues)
{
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
    return wanted.Form() == TTextEncoding::None ? TTextEncoding(TTextEncoding::Utf8) : wanted;
}

void TFormatSubTitleData::SaveTable(const TSrtSubTitleDataTable &table, const QString &fileName)
{
    SaveCues(CuesOf(table), fileName);
}

void TFormatSubTitleData::SaveCues(const std::vector<TCue> &cues, const QString &fileName)
{
    QString text = WriteCues(cues);
    if (FLineBreak != u"\n")
        text.replace(u'\n', FLineBreak);
    const TTextEncoding encoding = WriteEncoding(FTextContent.Encoding());
    TTextEncoder encoder(encoding);
    const QByteArray bytes = encoder.Encode(text);
    if (encoder.HasError()) {
        TLineList lines;
        lines.SetText(text);
        throw EEncodingError(QCoreApplication::translate("TFormatSubTitleData", "无法以 %1 编码保存文件“%2”：%3。文件未被改动。")
                                 .arg(encoding.DisplayName(), QDir::toNativeSeparators(fileName),
                                      TTextEncoder::DescribeFirstUnencodable(lines, encoding)));
    }
    FileAccess::ReplaceFile(fileName, {encoding.ByteOrderMark(), bytes});
    FTextContent.SetEncoding(encoding);
}

void TFormatSubTitleData::Problem(int line, const QString &what)
{
    ProblemAt(QCoreApplication::translate("TFormatSubTitleData", "第 %1 行").arg(line), what);
}

void TFormatSubTitleData::ProblemAt(const QString &where, const QString &what)
{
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
    static const QRegularExpression tag(QStringLiteral("</?[a-zA-Z][^>]*>|\\{\\\\[^}]*\\}"));
    int count = 0;
    for (const TCue &cue : cues)
        count += cue.Text.contains(tag) ? 1 : 0;
    return count;
}

QStringList TFormatSubTitleData::Drops(const std::vector<TCue> &) const
{
    return {};
}
