#include "SrtGenerator.h"

#include "core/Errors.h"

#include <QSaveFile>
#include <QStringEncoder>
#include <algorithm>
#include <utility>

namespace {

// A fixed-seed splitmix64 rather than <random>: the standard distributions are not
// specified bit for bit, and the files must be identical wherever they are generated.
class TSplitMix64 {
public:
    explicit TSplitMix64(quint64 seed) : FState(seed) {}

    quint64 Next()
    {
        quint64 z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The modulo bias is far below anything a benchmark could notice.
    int Between(int low, int high) { return low + int(Next() % quint64(high - low + 1)); }
    bool Percent(int percent) { return Between(0, 99) < percent; }

private:
    quint64 FState;
};

constexpr quint64 Seed = 0x43756D696C6C2021ull;
constexpr int MinLineLength = 10;
constexpr int MaxLineLength = 40;
constexpr int TwoLinePercent = 30;
constexpr int ChineseWordPercent = 60;
constexpr int OverlapPercent = 1;
constexpr int SwapPercent = 1;
constexpr int MinDurationMs = 500;
constexpr int MaxDurationMs = 6000;
// Three-digit hours break the fixed-width time text that the table sorts by.
constexpr int TimeLimitMs = 100 * 3600 * 1000;

// Every character is in GBK as well, so the legacy file reads back whichever
// Chinese code page the loader settles on.
const char *const ChineseWords[] = {
    "我们", "你好", "谢谢", "没关系", "明天", "今天晚上", "为什么", "不知道", "真的吗",
    "快点", "小心", "朋友", "电影", "字幕", "时间", "已经", "可能", "一起去", "回家",
    "等一下", "怎么办", "对不起", "我觉得", "他们说", "这里", "那边", "走吧", "当然",
    "问题", "机场", "警察", "医生", "老板", "电话", "钱包", "咖啡", "下雨了", "开始",
    "结束", "秘密",
};
const char *const EnglishWords[] = {
    "OK", "hello", "please", "meeting", "coffee", "the", "train", "station", "tomorrow",
    "John", "Mary", "really", "sorry", "wait", "what", "happened", "here", "now", "never",
    "again", "let's", "go", "home", "phone", "call", "me", "later", "boss", "police",
    "doctor", "airport", "money", "yes", "no", "maybe", "time", "we", "you", "and", "but",
};
const char *const EndMarks[] = {"。", "！", "？", "……", "，"};

template <size_t N>
QString Pick(TSplitMix64 &rng, const char *const (&words)[N])
{
    return QString::fromUtf8(words[rng.Between(0, int(N) - 1)]);
}

QString TextLine(TSplitMix64 &rng)
{
    const int target = rng.Between(MinLineLength, MaxLineLength);
    QString line;
    bool hasChinese = false;
    bool lastWasEnglish = false;
    while (line.size() < target) {
        const bool chinese = rng.Percent(ChineseWordPercent);
        // Chinese words run together; an English word needs a space on either side.
        if (!line.isEmpty() && (!chinese || lastWasEnglish))
            line += u' ';
        line += chinese ? Pick(rng, ChineseWords) : Pick(rng, EnglishWords);
        hasChinese = hasChinese || chinese;
        lastWasEnglish = !chinese;
    }
    // The legacy check compares Chinese text, so no line may be without it.
    if (!hasChinese)
        line.prepend(Pick(rng, ChineseWords) + u' ');
    if (line.size() < MaxLineLength && rng.Percent(40))
        line += Pick(rng, EndMarks);
    line.truncate(MaxLineLength);
    return line.trimmed();
}

QString Content(TSplitMix64 &rng)
{
    QString text = TextLine(rng);
    if (rng.Percent(TwoLinePercent)) {
        text += u"\r\n";
        text += TextLine(rng);
    }
    return text;
}

// Skewed towards short subtitles, as in real films; with uniform durations 100,000
// subtitles would pass 100 hours, and three-digit hours no longer sort as text.
int DurationMs(TSplitMix64 &rng)
{
    const int span = MaxDurationMs - MinDurationMs;
    const qint64 a = rng.Between(0, span);
    const qint64 b = rng.Between(0, span);
    return MinDurationMs + int(a * b / span);
}

// A negative gap makes the subtitle overlap the next one; it stays shorter than the
// shortest duration, so start times still increase strictly and the time order is unique.
int GapMs(TSplitMix64 &rng)
{
    if (rng.Percent(OverlapPercent))
        return -rng.Between(100, 400);
    if (rng.Percent(80))
        return rng.Between(40, 400);
    return rng.Between(400, 3000);
}

void AppendRecord(QString &text, const TGeneratedSubtitle &subtitle)
{
    if (!text.isEmpty())
        text += u"\r\n";
    text += QString::number(subtitle.No);
    text += u"\r\n";
    text += TSrtGenerator::SrtTime(subtitle.StartMs);
    text += u" --> ";
    text += TSrtGenerator::SrtTime(subtitle.EndMs);
    text += u"\r\n";
    text += subtitle.Text;
    text += u"\r\n";
}

QByteArray Utf8Bom() { return QByteArrayLiteral("\xEF\xBB\xBF"); }

}

TSrtGenerator::TSrtGenerator(int count)
{
    TSplitMix64 rng(Seed);
    FSubtitles.reserve(count);
    std::vector<std::pair<qint64, qint64>> times;
    times.reserve(count);
    qint64 startMs = 1000 + rng.Between(0, 5000);
    for (int i = 0; i < count; ++i) {
        TGeneratedSubtitle subtitle;
        subtitle.No = i + 1;
        const qint64 endMs = startMs + DurationMs(rng);
        times.emplace_back(startMs, endMs);
        subtitle.Text = Content(rng);
        startMs = endMs + GapMs(rng);
        FSubtitles.push_back(std::move(subtitle));
    }
    SetTimes(times);
    // Swapped pairs keep their numbers, so a reader sorting by time gets 1..count back.
    for (int i = 0; i + 1 < count; ++i) {
        if (rng.Percent(SwapPercent)) {
            std::swap(FSubtitles[i], FSubtitles[i + 1]);
            ++i;
        }
    }
    FIndexByNo.resize(count);
    for (int i = 0; i < count; ++i)
        FIndexByNo[FSubtitles[i].No - 1] = i;
}

// Beyond about 100,000 subtitles the times would pass 100 hours: the timeline is then
// shrunk to fit, which keeps every start after the one before it. Smaller files keep their
// times, so their bytes stay the same.
void TSrtGenerator::SetTimes(const std::vector<std::pair<qint64, qint64>> &times)
{
    qint64 lastEnd = 0;
    for (const auto &[start, end] : times)
        lastEnd = std::max(lastEnd, end);
    const qint64 limit = TimeLimitMs - 1;
    const auto fit = [&](qint64 ms) { return int(lastEnd <= limit ? ms : ms * limit / lastEnd); };
    for (size_t i = 0; i < times.size(); ++i) {
        FSubtitles[i].StartMs = fit(times[i].first);
        FSubtitles[i].EndMs = fit(times[i].second);
    }
}

const TGeneratedSubtitle &TSrtGenerator::ByNo(int no) const
{
    return FSubtitles.at(FIndexByNo.at(no - 1));
}

QString TSrtGenerator::Text(bool timeOrder) const
{
    QString text;
    for (size_t i = 0; i < FSubtitles.size(); ++i)
        AppendRecord(text, FSubtitles[timeOrder ? size_t(FIndexByNo[i]) : i]);
    return text;
}

QByteArray TSrtGenerator::Utf8WithBom() const
{
    return Utf8Bom() + Text(false).toUtf8();
}

QByteArray TSrtGenerator::SortedUtf8WithBom() const
{
    return Utf8Bom() + Text(true).toUtf8();
}

QByteArray TSrtGenerator::Gb18030() const
{
    const QString text = Text(false);
    QStringEncoder encoder("GB18030");
    if (!encoder.isValid())
        throw EEncodingError(QStringLiteral("This Qt build has no GB18030 encoder."));
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw EEncodingError(QStringLiteral("The generated text does not fit GB18030."));
    return bytes;
}

void TSrtGenerator::WriteUtf8WithBom(const QString &fileName) const
{
    WriteBytes(fileName, Utf8WithBom());
}

void TSrtGenerator::WriteGb18030(const QString &fileName) const
{
    WriteBytes(fileName, Gb18030());
}

QString TSrtGenerator::SrtTime(int ms)
{
    return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60,
                             ms / 1000 % 60, ms % 1000);
}

void TSrtGenerator::WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}
