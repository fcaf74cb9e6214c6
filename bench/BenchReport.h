#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <optional>
#include <utility>

// A budget: the figure in row Measured may be at most Factor times the figure in row Reference,
// or at most Factor itself when there is no Reference row.
struct TBenchBudget {
    QString Caption;
    QString Measured;
    QString Reference;
    double Factor = 1.0;
    QString Unit = QStringLiteral("ms");
};

// The figures of one benchmark run, one row per figure name and one column per size.
class TBenchReport {
public:
    void AddMs(int size, const QString &row, double ms);
    void AddRatio(int size, const QString &row, double ratio);
    // A figure in the unit its row names, such as megabytes.
    void AddFigure(int size, const QString &row, double figure);
    void AddText(int size, const QString &row, const QString &text);
    void AddNote(const QString &note);

    // Only times and ratios have a value; text cells and missing cells have none.
    std::optional<double> Value(int size, const QString &row) const;

    void PrintTable(QTextStream &out, const QList<int> &sizes) const;
    void PrintNotes(QTextStream &out) const;
    void PrintBudgets(QTextStream &out, const QList<TBenchBudget> &budgets, int size) const;

    static QString SizeText(int size);

private:
    struct TCell {
        QString Text;
        std::optional<double> Value;
    };
    void Add(int size, const QString &row, TCell cell);

    QStringList FRows;
    std::map<std::pair<QString, int>, TCell> FCells;
    QStringList FNotes;
};
