#include "app/widgets/RunProgressWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <chrono>

namespace {

// How often the window looks at the run while it waits: often enough that drawing and the
// cancel button answer at once, seldom enough to leave the cores to the run.
constexpr std::chrono::milliseconds PollInterval(15);
constexpr int ProgressSteps = 1000;

} // namespace

TRunProgressWatch::TRunProgressWatch(QWidget *owner, QString label, int showAfterMs)
    : FOwner(owner), FLabel(std::move(label)), FShowAfterMs(showAfterMs)
{
}

TRunProgressWatch::~TRunProgressWatch() = default;

void TRunProgressWatch::Await(std::future<void> &finished)
{
    QElapsedTimer elapsed;
    elapsed.start();
    FWaiting = true;
    while (finished.wait_for(PollInterval) != std::future_status::ready) {
        if (!FDialog && elapsed.elapsed() >= FShowAfterMs)
            ShowDialog();
        // Cancelled by its button, Escape or its close box. It hides at once, before the run
        // has stopped; the user's input waits again from then on.
        if (FDialog && FDialog->wasCanceled())
            Cancel();
        const bool showing = FDialog && !IsCancelled();
        if (showing && Total() > 0)
            FDialog->setValue(int(std::min<qsizetype>(Done(), Total()) * ProgressSteps / Total()));
        QCoreApplication::processEvents(showing ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    delete FDialog;
    FDialog = nullptr;
    FWaiting = false;
}

void TRunProgressWatch::ShowDialog()
{
    FDialog = new QProgressDialog(FLabel, QCoreApplication::translate("TRunProgressWatch", "取消"), 0, ProgressSteps, FOwner);
    FDialog->setObjectName(QStringLiteral("dlgRunProgress"));
    FDialog->setWindowTitle(QApplication::applicationDisplayName());
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setMinimumDuration(0);
    FDialog->setAutoReset(false);
    FDialog->setAutoClose(false);
    FDialog->show();
}
