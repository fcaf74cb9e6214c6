/*
 * Runs the convert, check and info commands on one file each, turning what the command layer
 * reports into a TCliOutcome of standard output text, standard error text and a status. Every job
 * builds its own TSrtActionCommander, opens the file through Open and then reads records, cues or
 * the reading record from it. Each job runs inside Guarded, which turns a thrown error into a
 * failed outcome with status 2, so one bad file yields a report instead of ending the run.
 * NoteReading and Check raise the status to 1 without ever lowering it.
 */
#include "cli/CliJobs.h"

#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "formats/FormatSubTitleData.h"
#include "formats/FormatTimes.h"
#include "formats/MicroDvdSubTitleData.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace {

QString Native(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

TCliOutcome Failed(const QString &file, const QString &cause)
{
    // Status 2 marks a failed file, and the trailing newline lets outcomes be printed back to
    // back.
    return {QString(), QCoreApplication::translate("CliJobs", "%1：%2\n").arg(Native(file), cause), 2};
}

// Opens the file through the command layer, as the window does.
void Open(TSrtActionCommander &commander, const TCliOptions &options, const QString &file)
{
    // The rate is set before the open so that the reading can use it; Fps stays 0 when --fps was
    // not given.
    commander.SetFrameRate(options.Fps);
    commander.ExecuteOpenFile(file);
}

TRecNoList AllRecords(TSrtActionCommander &commander)
{
    TRecNoList recNos;
    // Record numbers run from 1 to RecordCount inclusive: 3 records give {1, 2, 3}, and an empty
    // table gives an empty list.
    const int count = commander.SrtSubTitle()->RecordCount();
    recNos.reserve(count);
    for (int recNo = 1; recNo <= count; ++recNo)
        recNos.append(recNo);
    return recNos;
}

// A warning for a file that was not read completely; the run then reports problems.
void NoteReading(const TSrtActionCommander &commander, const QString &file, TCliOutcome &outcome)
{
    const TFileReading &reading = commander.Reading();
    if (reading.IsComplete())
        return;
    outcome.Err += QCoreApplication::translate("CliJobs", "%1：没有被完整读出：%2\n").arg(Native(file), reading.Description());
    // std::max keeps a higher status already set, so a failure is never lowered to 1.
    outcome.Status = std::max(outcome.Status, 1);
}

QString Time(qint64 ms)
{
    return FormatTimes::Clock(ms, 2, u',');
}

template <typename TWork>
TCliOutcome Guarded(const QString &file, TWork work)
{
    try {
        return work();
    } catch (const EFrameRateNeeded &error) {
        // This handler is listed before the general ones so that this error gets the --fps hint
        // when it is thrown.
        return Failed(file, error.Message() + QCoreApplication::translate("CliJobs", "（用 --fps 指定）"));
    } catch (const ECuemillError &error) {
        return Failed(file, error.Message());
    } catch (const std::exception &error) {
        return Failed(file, QString::fromUtf8(error.what()));
    }
}

} // namespace

