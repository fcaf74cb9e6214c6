#include "operations/SrtFileNoMergeExecuter.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace {

// The record numbers of the imported subtitles, grouped by their subtitle number in import
// order, and the numbers in the order they first occur.
struct TImportedByNo {
    QHash<qint32, QList<int>> RecNos;
    QList<qint32> Numbers;
};

TImportedByNo GroupByNo(const TSrtSubTitleDataTable &imported)
{
    TImportedByNo groups;
    for (int recNo = 1; recNo <= imported.RecordCount(); ++recNo) {
        const qint32 no = imported.ValueAt(recNo, SrtTable::FieldNo).Integer();
        QList<int> &recNos = groups.RecNos[no];
        if (recNos.isEmpty())
            groups.Numbers.append(no);
        recNos.append(recNo);
    }
    return groups;
}

} // namespace

// Merging each imported subtitle into the view of the editing subtitles with its number, one
// imported subtitle after the other, gives each editing subtitle the imported ones of its
// number in import order. One walk over the table with the imported subtitles grouped by
// number gives the same, without a pass over the table for every imported subtitle.
void TFileNoMergeExecuter::DoMerge()
{
    TSrtSubTitleDataTable &table = Table();
    TSrtSubTitleDataTable &imported = Imported();
    const TImportedByNo groups = GroupByNo(imported);
    auto mergeGroup = [&](const QList<int> &recNos) {
        for (int recNo : recNos) {
            imported.SetRecNo(recNo);
            MergeCurrentPair();
        }
    };

    // Merge restores the user's filter afterwards.
    table.SetFiltered(false);
    QSet<qint32> matched;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        const TFieldValue &no = table.ValueAt(recNo, SrtTable::FieldNo);
        const auto group = no.IsNull() ? groups.RecNos.cend() : groups.RecNos.constFind(no.Integer());
        if (group == groups.RecNos.cend())
            continue;
        matched.insert(no.Integer());
        table.SetRecNo(recNo);
        mergeGroup(*group);
    }

    // An appended subtitle has the imported number, so the later imported subtitles of that
    // number merge into it.
    if (ImportUnmatched()) {
        for (qint32 no : groups.Numbers) {
            if (matched.contains(no))
                continue;
            const QList<int> &recNos = groups.RecNos[no];
            imported.SetRecNo(recNos.first());
            AppendCurrentImported();
            mergeGroup(recNos.mid(1));
        }
    }
    table.MoveTmpTimeToTime();
}
