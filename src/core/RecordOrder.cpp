#include "core/RecordOrder.h"

#include <algorithm>

namespace {

int CompareValues(const TFieldValue &a, const TFieldValue &b, bool integer)
{
    if (a.IsNull() || b.IsNull())
        return int(b.IsNull()) - int(a.IsNull());   // null sorts first
    if (integer)
        return a.Integer() < b.Integer() ? -1 : (a.Integer() > b.Integer() ? 1 : 0);
    return TFieldValue::CompareTexts(a, b);
}

} // namespace

bool TRecordOrder::operator()(int a, int b) const
{
    const TFieldValue *left = FStore->Values(a);
    const TFieldValue *right = FStore->Values(b);
    for (int field : *FKeys) {
        const int order = CompareValues(left[field], right[field],
                                        (*FDefs)[field].DataType == TFieldType::ftInteger);
        if (order != 0)
            return order < 0;
    }
    return FStore->Label(a) < FStore->Label(b);
}

void TRecordOrder::Sort(std::vector<int> &records) const
{
    if (FKeys->empty())
        return;
    std::vector<int> run;
    std::vector<int> strays;
    run.reserve(records.size());
    const int keyField = FKeys->front();
    for (size_t i = 0; i < records.size(); ++i) {
        // The records lie all over the store; asking for their keys a few records ahead
        // keeps this pass from waiting on memory at every comparison.
        if (i + 8 < records.size())
            __builtin_prefetch(FStore->Values(records[i + 8]) + keyField);
        const int slot = records[i];
        if (run.empty() || !(*this)(slot, run.back()))
            run.push_back(slot);
        else
            strays.push_back(slot);
    }
    if (strays.empty())
        return;
    if (strays.size() > records.size() / 8) {
        std::sort(records.begin(), records.end(), *this);
        return;
    }
    PlaceStrays(run, std::move(strays), records);
}

// Each stray's place in the run is found by binary search rather than by merging, which
// would compare every record of the run once more.
void TRecordOrder::PlaceStrays(const std::vector<int> &run, std::vector<int> strays, std::vector<int> &ordered) const
{
    std::sort(strays.begin(), strays.end(), *this);
    ordered.resize(run.size() + strays.size());
    auto out = ordered.begin();
    auto from = run.begin();
    for (int stray : strays) {
        const auto place = std::upper_bound(from, run.end(), stray, *this);
        out = std::copy(from, place, out);
        *out++ = stray;
        from = place;
    }
    std::copy(from, run.end(), out);
}

void TAppendOrder::Forget()
{
    FKnown = false;
    FStrays = QList<int>();
}

void TAppendOrder::Appended(int slot, bool atEnd, const TRecordOrder &own, int recordCount)
{
    if (!FKnown)
        return;
    // Only appends at the end keep the order known, and many strays make it useless.
    if (!atEnd || FStrays.size() > qsizetype(recordCount / 8 + 64)) {
        Forget();
        return;
    }
    if (FRunLast >= 0 && own(slot, FRunLast))
        FStrays.push_back(slot);
    else
        FRunLast = slot;
}

void TAppendOrder::Arrange(std::vector<int> &records, const TRecordOrder &own, int slotCount) const
{
    std::vector<char> stray(slotCount, 0);
    for (int slot : FStrays)
        stray[slot] = 1;
    std::vector<int> run;
    run.reserve(records.size());
    for (int slot : records)
        if (!stray[slot])
            run.push_back(slot);
    own.PlaceStrays(run, std::vector<int>(FStrays.cbegin(), FStrays.cend()), records);
}