namespace CliJobs {

QString OutputName(const TCliOptions &options, const QString &file)
{
    // An explicit -o wins; Parse already refuses -o together with --out-dir, or with more than one
    // file.
    if (!options.Output.isEmpty())
        return options.Output;
    const QFileInfo info(file);
    // completeBaseName drops only the last suffix, so "movie.en.srt" keeps "movie.en" before the
    // target's first extension; dereferencing To relies on Parse having set it for convert.
    const QString name = info.completeBaseName() + u'.' + SubtitleFormats::Info(*options.To).Extensions.first();
    // Without --out-dir the output lands beside the input, so converting to the input's own format
    // without -o names the input itself, which the exists check then refuses unless --force is
    // given.
    return QDir(options.OutDir.isEmpty() ? info.path() : options.OutDir).filePath(name);
}

TCliOutcome Convert(const TCliOptions &options, const QString &file)
{
    return Guarded(file, [&] {
        TCliOutcome outcome;
        const QString output = OutputName(options, file);
        // This check comes before the open, so nothing is read when the target already exists.
        if (!options.Force && QFileInfo::exists(output))
            return Failed(file, QCoreApplication::translate("CliJobs", "目标文件“%1”已存在，没有覆盖（用 --force 覆盖）").arg(Native(output)));
        TSrtActionCommander commander;
        Open(commander, options, file);
        // An incomplete reading is reported, but the conversion still goes on.
        NoteReading(commander, file, outcome);
        if (options.ShiftMs != 0) {
            TSrtTimeManager offset;
            // The magnitude is clamped to qint32's maximum before narrowing, and the direction is
            // passed separately: -1500 becomes 1500 ms backward.
            offset.SetTotalMilliSeconds(qint32(std::min<qint64>(std::abs(options.ShiftMs), std::numeric_limits<qint32>::max())));
            commander.ExecuteMoveTime(options.ShiftMs < 0 ? tmdBackward : tmdForward, offset, AllRecords(commander));
        }
        // SSA is written through export with all records, so the drop report and --encoding are
        // not used on this path.
        if (*options.To == TSubtitleFormat::Ssa) {
            commander.ExecuteExportFile(output, AllRecords(commander));
        } else {
            // What the target format would lose goes to standard error as a warning and does not
            // raise the status.
            const QStringList drops = commander.ExecuteDropsFor(output);
            if (!drops.isEmpty())
                outcome.Err += QCoreApplication::translate("CliJobs", "%1：写成 %2 将丢弃：%3\n")
                                   .arg(Native(file), SubtitleFormats::Info(*options.To).Name, drops.join(QCoreApplication::translate("CliJobs", "；")));
            if (options.Encoding)
                commander.ExecuteSaveFileAsEncoding(output, *options.Encoding);
            else
                commander.ExecuteSaveFileAs(output);
        }
        // Out is only set once the write has returned; a throw above leaves Guarded's failed
        // outcome instead.
        outcome.Out = QStringLiteral("%1 -> %2\n").arg(Native(file), Native(output));
        return outcome;
    });
}

TCliOutcome Check(const TCliOptions &options, const QString &file)
{
    return Guarded(file, [&] {
        TCliOutcome outcome;
        TSrtActionCommander commander;
        Open(commander, options, file);
        NoteReading(commander, file, outcome);
        // The checks run on cues taken from the table, in table order, not on the records.
        const std::vector<TCue> cues = TFormatSubTitleData::CuesOf(*commander.SrtSubTitle());
        std::vector<TTimingResult> results;
        results.reserve(cues.size());
        for (const TCue &cue : cues)
            results.push_back(TimingChecks::CheckSubtitle(cue.From, cue.To, cue.Text, options.Limits));
        int errors = 0;
        int warnings = 0;
        for (size_t i = 0; i < results.size(); ++i) {
            // Overlap is checked only against the following cue, and the last cue gets nullptr;
            // this happens before Severity so that overlap problems count.
            TimingChecks::CheckOverlap(results[i], i + 1 < results.size() ? &results[i + 1] : nullptr);
            const TTimingSeverity severity = TimingChecks::Severity(results[i].Problems);
            if (severity == TTimingSeverity::None)
                continue;
            (severity == TTimingSeverity::Error ? errors : warnings)++;
            const QStringList reasons = TimingChecks::Reasons(results[i], options.Limits, results[i].Problems);
            // i + 1 is the cue's 1-based position in the file.
            outcome.Out += QCoreApplication::translate("CliJobs", "%1:%2 %3 %4：%5\n")
                               .arg(Native(file))
                               .arg(i + 1)
                               .arg(Time(results[i].StartMs),
                                    severity == TTimingSeverity::Error ? QCoreApplication::translate("CliJobs", "错误") : QCoreApplication::translate("CliJobs", "警告"),
                                    reasons.join(QCoreApplication::translate("CliJobs", "；")));
        }
        outcome.Out += QCoreApplication::translate("CliJobs", "%1：%2 条字幕，%3 条有错误，%4 条有警告\n")
                           .arg(Native(file))
                           .arg(cues.size())
                           .arg(errors)
                           .arg(warnings);
        // Warnings alone leave the status where it was, which is 0, or 1 after an incomplete
        // reading.
        if (errors > 0)
            outcome.Status = std::max(outcome.Status, 1);
        return outcome;
    });
}

TCliOutcome Info(const TCliOptions &options, const QString &file)
{
    return Guarded(file, [&] {
        TCliOutcome outcome;
        TSrtActionCommander commander;
        Open(commander, options, file);
        // The format is recognized from the file on its own, apart from the open.
        const TSubtitleFormat format = SubtitleFormats::RecognizeFile(file);
        const std::vector<TCue> cues = TFormatSubTitleData::CuesOf(*commander.SrtSubTitle());
        // first starts at cue 0's From and then takes the minimum, while last starts at 0 and
        // takes the maximum To: cues 5000–7000 and 1000–3000 give 1000 and 7000, and no cues give
        // 0 and 0.
        qint64 first = 0;
        qint64 last = 0;
        for (size_t i = 0; i < cues.size(); ++i) {
            first = i == 0 ? cues[i].From : std::min(first, cues[i].From);
            last = std::max(last, cues[i].To);
        }
        const TFileReading &reading = commander.Reading();
        outcome.Out = QCoreApplication::translate("CliJobs", "%1\n  格式：%2\n  编码：%3\n  读取损失：%4\n  字幕数：%5\n  时间范围：%6 - %7\n")
                          .arg(Native(file), SubtitleFormats::Info(format).Name, commander.FileEncoding().DisplayName(),
                               reading.IsComplete() ? QCoreApplication::translate("CliJobs", "无") : reading.Description())
                          .arg(cues.size())
                          .arg(Time(first), Time(last));
        // Nothing else sets the status here, so it is assigned directly.
        if (!reading.IsComplete())
            outcome.Status = 1;
        return outcome;
    });
}

} // namespace CliJobs
