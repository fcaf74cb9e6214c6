/*
 * Converts the listed subtitle texts with the converter for the chosen direction. It either posts
 * only the texts that differ, or previews a bounded number of changes without touching the table.
 */
#include "operations/SrtChineseConvertExecuter.h"

#include "operations/ChineseConverter.h"

namespace {

// Texts come in list order, so index i matches the i-th listed record.
QStringList ContentsOf(const TSrtSubTitleDataTable &table, const TRecNoList &recNos)
{
    QStringList texts;
    texts.reserve(recNos.size());
    for (int recNo : recNos)
        texts.append(table.ValueAt(recNo, SrtTable::FieldContent).Text());
    return texts;
}

} // namespace

void TSrtChineseConvertExecuter::ConvertChinese()
{
    // Converted before anything is posted: a failure of the tables changes nothing.
    const QStringList before = ContentsOf(Table(), *FRecNos);
    const QStringList after = TChineseConverter::For(FConversion).ConvertAll(before);
    TRecNoList changed;
    QStringList changedTexts;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) {
            changed.append((*FRecNos)[i]);
            changedTexts.append(after[i]);
        }
    }
    // When no text differs, the table is left untouched.
    if (changed.isEmpty())
        return;
    // The lambda ignores the current text and hands out the converted texts by their position in
    // the changed list.
    qsizetype next = 0;
    ChangeListedTexts(changed, [&](const QString &) { return changedTexts[next++]; });
}

QList<TTextChange> TSrtChineseConvertExecuter::PreviewChanges(int maxCount, int maxExamined) const
{
    const TChineseConverter &converter = TChineseConverter::For(FConversion);
    QList<TTextChange> changes;
    const qsizetype examined = std::min<qsizetype>(FRecNos->size(), maxExamined);
    // Stops at maxExamined records or at maxCount changes, whichever comes first.
    for (qsizetype i = 0; i < examined && changes.size() < maxCount; ++i) {
        const int recNo = (*FRecNos)[i];
        const QString before = Table().ValueAt(recNo, SrtTable::FieldContent).Text();
        const QString after = converter.Convert(before);
        if (after != before)
            changes.append({recNo, before, after});
    }
    return changes;
}
