#pragma once

#include "formats/SubtitleFormat.h"
#include "formats/TextEncoding.h"
#include "operations/TimingChecks.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for, read from its arguments.
struct TCliOptions {
    enum class TCommand { None, Help, Convert, Check, Info };
    TCommand Command = TCommand::None;
    QStringList Files;
    std::optional<TSubtitleFormat> To;
    std::optional<TTextEncoding> Encoding;
    qint64 ShiftMs = 0;
    double Fps = 0;
    QString Output;      // -o
    QString OutDir;      // --out-dir
    bool Force = false;
    TTimingLimits Limits;
    QString Error;       // why the arguments cannot be used; empty when they can

    static TCliOptions Parse(const QStringList &arguments);
};

// The help text, in the language of the interface.
QString CliHelp();
