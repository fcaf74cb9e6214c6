#pragma once

#include "operations/RunWatch.h"

#include <QString>

class QProgressDialog;
class QWidget;

// Follows a long run of the command layer for the window: while the run works off the window's
// thread, the window keeps drawing, and a run that lasts beyond a short delay shows a modal
// progress dialog whose 取消 stops it. Until the dialog shows, the user's input waits, so
// nothing can change the table under the run.
class TRunProgressWatch : public TRunWatch {
public:
    static constexpr int DefaultShowAfterMs = 400;

    TRunProgressWatch(QWidget *owner, QString label, int showAfterMs = DefaultShowAfterMs);
    ~TRunProgressWatch() override;

    // How long a run goes on before its dialog shows.
    void SetShowAfterMs(int showAfterMs) { FShowAfterMs = showAfterMs; }
    // Whether a run is under way, the window's events going on meanwhile.
    bool IsWaiting() const { return FWaiting; }

protected:
    void Await(std::future<void> &finished) override;

private:
    void ShowDialog();

    QWidget *FOwner;
    QString FLabel;
    int FShowAfterMs;
    QProgressDialog *FDialog = nullptr;   // lives for one wait
    bool FWaiting = false;
};
