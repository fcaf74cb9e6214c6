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
    // Players count whole milliseconds, and n / 1000.0 times 1000 can come out just below n
    // (1.001 s gives 1000.9999...): a millionth of a millisecond is added before cutting, far
    // less than any real fraction of a millisecond and more than the rounding error of doubles
    // below a million seconds.
    constexpr double RoundingSlack = 1e-6;
    const double ms = std::trunc(seconds * 1000.0 + RoundingSlack);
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
