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

    // Reads a UTF-8 file piece by piece straight into the table, any other whole; either
    // way the lines are released once records were read from them.
    void LoadFromFile(const QString &fileName, const TTextEncoding *encoding) override;
    // The lines are released when records were read from them: nothing needs them afterwards,
    // and they would double the memory of a large file. Lines without a record stay, for
    // whoever asks what the file held.
    void ParseContent() override;
    // The table's lines, cut again at every line break inside them, so a subtitle of
    // several lines becomes several lines here.
    void SerializeContent() override;
    // Writes the table's text a few thousand records at a time instead of building it whole;
    // TextContent is left without lines.
    void SaveToFile(const QString &fileName) override;

protected:
    // Hands the lines SerializeContent would make to `write`, a list at a time.
    virtual void WriteContent(const TTextLines::TWriteLines &write);

private:
    std::unique_ptr<TSrtSubTitleDataTable> FSrtSubTitle;
};
