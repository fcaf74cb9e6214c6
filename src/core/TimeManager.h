#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// A subtitle time kept in normal form (h ≥ 0, 0–59 min, 0–59 s, 0–999 ms), with
// carrying arithmetic that clamps at zero instead of ever going negative.
//
// The setters take any value: out-of-range parts carry or borrow upward, and a
// result below zero becomes 00:00:00.000. Carries are computed in 64 bits, so no
// input can overflow; a result past the largest hour a qint32 holds becomes the
// largest time, 2147483647:59:59.999, just as a result below zero becomes zero.
class TTimeManager {
public:
    TTimeManager() = default;
    TTimeManager(const TTimeManager &) = default;
    TTimeManager &operator=(const TTimeManager &) = default;
    virtual ~TTimeManager() = default;

    qint32 Hour() const { return FHour; }
    qint32 Minute() const { return FMinute; }
    qint32 Second() const { return FSecond; }
    qint32 MilliSecond() const { return FMilliSecond; }
    void SetHour(qint32 value) { NormaliseHour(value); }
    void SetMinute(qint32 value) { NormaliseMinute(value); }
    void SetSecond(qint32 value) { NormaliseSecond(value); }
    void SetMilliSecond(qint32 value) { NormaliseMilliSecond(value); }

    // Saturates at 2147483647 for times past 596:31:23.647, which do not fit;
    // wrapping would turn a long time into a short or negative one.
    qint32 TotalMilliSeconds() const;
    void SetTotalMilliSeconds(qint32 value);

    // Both use the other's exact total, so even a time too long for
    // TotalMilliSeconds adds and subtracts correctly.
    void AddTime(const TTimeManager &other);
    void ReduceTime(const TTimeManager &other);
    void AddHours(qint32 n);
    void AddMinutes(qint32 n);
    void AddSeconds(qint32 n);
    void AddMilliSeconds(qint32 n);
    void SetZero();
    void Assign(const TTimeManager &other);

    virtual QString ToString() const;
    virtual void Parse(QStringView text);
    virtual void ParseFormatted(QStringView text);

protected:
    // A whole decimal integer is an optional sign and ASCII digits, nothing else,
    // not even blanks, and must fit in 32 bits. ToInt reports whether text is one;
    // IntOrZero reads anything else as 0, as the tolerant parsers require.
    static bool ToInt(QStringView text, qint32 &value);
    static qint32 IntOrZero(QStringView text);

    // Writes value in decimal, zero-filled to width, at out; returns the end.
    // A value with more digits than width is written in full.
    static QChar *WriteZeroFilled(QChar *out, qint32 value, int width);

    // HH:MM:SS, the separator and mmm, the hour growing past two digits as needed.
    QString ToPaddedString(QChar fractionSeparator) const;

    // The tolerant reading shared by the SRT and SSA forms. Seconds end at the
    // first separators[0] in what is left after the minutes or, only when there is
    // none, at the first separators[1]. The first fractionDigits characters after
    // that, padded with '0' to three, are the milliseconds.
    void ParseTolerant(QStringView text, QStringView separators, qsizetype fractionDigits);

private:
    static constexpr qint32 MaxHour = 2147483647;

    qint64 ExactTotal() const;
    void NormaliseHour(qint64 value);
    void NormaliseMinute(qint64 value);
    void NormaliseSecond(qint64 value);
    void NormaliseMilliSecond(qint64 value);
    void SetMaximum();

    qint32 FHour = 0;
    qint32 FMinute = 0;
    qint32 FSecond = 0;
    qint32 FMilliSecond = 0;
};
