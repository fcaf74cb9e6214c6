#include "operations/SrtTimeExecuter.h"

#include <algorithm>
#include <cmath>

TSrtTimeExecuter::TSrtTimeExecuter(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle), timeMan(std::make_unique<TSrtTimeManager>())
{
}

TSrtTimeExecuter::~TSrtTimeExecuter() = default;

qint32 TSrtTimeExecuter::ToMilliSeconds(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0);
    if (std::isnan(ms))
        return 0;
    return static_cast<qint32>(std::clamp(ms, double(INT32_MIN), double(INT32_MAX)));
}

double TSrtTimeExecuter::GetTimeSeconds(const QString &timeString)
{
    timeMan->Parse(timeString);
    return timeMan->TotalMilliSeconds() / 1000.0;
}

QString TSrtTimeExecuter::GetTimeString(double timeSeconds)
{
    timeMan->SetTotalMilliSeconds(ToMilliSeconds(timeSeconds));
    return timeMan->ToString();
}

double TSrtTimeExecuter::GetCurrentTimeFromSeconds()
{
    return GetTimeSeconds(Table().CurrentTimeFrom());
}

double TSrtTimeExecuter::GetCurrentTimeToSeconds()
{
    return GetTimeSeconds(Table().CurrentTimeTo());
}
