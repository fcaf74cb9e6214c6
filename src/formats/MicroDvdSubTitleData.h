#pragma once

#include "core/Errors.h"
#include "formats/FormatSubTitleData.h"

// The frame rate a MicroDVD file needs and neither the file nor the caller gave.
class EFrameRateNeeded : public EFormatError {
public:
    using EFormatError::EFormatError;
};

// A MicroDVD file: "{start frame}{end frame}text" lines, "|" between the lines of a subtitle.
// The frame rate comes from a first line "{1}{1}23.976", else from SetFrameRate (the open
// video's rate, or one the user gave); without either, reading throws EFrameRateNeeded.
// "{y:i}" and "{Y:i}" (and b, u) become <i> tags in the table; other control codes are kept.
class TMicroDvdSubTitleData : public TFormatSubTitleData {
public:
    TMicroDvdSubTitleData() : TFormatSubTitleData(TSubtitleFormat::MicroDvd) {}

    // 0 for none.
    double FrameRate() const { return FFrameRate; }
    void SetFrameRate(double rate) { FGivenRate = rate > 0 && rate < 1000 ? rate : 0; }

    QStringList Drops(const std::vector<TCue> &cues) const override;
    QStringList KeptBeyondTable() const override;

protected:
    std::vector<TCue> Read(QStringView text) override;
    QString Write(const std::vector<TCue> &cues) override;

private:
    qint64 Frame(qint64 ms) const;
    static QString Content(QStringView rest, QString &settings);

    double FGivenRate = 0;
    double FFrameRate = 0;
    QString FRateLine;      // the file's "{1}{1}23.976" line as read, or empty
    bool FCodes = false;
};
