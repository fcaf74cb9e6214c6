#pragma once

#include "core/RecordStore.h"

#include <QList>
#include <vector>

// Orders the slots of a record store by key fields, compared as the table compares them
// (null first, integers by value, texts by code unit), insertion order breaking ties. The
// order is total, so every sort by it gives one result. A light view: it borrows the store,
// the field definitions and the key list.
class TRecordOrder {
public:
    TRecordOrder(const TRecordStore &store, const std::vector<TFieldDef> &defs, const std::vector<int> &keys)
        : FStore(&store), FDefs(&defs), FKeys(&keys) {}

    bool operator()(int a, int b) const;

    // Sorts slots, given in any order. Subtitle files are nearly always in order already,
    // and so is a view after most changes, so the records in order are kept as they stand
    // and only those out of order are sorted and placed among them.
    void Sort(std::vector<int> &records) const;
    // `run` is in order; the result is run and strays together, in order.
    void PlaceStrays(const std::vector<int> &run, std::vector<int> strays, std::vector<int> &ordered) const;

private:
    const TRecordStore *FStore;
    const std::vector<TFieldDef> *FDefs;
    const std::vector<int> *FKeys;
};

// What is known of the insertion order under a table's own sort key while records are only
// appended: the last record of the run that is in order, and the records appended out of
// order. Switching the sort on after a bulk load then places only the latter instead of
// comparing every record once more.
class TAppendOrder {
public:
    void Reset() { *this = TAppendOrder(); }
    void Forget();
    bool Known() const { return FKnown; }

    void Appended(int slot, bool atEnd, const TRecordOrder &own, int recordCount);
    // Arranges slots given in insertion order by `own`; only while Known.
    void Arrange(std::vector<int> &records, const TRecordOrder &own, int slotCount) const;

private:
    bool FKnown = true;
    int FRunLast = -1;
    QList<int> FStrays;   // shared by the copies undo keeps
};
