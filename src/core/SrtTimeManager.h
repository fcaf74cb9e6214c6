#pragma once

#include "core/TimeManager.h"

// A time in the SRT form HH:MM:SS,mmm, the form the subtitle table stores.
class TSrtTimeManager : public TTimeManager {
public:
    QString ToString() const override;

    // Tolerant: any part it cannot read counts as 0; a "." is accepted where
    // the "," is missing.
    void Parse(QStringView text) override;

    // Strict, for times read back from the table: throws EConvertError and keeps
    // the old value unless every slice of HH:MM:SS,mmm is an integer.
    void ParseFormatted(QStringView text) override;
};
