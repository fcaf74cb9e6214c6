#pragma once

#include "formats/SrtSubTitleData.h"
#include "formats/SsaSubTitleData.h"

#include <memory>

// Reads an SSA or ASS script into SRT records: each dialogue event, in file order, becomes
// a subtitle numbered by its place among the dialogue events. Writing is plain SRT.
class TSrtFromSsaSubTitleData : public TSrtSubTitleData {
public:
    TSrtFromSsaSubTitleData();
    ~TSrtFromSsaSubTitleData() override;

    void ParseContent() override;

private:
    void AppendSubTitles(const TSsaEventDataTable &events);
    // Writes the time in the SRT form followed by CR LF; returns the end.
    QChar *WriteSrtTime(QStringView ssaTime, QChar *out);

    std::unique_ptr<TSsaSubTitleData> ssaData;
    std::unique_ptr<TTimeManager> srtTime;
    std::unique_ptr<TTimeManager> ssaTime;
};
