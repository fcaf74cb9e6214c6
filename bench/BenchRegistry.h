#pragma once

#include "BenchReport.h"

#include <QDir>
#include <QString>
#include <functional>

class TSrtGenerator;

// The reference row of every budget: loading the generated file.
inline const QString LoadRow = QStringLiteral("load");

// What a section gets for one size: the generated file, a place for its own files, the report.
struct TBenchContext {
    int Size = 0;
    bool Largest = false;
    int Runs = 1;
    QString SrtPath;
    QDir WorkDir;
    const TSrtGenerator &Generator;
    TBenchReport &Report;

    QString WorkFile(const QString &stem) const
    {
        return WorkDir.filePath(QStringLiteral("%1-%2.srt").arg(stem).arg(Size));
    }
};

// A named group of measurements, run once per size in the order registered; a later
// section may read the figures of an earlier one to print ratios.
struct TBenchSection {
    QString Name;
    std::function<void(const TBenchContext &)> Run;
    bool Reference = false;   // measures a row that budgets compare with
    bool OnRequest = false;   // long; runs only when --sections names it
};

class TBenchRegistry {
public:
    void AddSection(TBenchSection section) { FSections.append(std::move(section)); }
    void AddBudget(TBenchBudget budget) { FBudgets.append(std::move(budget)); }

    const QList<TBenchSection> &Sections() const { return FSections; }
    const QList<TBenchBudget> &Budgets() const { return FBudgets; }

private:
    QList<TBenchSection> FSections;
    QList<TBenchBudget> FBudgets;
};

// Each benchmark unit adds its sections and budgets here; BenchMain calls them in turn.
void AddFileBenchmarks(TBenchRegistry &registry);
void AddEngineBenchmarks(TBenchRegistry &registry);
void AddSsaBenchmarks(TBenchRegistry &registry);
void AddOperationBenchmarks(TBenchRegistry &registry);
void AddSearchBenchmarks(TBenchRegistry &registry);
void AddTransferBenchmarks(TBenchRegistry &registry);
void AddMergeBenchmarks(TBenchRegistry &registry);
void AddHistoryBenchmarks(TBenchRegistry &registry);
void AddWindowBenchmarks(TBenchRegistry &registry);
void AddRecoveryBenchmarks(TBenchRegistry &registry);
void AddWindowFilterBenchmarks(TBenchRegistry &registry);
void AddPlayerBenchmarks(TBenchRegistry &registry);
void AddTimingCheckBenchmarks(TBenchRegistry &registry);
void AddMemoryBenchmarks(TBenchRegistry &registry);
void AddStartupBenchmarks(TBenchRegistry &registry);
void AddWaveformBenchmarks(TBenchRegistry &registry);
void AddFormatBenchmarks(TBenchRegistry &registry);
void AddCliBenchmarks(TBenchRegistry &registry);
void AddShotBenchmarks(TBenchRegistry &registry);

// The history benchmark measures memory in child runs of the program, one state each.
bool IsHistoryMemoryProbe(const QStringList &arguments);
int RunHistoryMemoryProbe(const QStringList &arguments);
// So does the file memory benchmark: the empty editor, a file loaded, loaded and saved.
bool IsFileMemoryProbe(const QStringList &arguments);
int RunFileMemoryProbe(const QStringList &arguments);
// Start-up is measured in child runs too: the editor, or a reference, from start to idle.
bool IsStartupProbe(const QStringList &arguments);
int RunStartupProbe(const QStringList &arguments);
