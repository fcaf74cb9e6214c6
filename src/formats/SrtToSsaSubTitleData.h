#pragma once

#include "formats/SrtSubTitleData.h"
#include "formats/SsaSubTitleData.h"

#include <memory>

// Writes SRT records as an SSA script of dialogue events, one per record in the order the
// records were added. Reading is plain SRT.
class TSrtToSsaSubTitleData : public TSrtSubTitleData {
public:
    static inline const QString DefaultStyle = QStringLiteral("*Default");
    static inline const QString DefaultName = QStringLiteral("RUV");

    // SSA v4 (ScriptType v4.00, "[V4 Styles]") or ASS (v4.00+, "[V4+ Styles]"): the events are
    // the same either way, the header names the version and defines the style they use.
    enum TScriptType { stSsa, stAss };

    TSrtToSsaSubTitleData();
    ~TSrtToSsaSubTitleData() override;

    TScriptType ScriptType() const { return FScriptType; }
    void SetScriptType(TScriptType type) { FScriptType = type; }

    void SerializeContent() override;

protected:
    void WriteContent(const TTextLines::TWriteLines &write) override;

private:
    // Appends the script's lines; with `flush`, calls it after every thousand or so records
    // and at the end instead of holding every line.
    void WriteScript(TLineList &lines, const std::function<void()> &flush);
    // The script's header: its information and the one style every event names.
    void WriteHeader(TLineList &lines) const;
    // Writes the time in the SSA form at `out`; returns the end.
    QChar *WriteSsaTime(QStringView srtTime, QChar *out);

    std::unique_ptr<TSsaSubTitleData> ssaData;
    std::unique_ptr<TTimeManager> srtTime;
    std::unique_ptr<TTimeManager> ssaTime;
    TScriptType FScriptType = stSsa;
};
