#pragma once

#include "formats/SsaSectionCollection.h"
#include "formats/SubTitleData.h"

#include <memory>

// The data of an SSA or ASS script: its lines and the sections read from them. The
// dialogue events stand for the script's subtitles.
class TSsaSubTitleData : public TSubTitleData {
public:
    TSsaSubTitleData();
    ~TSsaSubTitleData() override;

    TSsaSectionCollection *Sections() const { return FSections.get(); }
    TSubTitleDataTable *SubTitle() const override;
    std::unique_ptr<TTimeManager> CreateTimeManager() const override;

    void Clear() override;
    void DisableControls() override { FSections->DisableControls(); }
    void EnableControls() override { FSections->EnableControls(); }
    void RememberPosition() override { FSections->RememberPosition(); }
    void ReturnRememberedPosition() override { FSections->ReturnRememberedPosition(); }
    void RememberBookmark() override { FSections->RememberBookmark(); }
    void ReturnRememberedBookmark() override { FSections->ReturnRememberedBookmark(); }
    void DisableIndexFieldNames() override { FSections->DisableIndexFieldNames(); }
    void EnableIndexFieldNames() override { FSections->EnableIndexFieldNames(); }

    void ParseContent() override;
    void SerializeContent() override;

    // The text a subtitle shows: override blocks in braces removed, up to the first "}"
    // that has no "{" before it, and every "\n" turned into a line break.
    static QString getPureTextContent(const QString &ssaText);
    // A subtitle's text as one event line can hold it: every line break becomes "\n".
    static QString ToSsaContent(const QString &text);

private:
    std::unique_ptr<TSsaSectionCollection> FSections;
};
