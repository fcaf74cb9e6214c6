#pragma once

#include "operations/ShotCutSnap.h"
#include "operations/TimingChecks.h"

#include <QHash>
#include <QObject>
#include <optional>
#include <vector>

class TFieldValue;
class TSrtSubTitleDataTable;

// Keeps the timing checks of every subtitle of a table, in the table's order (time order), up
// to date with the table. It only reads the table: checking changes no data and records no
// history.
//
// A change of one record by hand (the record edited or inserted is posted, nothing else
// changes) re-checks that record and its neighbours in time: the record is seen entering edit
// or insert state, and the next data change finds the count and the neighbours as that post
// leaves them. Every other change (operations, deletions, undo, loading, a filter) checks the
// whole table again, which is what a wrong guess would cost, so the guess is checked first.
class TTimingChecker : public QObject {
    Q_OBJECT

public:
    // Follows `table`, which must outlive the checker, from its current state.
    explicit TTimingChecker(TSrtSubTitleDataTable &table, QObject *parent = nullptr);

    const TTimingLimits &Limits() const { return FLimits; }
    // Checks everything again under the new limits.
    void SetLimits(const TTimingLimits &limits);
    void RecheckAll();
    // The film's cuts the starts and ends are checked against; checks everything again.
    const TShotCutSnap &ShotCuts() const { return FShotCuts; }
    void SetShotCuts(const TShotCutSnap &snap);

    // Records with an error, and with warnings only.
    int ErrorCount() const { return FErrors; }
    int WarningCount() const { return FWarnings; }
    int ProblemCount() const { return FErrors + FWarnings; }
    // Every record, in the table's order, whatever its filter hides.
    const std::vector<TKeptTimingResult> &Results() const { return FResults; }

    // What is kept of the record in that row of the table's view (from 0); null when there is
    // none, as for a record still being inserted.
    const TKeptTimingResult *KeptForRow(int row) const;
    // The whole result of that row, its measures worked out again; none where KeptForRow has none.
    std::optional<TTimingResult> ForRow(int row) const;
    // The first row after `row` (step 1) or before it (step -1) whose record has a problem,
    // going round the ends; -1 when no shown record has one. A row of -1 starts before the first.
    int ProblemRow(int row, int step) const;

    // How often the whole table was checked: for tests and benchmarks of the incremental path.
    int FullPasses() const { return FFullPasses; }

signals:
    // Results or counts may have changed.
    void ProblemsChanged();

private:
    enum class THandEdit { None, Edit, Insert };

    void TableDataChanged();
    void TableCurrentChanged();
    bool Unfiltered() const;
    TTimingResult CheckRecord(const TFieldValue *values) const;
    TTimingResult CheckRow(int row) const;
    // The index among all records of the record in that row of the view; -1 when none.
    int IndexOfRow(int row) const;
    bool StillMatches(int index) const;
    // Applies the post of the record tracked since it entered edit or insert state; false when
    // the table does not look as that post alone would leave it.
    bool ApplyHandPost();
    // Moves a result to another place and tells where the one in front of it went.
    int MoveResult(int from, int to);
    // Checks a record again: its overlap only, or everything.
    void Recheck(int index, bool ownChecks);
    void Recount(int index, int delta);
    void SetOverlap(int index);
    const QHash<const TFieldValue *, int> &IndexOfRecords() const;

    TSrtSubTitleDataTable &FTable;
    TTimingLimits FLimits;
    TShotCutSnap FShotCuts;
    std::vector<TKeptTimingResult> FResults;
    int FErrors = 0;
    int FWarnings = 0;
    int FFullPasses = 0;
    // The revision the results were last brought up to; an edit is followed only from there.
    quint64 FCheckedRevision = 0;
    THandEdit FHandEdit = THandEdit::None;
    int FEditedIndex = -1;
    // Where each record of a filtered view stands among all records, built when first asked.
    mutable QHash<const TFieldValue *, int> FIndexOfRecord;
    mutable quint64 FIndexRevision = 0;
};
