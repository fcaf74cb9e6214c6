#pragma once

#include "formats/SrtSubTitleData.h"
#include <vector>

// Reads an SSA or ASS script into SRT records: each dialogue event, in file order, becomes
// a subtitle numbered by its place among the dialogue events. Writing is plain SRT.
class TSrtFromSsaSubTitleData : public TSrtSubTitleData {
public:
    TSrtFromSsaSubTitleData();
    ~TSrtFromSsaSubTitleData() override;

    // A script is read whole, as any file of the base data is, not as SRT text.
    void LoadFromFile(const QString &fileName, const TTextEncoding *encoding) override
    {
        TSubTitleData::LoadFromFile(fileName, encoding);
    }
    void ParseContent() override;
    // The subtitles ParseContent puts into the table, in file order and numbered so, read
    // from TextContent without touching the table.
    std::vector<SrtRecord> ReadSubTitles();

private:
    // The subtitles of the script's dialogue events, in file order, not yet numbered.
    static std::vector<SrtRecord> ReadDialogues(const TLineList &script);
};
