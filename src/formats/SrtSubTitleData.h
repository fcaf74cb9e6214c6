#pragma once

#include "core/SrtSubTitleDataTable.h"
#include "formats/SubTitleData.h"

// The data of an SRT file: its lines and the SRT table read from them.
class TSrtSubTitleData : public TSubTitleData {
public:
    TSrtSubTitleData();
    ~TSrtSubTitleData() override;

    TSrtSubTitleDataTable *SrtSubTitle() const { return FSrtSubTitle.get(); }
    TSubTitleDataTable *SubTitle() const override { return FSrtSubTitle.get(); }
    std::unique_ptr<TTimeManager> CreateTimeManager() const override;

    void ParseContent() override;
    // The table's lines, cut again at every line break inside them, so a subtitle of
    // several lines becomes several lines here.
    void SerializeContent() override;

private:
    std::unique_ptr<TSrtSubTitleDataTable> FSrtSubTitle;
};
