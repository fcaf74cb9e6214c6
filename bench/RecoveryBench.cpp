#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "app/recovery/RecoveryCopy.h"
#include "formats/FileAccess.h"
#include "formats/SrtSubTitleFile.h"

#include <QFile>

namespace {

const QString SnapshotRow = QStringLiteral("recovery: take records (window thread)");
const QString WriteRow = QStringLiteral("recovery: write copy (background)");
const QString CopyCheckRow = QStringLiteral("recovery copy holds every record");

// One recovery copy of the loaded file: the part the window waits for (taking the records,
// which shares their texts) and the part a background thread does (the SRT text, UTF-8, an
// atomic write with fsync).
void MeasureRecoveryCopy(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    TSrtSubTitleDataTable &table = *file.SrtData()->SrtSubTitle();
    const QString copyPath = context.WorkDir.filePath(QStringLiteral("recovery-%1.recovery").arg(context.Size));
    std::vector<qint64> snapshots, writes;
    TRecoveryCopy copy;
    for (int run = 0; run < context.Runs; ++run) {
        copy = TRecoveryCopy();
        copy.FileName = context.SrtPath;
        copy.Encoding = file.Data()->TextContent().Encoding();
        snapshots.push_back(ElapsedNs([&] { copy.Records = TRecoveryCopy::TakeRecords(table); }));
        writes.push_back(ElapsedNs([&] { FileAccess::ReplaceFile(copyPath, {copy.ToBytes()}); }));
    }
    context.Report.AddMs(context.Size, SnapshotRow, MedianMs(snapshots));
    context.Report.AddMs(context.Size, WriteRow, MedianMs(writes));

    QFile written(copyPath);
    const bool read = written.open(QIODevice::ReadOnly);
    const std::optional<TRecoveryRead> back = read ? TRecoveryCopy::FromBytes(written.readAll()) : std::nullopt;
    TSrtSubTitleFile reread;
    if (back) {
        reread.Data()->TextContent().LoadFromBytes(back->SrtText, TTextEncoding::Utf8);
        reread.Data()->ParseContent();
    }
    const bool complete = back && reread.SrtData()->SrtSubTitle()->RecordCount() == context.Size;
    context.Report.AddText(context.Size, CopyCheckRow, complete ? "OK" : "FAIL");
}

} // namespace

void AddRecoveryBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("recovery copy"), MeasureRecoveryCopy});
    // What typing waits for must stay a small part of what opening the file costs.
    registry.AddBudget({QStringLiteral("recovery: take records <= load / 10"), SnapshotRow, LoadRow, 0.1});
}
