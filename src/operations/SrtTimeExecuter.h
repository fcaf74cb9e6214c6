#pragma once

#include "operations/SrtActionExecuter.h"

// Converts between the player's positions in seconds and the table's time texts.
class TSrtTimeExecuter : public TSrtActionExecuter {
public:
    explicit TSrtTimeExecuter(TSrtSubTitleDataTable *initSubTitle);
    ~TSrtTimeExecuter() override;

    double GetTimeSeconds(const QString &timeString);
    QString GetTimeString(double timeSeconds);
    double GetCurrentTimeFromSeconds();
    double GetCurrentTimeToSeconds();

    // Player seconds as whole milliseconds, cut toward zero; a whole number of milliseconds
    // in seconds gives that number back. NaN counts as 0 and values beyond 32 bits are clamped.
    static qint32 ToMilliSeconds(double seconds);

private:
    std::unique_ptr<TSrtTimeManager> timeMan;
};
