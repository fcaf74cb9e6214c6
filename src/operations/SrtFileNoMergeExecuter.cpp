#include "operations/SrtFileNoMergeExecuter.h"

#include <algorithm>
#include <vector>

namespace {

// The imported subtitles by number: their record numbers, ordered by subtitle number and,
// within one number, in import order, so that each number's records lie side by side.
class TImportedByNo {
public:
    explicit TImportedByNo(const TSrtSubTitleDataTable &imported)
    {
        FEntries.reserve(imported.RecordCount());
        int recNo = 0;
        imported.ForEachShown(
            [&](const TFieldValue *values) { FEntries.push_back({values[SrtTable::FieldNo].Integer(), ++recNo}); });
        std::stable_sort(FEntries.begin(), FEntries.end(),
                         [](const TEntry &a, const TEntry &b) { return a.No < b.No; });
        FMatched.assign(FEntries.size(), false);
    }

    // Calls `visit` with the record numbers of that subtitle number, in import order, and
    // marks the number matched; false when no imported subtitle has it.
    template <typename TVisit>
    bool Match(qint32 no, TVisit visit)
    {
        // Numbers usually rise with the times, so the number after the last one matched is
        // tried before a search.
        auto first = FEntries.cbegin() + FNextMatch;
        if (first == FEntries.cend() || first->No != no || (first != FEntries.cbegin() && first[-1].No == no))
            first = std::lower_bound(FEntries.cbegin(), FEntries.cend(), no,
                                     [](const TEntry &entry, qint32 wanted) { return entry.No < wanted; });
        if (first == FEntries.cend() || first->No != no)
            return false;
        FMatched[first - FEntries.cbegin()] = true;
        auto entry = first;
        for (; entry != FEntries.cend() && entry->No == no; ++entry)
            visit(entry->RecNo);
        FNextMatch = entry - FEntries.cbegin();
        return true;
    }

    // The record numbers of each number that nothing matched, grouped by number, the groups in
    // the order their numbers first occur in the import.
    std::vector<std::vector<int>> Unmatched() const
    {
        std::vector<std::vector<int>> groups;
        for (size_t first = 0; first < FEntries.size();) {
            size_t end = first;
            std::vector<int> recNos;
            for (; end < FEntries.size() && FEntries[end].No == FEntries[first].No; ++end)
                recNos.push_back(FEntries[end].RecNo);
            if (!FMatched[first])
                groups.push_back(std::move(recNos));
            first = end;
        }
        std::sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.front() < b.front(); });
        return groups;
    }

private:
    struct TEntry {
        qint32 No;
        int RecNo;
    };
    std::vector<TEntry> FEntries;
    std::vector<bool> FMatched;   // by the first entry of each number
    size_t FNextMatch = 0;        // the entry after the last number matched
};

} // namespace

// Merging each imported subtitle into the view of the editing subtitles with its number, one
// imported subtitle after the other, gives each editing subtitle the imported ones of its
// number in import order. One walk over the table with the imported subtitles grouped by
// number gives the same, without a pass over the table for every imported subtitle.
void TFileNoMergeExecuter::DoMerge()
{
    TSrtSubTitleDataTable &table = Table();
    TSrtSubTitleDataTable &imported = Imported();
    TImportedByNo byNo(imported);

    // Merge restores the user's filter afterwards.
    table.SetFiltered(false);
    TPairs pairs;
    int recNo = 0;
    table.ForEachShown([&](const TFieldValue *values) {
        const TFieldValue &no = values[SrtTable::FieldNo];
        ++recNo;
        if (!no.IsNull())
            byNo.Match(no.Integer(), [&](int importedRecNo) { pairs.Add(recNo, importedRecNo); });
    });
    MergePairs(pairs);

    // An appended subtitle has the imported number, so the later imported subtitles of that
    // number merge into it.
    if (ImportUnmatched()) {
        for (const std::vector<int> &recNos : byNo.Unmatched()) {
            imported.SetRecNo(recNos.front());
            AppendCurrentImported();
            std::for_each(recNos.begin() + 1, recNos.end(), [&](int importedRecNo) {
                imported.SetRecNo(importedRecNo);
                MergeCurrentPair();
            });
        }
    }
    table.MoveTmpTimeToTime();
}
