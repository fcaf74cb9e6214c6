#pragma once

#include "formats/FormatSubTitleData.h"

// A YouTube SBV file: blocks of a "h:mm:ss.mmm,h:mm:ss.mmm" line and text lines, separated
// by blank lines. It holds nothing beyond the table's fields.
class TSbvSubTitleData : public TFormatSubTitleData {
public:
    TSbvSubTitleData() : TFormatSubTitleData(TSubtitleFormat::Sbv) {}
    QStringList Drops(const std::vector<TCue> &cues) const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;
};
