#include "operations/ChineseConverter.h"

#include "core/Errors.h"

#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/DictGroup.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MaxMatchSegmentation.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <thread>
#include <QCoreApplication>

namespace {

// OpenCC's configurations, in the order of TChineseConversion; each names its tables, which
// OpenCC looks up in its data folder. The Taiwan ones convert phrases as well as characters.
const char *ConfigFile(TChineseConversion conversion)
{
    switch (conversion) {
    case ccSimplifiedToTraditional: return "s2t.json";
    case ccTraditionalToSimplified: return "t2s.json";
    case ccSimplifiedToTaiwan: return "s2twp.json";
    case ccTaiwanToSimplified: return "tw2sp.json";
    case ccSimplifiedToHongKong: return "s2hk.json";
    case ccHongKongToSimplified: return "hk2s.json";
    }
    return "s2t.json";
}

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A group's dictionaries, nested groups opened, in the order OpenCC consults them.
void AddTables(const opencc::DictPtr &dict, TChinesePhraseGroup &group)
{
    if (const auto nested = std::dynamic_pointer_cast<opencc::DictGroup>(dict)) {
        for (const opencc::DictPtr &member : nested->GetDicts())
            AddTables(member, group);
        return;
    }
    TChinesePhraseTable &table = group.emplace_back();
    for (const std::unique_ptr<opencc::DictEntry> &entry : *dict->GetLexicon())
        table.Add(FromUtf8(entry->Key()), FromUtf8(entry->GetDefault()));
}

TChinesePhraseGroup GroupOf(const opencc::DictPtr &dict)
{
    TChinesePhraseGroup group;
    AddTables(dict, group);
    return group;
}

// One character, both halves of a surrogate pair together.
qsizetype CharLength(QStringView text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

constexpr qsizetype TextsPerThreadMin = 2000;


} // namespace

TChineseConverter::TChineseConverter(TChineseConversion conversion)
{
    try {
        opencc::Config config;
        const opencc::ConverterPtr converter = config.NewFromFile(ConfigFile(conversion));
        const auto segmentation = std::dynamic_pointer_cast<opencc::MaxMatchSegmentation>(converter->GetSegmentation());
        if (!segmentation)
            throw ECuemillError(QCoreApplication::translate("TChineseConverter", "简繁转换配置 %1 的分词方式不受支持。").arg(ConfigFile(conversion)));
        FSegmentation = GroupOf(segmentation->GetDict());
        for (const opencc::ConversionPtr &step : converter->GetConversionChain()->GetConversions())
            FChain.push_back(GroupOf(step->GetDict()));
        NoteAsciiInKeys(FSegmentation);
        for (const TChinesePhraseGroup &step : FChain)
            NoteAsciiInKeys(step);
    } catch (const opencc::Exception &error) {
        throw ECuemillError(QCoreApplication::translate("TChineseConverter", "无法加载简繁转换词典 %1：%2")
                                .arg(QString::fromLatin1(ConfigFile(conversion)), QString::fromUtf8(error.what())));
    }
}

void TChineseConverter::NoteAsciiInKeys(const TChinesePhraseGroup &group)
{
    for (const TChinesePhraseTable &table : group)
        for (const QString &key : table.Keys())
            for (QChar c : key)
                if (c.unicode() < 0x80)
                    FAsciiInKeys.set(c.unicode());
}

const TChineseConverter &TChineseConverter::For(TChineseConversion conversion)
{
    static std::mutex mutex;
    static std::array<std::unique_ptr<TChineseConverter>, ccHongKongToSimplified + 1> converters;
    const std::lock_guard lock(mutex);
    std::unique_ptr<TChineseConverter> &converter = converters.at(conversion);
    if (!converter)
        converter.reset(new TChineseConverter(conversion));
    return *converter;
}

QString TChineseConverter::Convert(QStringView text) const
{
    TRun run;
    QString converted;
    ConvertInto(text, run, converted);
    return converted;
}

// An ASCII character that stands in no key stays as it is and parts the text into pieces that
// convert alone, exactly as within the whole text: the segmentation steps over it, and no key
// of any step reaches across it.
void TChineseConverter::ConvertInto(QStringView text, TRun &run, QString &out) const
{
    out.reserve(out.size() + text.size());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && IsPieceBoundary(text[end]))
            ++end;
        out += text.sliced(at, end - at);
        for (at = end; end < text.size() && !IsPieceBoundary(text[end]);)
            ++end;
        if (end > at)
            ConvertPieceInto(text.sliced(at, end - at), run, out);
        at = end;
    }
}

