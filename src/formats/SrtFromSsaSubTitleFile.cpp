#include "formats/SrtFromSsaSubTitleFile.h"

#include <algorithm>
#include <iterator>

namespace {

// The order of the SRT table's view: start time, then end time, as texts compared code unit
// by code unit, and file order among equal times. Total, so any sort by it gives that view.
bool ShownBefore(const std::vector<SrtRecord> &records, int a, int b)
{
    const SrtRecord &left = records[a];
    const SrtRecord &right = records[b];
    if (const int from = TFieldValue::CompareTexts(left.TimeFrom, right.TimeFrom); from != 0)
        return from < 0;
    if (const int to = TFieldValue::CompareTexts(left.TimeTo, right.TimeTo); to != 0)
        return to < 0;
    return a < b;
}

// Scripts are mostly in time order already: the records that keep that order stay as they
// are, and only the others are sorted and merged among them.
void SortAsShown(std::vector<SrtRecord> &records)
{
    const auto less = [&](int a, int b) { return ShownBefore(records, a, b); };
    std::vector<int> run;
    std::vector<int> strays;
    run.reserve(records.size());
    for (int i = 0; i < int(records.size()); ++i) {
        if (run.empty() || !less(i, run.back()))
            run.push_back(i);
        else
            strays.push_back(i);
    }
    if (strays.empty())
        return;
    std::sort(strays.begin(), strays.end(), less);
    std::vector<int> order;
    order.reserve(records.size());
    std::merge(run.begin(), run.end(), strays.begin(), strays.end(), std::back_inserter(order), less);
    std::vector<SrtRecord> sorted;
    sorted.reserve(records.size());
    for (int i : order)
        sorted.push_back(std::move(records[i]));
    records.swap(sorted);
}

} // namespace

TSrtFromSsaSubTitleFile::TSrtFromSsaSubTitleFile() : TSrtSubTitleFile(TNoData{})
{
    FData = CreateSubTitleData();
}

TSrtFromSsaSubTitleFile::~TSrtFromSsaSubTitleFile()
{
    FSrtFromSsaData = nullptr;
    SetSrtData(nullptr);
    FreeSubTitleData();
}

std::unique_ptr<TSubTitleData> TSrtFromSsaSubTitleFile::CreateSubTitleData()
{
    auto data = std::make_unique<TSrtFromSsaSubTitleData>();
    FSrtFromSsaData = data.get();
    SetSrtData(data.get());
    return data;
}

std::vector<SrtRecord> TSrtFromSsaSubTitleFile::LoadSubTitles(const QString &fileName)
{
    SetFileName(fileName);
    FData->Clear();
    FData->TextContent().LoadFromFile(fileName);
    std::vector<SrtRecord> records = FSrtFromSsaData->ReadSubTitles();
    SortAsShown(records);
    return records;
}
