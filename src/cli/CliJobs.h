#pragma once

#include "cli/CliOptions.h"

#include <QString>

// What one file's work gave: text for standard output and standard error, and its status
// (0 done, 1 problems found, 2 failed).
struct TCliOutcome {
    QString Out;
    QString Err;
    int Status = 0;
};

// The work of each command on one file. Each call uses objects of its own, so files can be
// worked on side by side.
namespace CliJobs {
TCliOutcome Convert(const TCliOptions &options, const QString &file);
TCliOutcome Check(const TCliOptions &options, const QString &file);
TCliOutcome Info(const TCliOptions &options, const QString &file);
// Where convert writes the file.
QString OutputName(const TCliOptions &options, const QString &file);
} // namespace CliJobs
