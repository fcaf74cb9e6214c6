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

    // Whether the text is HH:MM:SS,mmm in digits with minutes and seconds below 60: a time
    // that reads and prints back unchanged.
    static bool IsCanonical(QStringView text)
    {
        TStoredParts parts;
        return ReadStoredLayout(text, parts) && parts.Minute < 60 && parts.Second < 60;
    }

private:
    struct TStoredParts {
        qint32 Hour;
        qint32 Minute;
        qint32 Second;
        qint32 MilliSecond;
    };

    // The exact layout HH:MM:SS,mmm of digits, which the table holds and nearly every call
    // reads; both parsers give it the digits' values, and this reads them without the general
    // path. False for anything else. Inline: the file reader checks every time it reads.
    static bool ReadStoredLayout(QStringView text, TStoredParts &parts)
    {
        if (text.size() != 12 || text[2] != u':' || text[5] != u':' || text[8] != u',')
            return false;
        qint32 digits[9];
        int count = 0;
        for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11}) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            digits[count++] = c - u'0';
        }
        parts = {digits[0] * 10 + digits[1], digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                 digits[6] * 100 + digits[7] * 10 + digits[8]};
        return true;
    }
};
