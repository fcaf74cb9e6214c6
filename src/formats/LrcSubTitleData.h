#pragma once

#include "formats/FormatSubTitleData.h"

// LRC lyrics: "[mm:ss.xx]text" lines, several time tags allowed on one line, ID tags such as
// [ti:], [ar:] and [offset:] kept (the offset is applied on reading and undone on writing).
// A line ends where the next one starts; an empty time line ends the one before it.
class TLrcSubTitleData : public TFormatSubTitleData {
public:
    // How long the last line lasts, which no following line ends.
    static constexpr qint64 LastLineMs = 5000;

    TLrcSubTitleData() : TFormatSubTitleData(TSubtitleFormat::Lrc) {}
    QStringList Drops(const std::vector<TCue> &cues) const override;
    QStringList KeptBeyondTable() const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;

private:
    QString FTags;          // the ID tag lines, in file order, each ended by LF
    qint64 FOffset = 0;     // ms, as [offset:] gives it: positive shows lines sooner
};
