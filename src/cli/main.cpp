// cuemill-cli: converts, checks and describes subtitle files without a window.
#include "cli/CliJobs.h"
#include "cli/CliOptions.h"
#include "core/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

void Print(FILE *stream, const QString &text)
{
    // Text is converted to the local 8-bit encoding and written as raw bytes, with no newline
    // added.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

using TJob = TCliOutcome (*)(const TCliOptions &, const QString &);

// Works through the files on every core; prints each file's outcome in the order given,
// and progress on standard error once the run has taken a second.
int RunAll(const TCliOptions &options, TJob job)
{
    const int count = int(options.Files.size());
    // There is one slot per file, filled by the workers, so printing can follow the input order
    // whatever order the files finish in.
    std::vector<std::optional<TCliOutcome>> outcomes(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable ready;
    // Each increment hands out a distinct index, so each file is worked on exactly once.
    std::atomic<int> next{0};
    // At least one worker, since hardware_concurrency may report 0, and never more workers than
    // files.
    const int workers = std::max(1, std::min<int>(count, int(std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                TCliOutcome outcome = job(options, options.Files[i]);
                // The lock is held only while storing; the job itself runs unlocked.
                std::lock_guard lock(mutex);
                outcomes[size_t(i)] = std::move(outcome);
                ready.notify_all();
            }
        });
    }
    QElapsedTimer clock;
    clock.start();
    bool progressShown = false;
    int status = 0;
    // Outcomes are printed strictly in order, so a slow first file holds back the printing of
    // finished later ones.
    for (int i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        while (!outcomes[size_t(i)]) {
            // The timeout lets progress refresh even when no file finishes.
            ready.wait_for(lock, std::chrono::milliseconds(200));
            if (clock.elapsed() > 1000) {
                int done = 0;
                for (const auto &outcome : outcomes)
                    done += outcome ? 1 : 0;
                // '\r' rewrites the counter on the same line.
                std::fprintf(stderr, "\r[%d/%d]", done, count);
                progressShown = true;
            }
        }
        TCliOutcome outcome = std::move(*outcomes[size_t(i)]);
        lock.unlock();
        if (progressShown && !outcome.Err.isEmpty())
            std::fputs("\r", stderr);
        Print(stdout, outcome.Out);
        Print(stderr, outcome.Err);
        // The highest status wins: 2 over 1 over 0.
        status = std::max(status, outcome.Status);
    }
    // Joining happens after every outcome is printed; the workers exit once next passes count.
    for (std::thread &thread : threads)
        thread.join();
    if (progressShown)
        std::fprintf(stderr, "\r[%d/%d]\n", count, count);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    InterfaceLanguage::Install(InterfaceLanguage::ForSystem());
    // mid(1) drops the program name.
    const TCliOptions options = TCliOptions::Parse(QCoreApplication::arguments().mid(1));
    if (options.Command == TCliOptions::TCommand::Help) {
        Print(stdout, CliHelp());
        return 0;
    }
    if (!options.Error.isEmpty()) {
        Print(stderr, QCoreApplication::translate("CliHelp", "cuemill-cli：%1\n").arg(options.Error));
        // Unusable arguments end the run with status 2, as a failure does.
        return 2;
    }
    switch (options.Command) {
    case TCliOptions::TCommand::Convert:
        return RunAll(options, CliJobs::Convert);
    case TCliOptions::TCommand::Check:
        return RunAll(options, CliJobs::Check);
    case TCliOptions::TCommand::Info:
        return RunAll(options, CliJobs::Info);
    default:
        return 2;
    }
}
