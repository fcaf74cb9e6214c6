#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <stdexcept>

// Notes when a widget has painted, so a window benchmark can stop its clock at the paint.
class TPaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

inline void WaitForPaint(TPaintWatch &watch)
{
    const QDeadlineTimer deadline(10000);
    while (!watch.Painted) {
        if (deadline.hasExpired())
            throw std::runtime_error("the grid did not paint within 10 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}
