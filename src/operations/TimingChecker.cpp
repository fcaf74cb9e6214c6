/*
 * Keeps one compact result per record of the table, in unfiltered order, with running counts of
 * records that have an error and records that have warnings only. A full pass (RecheckAll)
 * rebuilds every result through CheckRecord, then sets each overlap against the next result and
 * counts it. The table's CurrentChanged notice marks a record entering edit or insert state. The
 * following DataChanged either applies that single post through ApplyHandPost, rechecking only the
 * posted record and the records whose next start it changed, or falls back to a full pass.
 * FCheckedRevision ties the results to the table's content revision, so a notice that brings no
 * new revision does nothing.
 */
#include "operations/TimingChecker.h"

#include "core/SrtSubTitleDataTable.h"

#include <algorithm>

TTimingChecker::TTimingChecker(TSrtSubTitleDataTable &table, QObject *parent) : QObject(parent), FTable(table)
{
    connect(&FTable, &TDataTable::DataChanged, this, &TTimingChecker::TableDataChanged);
    connect(&FTable, &TDataTable::CurrentChanged, this, &TTimingChecker::TableCurrentChanged);
    // Results exist from construction, so counts and row lookups answer before any notice arrives.
    RecheckAll();
}

void TTimingChecker::SetLimits(const TTimingLimits &limits)
{
    if (limits == FLimits)
        return;
    FLimits = limits;
    RecheckAll();
}

void TTimingChecker::SetShotCuts(const TShotCutSnap &snap)
{
    if (snap == FShotCuts)
        return;
    FShotCuts = snap;
    RecheckAll();
}

TTimingResult TTimingChecker::CheckRecord(const TFieldValue *values) const
{
    // A time kept as milliseconds is not written out only to be read again.
    const auto timeMs = [](const TFieldValue &time) {
        return time.IsTime() ? qint64(time.TimeMs()) : TimingChecks::TimeMs(time.Text());
    };
    TTimingResult result = TimingChecks::CheckSubtitle(timeMs(values[SrtTable::FieldTimeFrom]),
                                                       timeMs(values[SrtTable::FieldTimeTo]),
                                                       values[SrtTable::FieldContent].Text(), FLimits);
    // Cut problems are added after the subtitle's own checks; the overlap is left to SetOverlap,
    // which needs the next record's kept start.
    TimingChecks::CheckCuts(result, FShotCuts);
    return result;
}

TTimingResult TTimingChecker::CheckRow(int row) const
{
    // Rows count from 0 while RecordAt counts from 1, as RecNo does; under a filter the row is one
    // of the view, not an index among all records.
    return CheckRecord(FTable.RecordAt(row + 1));
}

void TTimingChecker::RecheckAll()
{
    FResults.clear();
    FResults.reserve(size_t(FTable.UnfilteredRecordCount()));
    // Filled in the unfiltered order, so result i belongs to the i-th record of all, whatever the
    // filter hides.
    FTable.ForEachUnfiltered(
        [this](const TFieldValue *values) { FResults.push_back(TKeptTimingResult::Of(CheckRecord(values))); });
    FErrors = FWarnings = 0;
    // Overlaps are set only once every result exists, since SetOverlap reads index + 1; each
    // record is counted after its overlap is known.
    for (int index = 0; index < int(FResults.size()); ++index) {
        SetOverlap(index);
        Recount(index, 1);
    }
    ++FFullPasses;
    // A later DataChanged carrying this revision is then ignored.
    FCheckedRevision = FTable.ContentRevision();
    // An edit followed before this pass is dropped: the results it started from are gone.
    FHandEdit = THandEdit::None;
    emit ProblemsChanged();
}

bool TTimingChecker::Unfiltered() const
{
    return FTable.RecordCount() == FTable.UnfilteredRecordCount();
}

