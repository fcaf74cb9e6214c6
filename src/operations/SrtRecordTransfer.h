#pragma once

#include "core/SrtSubTitleDataTable.h"

#include <vector>

// Moving records between the live table and the temporary table of a file being imported
// or exported. Both are SRT tables, so every field has its namesake at the same position.
namespace SrtRecordTransfer {

// Appends the records of the source's view, in its order, to the target: each as Append,
// copying every field of the same name (as CopyFields copies them), setting `no` to the
// target's record count + 1, and Post would. The cursor rests on the last record added.
void AppendNumbered(TSrtSubTitleDataTable &target, const TSrtSubTitleDataTable &source);

// The same for records that stand in no table, given in the order to append them; their
// times and texts are moved into the target.
void AppendNumbered(TSrtSubTitleDataTable &target, std::vector<SrtRecord> &records);

// Appends to the target a copy of every field of each listed record of the source, in list
// order, as moving the source's cursor there, Append, CopyFields and Post would. The source's
// cursor ends on the last listed record; a number outside its view throws before anything is
// added.
void AppendListed(TSrtSubTitleDataTable &target, TSrtSubTitleDataTable &source, const TRecNoList &recNos);

} // namespace SrtRecordTransfer
