#pragma once

#include "formats/FormatSubTitleData.h"

class TTtmlReading;

// A TTML (DFXP) document. Each <p> of the body with a begin and an end (or a duration)
// becomes a subtitle; <br/> is a line break and spans styled italic, bold or underlined
// become <i>, <b> and <u>. The prolog, the <tt> and <head> elements, and each paragraph's
// other attributes and markup are kept. A document type definition is refused, so no
// entity is ever expanded.
class TTtmlSubTitleData : public TFormatSubTitleData {
public:
    TTtmlSubTitleData() : TFormatSubTitleData(TSubtitleFormat::Ttml) {}
    QStringList Drops(const std::vector<TCue> &cues) const override;
    QStringList KeptBeyondTable() const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;
    TTextEncoding WriteEncoding(const TTextEncoding &wanted) const override;

private:
    std::vector<TCue> Keep(TTtmlReading &reading);

    QString FTtStart;    // "<tt ...>" as written
    QString FHeadElement;
    double FFrameRate = 30;
    double FTickRate = 1;
};