void TTimingChecker::TableCurrentChanged()
{
    const TDataSetState state = FTable.State();
    if (state == TDataSetState::dsBrowse) {
        FHandEdit = THandEdit::None;
        return;
    }
    // Followed only from a state the results describe: changes made while the table held
    // back its notifications are not known here yet.
    if (FHandEdit != THandEdit::None || FCheckedRevision != FTable.ContentRevision() || !Unfiltered())
        return;
    // Every state other than dsBrowse and dsEdit is taken as an insert; the index is valid among
    // all records only because the view is unfiltered.
    FHandEdit = state == TDataSetState::dsEdit ? THandEdit::Edit : THandEdit::Insert;
    FEditedIndex = FTable.RecNo() - 1;
}

void TTimingChecker::TableDataChanged()
{
    if (FTable.ContentRevision() == FCheckedRevision)
        return;
    const bool handPost = FHandEdit != THandEdit::None && FTable.State() == TDataSetState::dsBrowse;
    if (handPost && ApplyHandPost()) {
        FHandEdit = THandEdit::None;
        FCheckedRevision = FTable.ContentRevision();
        emit ProblemsChanged();
        return;
    }
    // Anything one hand post does not explain rebuilds all results, which also discards whatever a
    // failed ApplyHandPost changed.
    RecheckAll();
}

bool TTimingChecker::ApplyHandPost()
{
    const int size = int(FResults.size());
    const int count = FTable.UnfilteredRecordCount();
    // Where the record stands after the post, which for an edit may differ from FEditedIndex.
    const int posted = FTable.RecNo() - 1;
    if (!Unfiltered() || posted < 0 || posted >= count)
        return false;
    // The neighbour in front of the record where it stood before; it now runs up to another.
    int oldPredecessor = -1;
    if (FHandEdit == THandEdit::Edit) {
        // An edit keeps the record count; any other count means another change happened too.
        if (count != size || FEditedIndex < 0 || FEditedIndex >= size)
            return false;
        // E.g. record 5 posted at 8: results 6 to 8 move down to 5 to 7, and its old predecessor
        // stays at 4; posted from 8 to 3 instead, the old predecessor 7 moves up to 8.
        oldPredecessor = MoveResult(FEditedIndex, posted);
    } else {
        if (count != size + 1)
            return false;
        // An empty placeholder has no problems, so the Recount(-1) inside Recheck subtracts
        // nothing for it.
        FResults.insert(FResults.begin() + posted, TKeptTimingResult());
    }
    // The posted record gets every check; the record now in front of it needs only a new overlap,
    // since only its next start changed. Recheck ignores -1, as for a post at the first row.
    Recheck(posted, true);
    Recheck(posted - 1, false);
    if (oldPredecessor != posted - 1)
        Recheck(oldPredecessor, false);
    // The records on either side must be those the results hold there, or more than this
    // one post changed the table.
    return StillMatches(posted - 1) && StillMatches(posted + 1);
}

int TTimingChecker::MoveResult(int from, int to)
{
    const auto at = FResults.begin();
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else if (from > to)
        std::rotate(at + to, at + from, at + from + 1);
    // Where the record that stood in front of it is now.
    return from > to ? from : from - 1;
}

void TTimingChecker::Recheck(int index, bool ownChecks)
{
    if (index < 0)
        return;
    // The old severity is taken out of the counts before the result changes and the new one added
    // after, keeping the counts exact.
    Recount(index, -1);
    if (ownChecks)
        FResults[size_t(index)] = TKeptTimingResult::Of(CheckRow(index));
    SetOverlap(index);
    Recount(index, 1);
}

bool TTimingChecker::StillMatches(int index) const
{
    if (index < 0 || index >= int(FResults.size()))
        return true;
    // All that is kept of a record is its times and problems: when these agree, so does
    // everything the results say of it.
    const TKeptTimingResult now = TKeptTimingResult::Of(CheckRow(index));
    const TKeptTimingResult &kept = FResults[size_t(index)];
    // The overlap is left out, as it depends on the neighbour rather than on the record.
    const TTimingProblems own = ~TTimingProblems(TTimingProblem::Overlap);
    return now.StartMs == kept.StartMs && now.EndMs == kept.EndMs && (now.Problems & own) == (kept.Problems & own);
}

