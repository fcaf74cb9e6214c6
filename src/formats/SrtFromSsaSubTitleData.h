#pragma once

#include "formats/SrtSubTitleData.h"
#include "formats/SsaSubTitleData.h"

#include <memory>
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
    // What a subtitle takes from one dialogue event: its two time fields as the event table
    // would hold them, and its plain text.
    struct TDialogue {
        QStringView TimeStart;
        QStringView TimeEnd;
        QString Content;
    };

    static std::vector<TDialogue> ReadDialogues(const TLineList &script);
    std::vector<SrtRecord> ToSubTitles(std::vector<TDialogue> dialogues);
    // The time in the SRT form, as a value of the table: one that the form's milliseconds
    // hold is kept as them without writing it out.
    TFieldValue SrtTime(QStringView ssaTime);

    std::unique_ptr<TSsaSubTitleData> ssaData;
    std::unique_ptr<TTimeManager> srtTime;
    std::unique_ptr<TTimeManager> ssaTime;
};