// Cuts the text where the segmentation tables have keys: each key is a phrase of its own,
// and each run of text between keys is one phrase. Every phrase is then converted alone.
void TChineseConverter::ConvertPieceInto(QStringView text, TRun &run, QString &out) const
{
    qsizetype runStart = 0;
    QStringView unused;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = LongestKeyAt(FSegmentation, text, at, unused);
        if (length == 0) {
            at += CharLength(text, at);
            continue;
        }
        if (at > runStart)
            ConvertPhraseInto(text.sliced(runStart, at - runStart), run, out);
        ConvertKeyInto(text.sliced(at, length), run, out);
        at += length;
        runStart = at;
    }
    if (runStart < text.size())
        ConvertPhraseInto(text.sliced(runStart), run, out);
}

void TChineseConverter::ConvertKeyInto(QStringView key, TRun &run, QString &out) const
{
    auto found = run.Phrases.constFind(key);
    if (found == run.Phrases.constEnd()) {
        QString converted;
        ConvertPhraseInto(key, run, converted);
        found = run.Phrases.insert(key, converted);
    }
    out += *found;
}

// Each step reads what the one before wrote and writes into the other buffer; characters no
// key starts with are copied in runs, and a step that replaces nothing writes nothing.
void TChineseConverter::ConvertPhraseInto(QStringView phrase, TRun &run, QString &out) const
{
    QStringView current = phrase;
    int write = 0;
    for (const TChinesePhraseGroup &step : FChain) {
        QString &next = run.Steps[write];
        next.resize(0);   // keeps the buffer for the next phrase
        qsizetype copiedTo = 0;
        for (qsizetype at = 0; at < current.size();) {
            QStringView value;
            const qsizetype length = LongestKeyAt(step, current, at, value);
            if (length == 0) {
                at += CharLength(current, at);
                continue;
            }
            next += current.sliced(copiedTo, at - copiedTo);
            next += value;
            at += length;
            copiedTo = at;
        }
        if (copiedTo == 0)
            continue;
        next += current.sliced(copiedTo);
        current = next;
        write = 1 - write;
    }
    out += current;
}

void TChineseConverter::ConvertRange(const QStringList &texts, qsizetype begin, qsizetype end,
                                     std::vector<QString> &converted) const
{
    TRun run;
    for (qsizetype i = begin; i < end; ++i)
        ConvertInto(texts[i], run, converted[size_t(i)]);
}

QStringList TChineseConverter::ConvertAll(const QStringList &texts) const
{
    // Written by several threads at once, one element each: a QStringList could detach.
    std::vector<QString> converted(size_t(texts.size()));
    const qsizetype threads = std::clamp<qsizetype>(texts.size() / TextsPerThreadMin, 1,
                                                    std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    const qsizetype share = (texts.size() + threads - 1) / threads;
    for (qsizetype t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            try {
                ConvertRange(texts, t * share, std::min(texts.size(), (t + 1) * share), converted);
            } catch (...) {
                errors[size_t(t)] = std::current_exception();
            }
        });
    try {
        ConvertRange(texts, 0, std::min(texts.size(), share), converted);
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (std::thread &worker : workers)
        worker.join();
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
    return QStringList(std::make_move_iterator(converted.begin()), std::make_move_iterator(converted.end()));
}