void TTimingChecker::SetOverlap(int index)
{
    const size_t next = size_t(index) + 1;
    TKeptTimingResult &kept = FResults[size_t(index)];
    // The last result never overlaps.
    kept.Problems.setFlag(TTimingProblem::Overlap,
                          next < FResults.size() && TimingChecks::OverlapMs(kept.EndMs, FResults[next].StartMs) > 0);
}

void TTimingChecker::Recount(int index, int delta)
{
    switch (TimingChecks::Severity(FResults[size_t(index)].Problems)) {
    case TTimingSeverity::Error: FErrors += delta; break;
    case TTimingSeverity::Warning: FWarnings += delta; break;
    case TTimingSeverity::None: break;
    }
}

const QHash<const TFieldValue *, int> &TTimingChecker::IndexOfRecords() const
{
    // Rebuilt only after the content revision moved; the map and its revision are mutable so const
    // lookups can cache it.
    if (FIndexRevision != FTable.ContentRevision()) {
        FIndexOfRecord.clear();
        FIndexOfRecord.reserve(FTable.UnfilteredRecordCount());
        int index = 0;
        FTable.ForEachUnfiltered([&](const TFieldValue *values) { FIndexOfRecord.insert(values, index++); });
        FIndexRevision = FTable.ContentRevision();
    }
    return FIndexOfRecord;
}

int TTimingChecker::IndexOfRow(int row) const
{
    if (row < 0 || row >= FTable.RecordCount())
        return -1;
    // Between a change of the table and this checker hearing of it, the results may be short.
    int index = row;
    // Unfiltered, a row already is the index among all records; only a filtered view needs the map
    // from record pointers.
    if (!Unfiltered())
        index = IndexOfRecords().value(FTable.RecordAt(row + 1), -1);
    return index >= 0 && index < int(FResults.size()) ? index : -1;
}

const TKeptTimingResult *TTimingChecker::KeptForRow(int row) const
{
    const int index = IndexOfRow(row);
    return index >= 0 ? &FResults[size_t(index)] : nullptr;
}

std::optional<TTimingResult> TTimingChecker::ForRow(int row) const
{
    const int index = IndexOfRow(row);
    if (index < 0)
        return std::nullopt;
    TTimingResult result = CheckRow(row);
    // The problems are those counted; the measures are the record's as it stands.
    result.Problems = FResults[size_t(index)].Problems;
    const size_t next = size_t(index) + 1;
    // The current end is measured against the kept start of the next record among all records,
    // shown or not.
    result.OverlapMs = next < FResults.size() ? TimingChecks::OverlapMs(result.EndMs, FResults[next].StartMs) : 0;
    return result;
}

int TTimingChecker::ProblemRow(int row, int step) const
{
    const int rows = FTable.RecordCount();
    // ProblemCount includes records a filter hides, so the search can still find none and return
    // -1.
    if (rows == 0 || ProblemCount() == 0)
        return -1;
    // E.g. 5 rows, row -1, step -1: row becomes 5 and the first candidate is row 4, the last; with
    // step 1 the first candidate is row 0.
    if (row < 0 && step < 0)
        row = rows;
    for (int i = 1; i <= rows; ++i) {
        // The double modulo keeps negative sums in 0 to rows - 1: row 2, step -1, i 3 gives (-1 %
        // 5 + 5) % 5 = 4. As i runs up to rows, the start row itself is tried last.
        const int candidate = ((row + step * i) % rows + rows) % rows;
        const TKeptTimingResult *result = KeptForRow(candidate);
        if (result && result->Problems)
            return candidate;
    }
    return -1;
}
