#pragma once

#include "app/Main.h"
#include "app/grid/SubTitleGrid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>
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

// The editor window on a settings file of its own, shown, its grid watched for paints.
struct TWatchedWindow {
    QTemporaryDir ConfigDir;
    TfrmMain Window{{QCoreApplication::applicationFilePath()}, ConfigDir.filePath(QStringLiteral("bench.ini"))};
    TPaintWatch Watch;

    TWatchedWindow()
    {
        Window.SubTitleGrid()->viewport()->installEventFilter(&Watch);
        Window.show();
    }
};
